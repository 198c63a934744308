"""End-to-end checks of the goals in a real window under Xvfb, from the
keyboard alone: the Goals box draws the first goal's dashed circles about
the central body, Next goal the second's, and its par pressed as keys
reaches it: the panel gains its line "Reached in 1 kick (par 1).", in
the goal's colour like the goal's title above it."""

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
# The Tab ring's stops before the Goals box (app/controls/panelcontrols.h):
# the six commands, Describe, Pause and Step, the five speeds and four views.
TABS_TO_GOALS = 19


def goal(r, g, b):
    """The sand of the goal's faint circles (palette.h) over the dark scene."""
    return r > 120 and 5 < r - g < 45 and g - b > 25 and b > 60


def goaltext(r, g, b):
    """The goal's own colour at full strength (palette.h), as the panel
    writes the goal's title and its score; not the panel's white text."""
    return r > 200 and 10 < r - g < 40 and g - b > 50


class GoalsWindow(unittest.TestCase):
    def setUp(self):
        self.session = xharness.XSession([PROGRAM])
        self.addCleanup(self.session.stop)
        self.session.wait_for_window()
        self.wait_for(lambda: tools.ToolsWindow.layout(self.session.screenshot()), "the tools' panel")

    wait_for = tools.ToolsWindow.wait_for

    def circles(self):
        """The goal's pixels in the scene, by their distance from the centre
        in the scene's units."""
        image = self.session.screenshot()
        return sorted(math.dist(p, CENTRE) / PIXELS_PER_UNIT
                      for p in image.pixels(goal) if p[0] < 960)

    def goal_text(self):
        """The rows of the panel in the goal's colour."""
        rows = {p[1] for p in self.session.screenshot().pixels(goaltext) if p[0] > 960}
        return len(rows)

    def test_goals_drawn_and_the_par_reaches_the_second(self):
        self.assertFalse(self.circles(), "goal circles before the goals are on")
        self.session.key(*(["Tab"] * TABS_TO_GOALS), "space")
        # Goal 1: apoapsis 25 ± 1.5, the edges of the band at 23.5 and 26.5.
        first = self.wait_for(lambda: (lambda c: c if len(c) > 300 else None)(self.circles()),
                              "the first goal's circles")
        self.assertAlmostEqual(first[0], 23.5, delta=0.6)
        self.assertAlmostEqual(first[-1], 26.5, delta=0.6)

        self.session.key("Tab", "space", "Escape")  # Next goal: periapsis 3 ± 2
        second = self.wait_for(
            lambda: (lambda c: c if c and c[-1] < 6 else None)(self.circles()), "the second goal's circles")
        # The inner edge is the central body's own: what shows of it, at most.
        self.assertLess(second[0], 1.5)
        self.assertAlmostEqual(second[-1], 5.0, delta=0.5)
        title = self.wait_for(self.goal_text, "the goal's title")

        self.session.key("Down")  # the par: one retrograde kick, then a lap
        time.sleep(0.5)
        self.assertEqual(self.goal_text(), title, "the goal reached before a whole lap")
        score = self.wait_for(lambda: (lambda n: n if n > title + 5 else None)(self.goal_text()),
                              "the line of the score", timeout=30)
        self.assertLess(score, 3 * title)
        self.session.key("1")  # the goal again: no score
        self.wait_for(lambda: self.goal_text() == title, "the score gone after 1")


if __name__ == "__main__":
    unittest.main()
