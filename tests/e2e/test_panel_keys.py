"""End-to-end checks of the panels from the keyboard alone, in a real
window under Xvfb: Tab and Shift+Tab move a visible focus ring over every
control, About and the languages among them, Space and Enter press the one
it rings, and the command keys keep their commands wherever the focus is."""

import math
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import xharness  # noqa: E402
import test_tools_window as tools  # noqa: E402

PROGRAM = os.environ.get("ORBITAL_KICK", "build/release/app/orbital-kick")
CENTRE = (640, 540)
PIXELS_PER_UNIT = 540 / 40


def ring(r, g, b):
    """The focus ring's pale yellow (palette.h), unlike the panel's white text."""
    return r > 230 and g > 230 and 120 < b < 190


def reach(points):
    """How far from the centre, in the scene's units, the farthest point lies."""
    return max((math.dist(p, CENTRE) / PIXELS_PER_UNIT for p in points), default=0.0)


class PanelKeys(unittest.TestCase):
    def setUp(self):
        self.session = xharness.XSession([PROGRAM])
        self.addCleanup(self.session.stop)
        self.session.wait_for_window()
        rows = self.wait_for(lambda: tools.ToolsWindow.layout(self.session.screenshot()),
                             "the tools' panel")
        self.up = rows[0][0]
        self.panelleft = min(r[0] for row in rows for r in row) - 20
        # At start nothing is ringed.
        self.assertFalse(self.session.screenshot().pixels(ring), "a focus ring before any Tab")

    wait_for = tools.ToolsWindow.wait_for

    def ringed(self):
        """The box round the focus ring's pixels, or None when there is none."""
        points = self.session.screenshot().pixels(ring)
        if len(points) < 100:
            return None
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        return min(xs), min(ys), max(xs), max(ys)

    def assert_rings(self, box, rect):
        """The ring runs all round `rect` (a button as found by its colour,
        a little short where its label stands) and round nothing more."""
        self.assertTrue(box[0] < rect[0] and box[1] < rect[1] and box[2] > rect[2]
                        and box[3] > rect[3], f"ring {box} not round {rect}")
        self.assertLess(box[2] - box[0], rect[2] - rect[0] + 40, f"ring {box} wider than {rect}")
        self.assertLess(box[3] - box[1], rect[3] - rect[1] + 16, f"ring {box} taller than {rect}")

    def scene(self, predicate):
        image = self.session.screenshot()
        return [p for p in image.pixels(predicate) if p[0] < self.panelleft]

    def arrow_and_orbit(self):
        return self.scene(xharness.orange), self.scene(xharness.green)

    def test_tab_rings_up_and_space_presses_it(self):
        self.session.key("space")  # nothing focused yet: nothing happens
        time.sleep(0.5)
        orange, green = self.arrow_and_orbit()
        self.assertFalse(orange, "a kick before any control had the focus")
        self.assertLess(reach(green), 11.5)

        self.session.key("Tab")
        self.assert_rings(self.wait_for(self.ringed, "the focus ring"), self.up)
        self.session.key("space")
        # One prograde kick: the arrow, and an orbit reaching 25.7 units.
        orange, green = self.wait_for(
            lambda: (lambda o, g: (o, g) if len(o) > 30 and reach(g) > 20 else None)(
                *self.arrow_and_orbit()), "the prograde kick")
        self.assertLess(reach(green), 28, "more than one kick")
        self.assert_rings(self.ringed(), self.up)  # the focus stays

    def test_command_keys_act_while_a_control_has_the_focus(self):
        self.session.key("Tab")
        self.wait_for(self.ringed, "the focus ring")
        for key in ["Up", "Down", "Left", "Right"]:
            with self.subTest(key=key):
                self.session.key(key)
                self.wait_for(lambda: len(self.arrow_and_orbit()[0]) > 30, f"the {key} kick")
                self.session.key("1")
                self.wait_for(lambda: (lambda o, g: not o and g and reach(g) < 11.5)(
                    *self.arrow_and_orbit()), "the reset")
                self.assert_rings(self.ringed(), self.up)

    def test_shift_tab_rings_the_languages_and_about_and_enter_opens_it(self):
        # The last controls of the ring: the check boxes of the picture's
        # help and, before them, the five languages under the readout at the
        # left, then, before them, About at the panel's foot.
        self.session.key("shift+Tab")
        help = self.wait_for(self.ringed, "the focus ring")
        self.assertLess(help[2], self.panelleft, "the last control is not under the readout")
        self.session.key("shift+Tab", "shift+Tab")
        box = self.wait_for(lambda: (lambda b: b if b and b[3] < help[1] else None)(self.ringed()),
                            "the ring on the last language, above the help's boxes")
        self.assertLess(box[2], self.panelleft, "the last control is not in the language row")
        last = box
        for _ in range(4):
            self.session.key("shift+Tab")
        box = self.wait_for(lambda: (lambda b: b if b and b[0] < last[0] else None)(self.ringed()),
                            "the ring on the first language")
        self.assertLess(box[2], self.panelleft, "the first language is not in the language row")
        self.assertLess(abs(box[1] - last[1]), 4, "the languages are not one row")
        self.session.key("shift+Tab")
        about = tools.buttons(self.session.screenshot())[-1][0]  # the foot of the panel
        box = self.wait_for(lambda: (lambda b: b if b and b[0] > self.panelleft else None)(
            self.ringed()), "the ring on About")
        self.assert_rings(box, about)
        orbit = lambda: len(self.scene(xharness.green))  # noqa: E731
        self.assertGreater(orbit(), 200, "no orbit in view")
        self.session.key("Return")
        self.wait_for(lambda: orbit() < 20, "the About window over the scene")

    def test_shift_tab_rings_the_views_and_escape_takes_the_ring_away(self):
        # Past the help's two boxes, the five languages, About, the view's six buttons, the sound's
        # row (Hear previews, Louder, Softer) and its box, and the goals' row
        # (Next goal and the Goals box) to Preview kicks: below the speeds,
        # first of the views.
        for _ in range(2 + 4 + 6 + 6 + 6):
            self.session.key("shift+Tab")
        box = self.wait_for(lambda: (lambda b: b if b and b[0] > self.panelleft else None)(
            self.ringed()), "the focus ring")
        rows = tools.buttons(self.session.screenshot())
        self.assertGreater(box[1], rows[5][0][3], "the ring is not below the speeds")
        self.session.key("Return")
        self.wait_for(lambda: len(self.scene(tools.preview_line)) > 2000, "the preview orbits")
        self.session.key("Escape")
        self.wait_for(lambda: not self.session.screenshot().pixels(ring), "the ring to go")
        self.session.key("Return")  # nothing focused: the previews stay
        time.sleep(0.5)
        self.assertGreater(len(self.scene(tools.preview_line)), 2000, "Enter without focus acted")


if __name__ == "__main__":
    unittest.main()
