"""End-to-end checks of the teaching overlay in a real window under Xvfb:
the readout panel and legend, the predicted orbit shown the moment a kick
lands, the collision banner, and folding the panel with the mouse."""

import math
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import xharness  # noqa: E402

PROGRAM = os.environ.get("ORBITAL_KICK", "build/release/app/orbital-kick")
PIXELS_PER_UNIT = 540 / 40
CENTRE = (640, 540)


def textlike(r, g, b):
    return r > 180 and g > 180 and b > 180


def inbox(points, x0, y0, x1, y1):
    return [p for p in points if x0 <= p[0] < x1 and y0 <= p[1] < y1]


def units(p):
    return math.hypot(p[0] - CENTRE[0], p[1] - CENTRE[1]) / PIXELS_PER_UNIT


class OverlayWindow(unittest.TestCase):
    def setUp(self):
        self.session = xharness.XSession([PROGRAM])
        self.addCleanup(self.session.stop)
        self.session.wait_for_window()
        time.sleep(0.7)

    def test_panel_and_legend_are_drawn(self):
        # The first frames of a slow build (the sanitizers) on a busy machine
        # may come after the setup's pause: wait for the readout's text.
        image = self.session.screenshot_until(
            lambda im: len(inbox(im.pixels(textlike), 0, 30, 360, 330)) > 300, 15)
        text = image.pixels(textlike)
        self.assertGreater(len(inbox(text, 0, 30, 360, 330)), 300, "no readout in the panel")
        self.assertGreater(len(inbox(text, 0, 1030, 1280, 1080)), 300, "no legend")

    def test_predicted_orbit_shows_at_once_after_a_kick(self):
        # Time stopped at the start (a moment paused at step 0): the kick
        # lands and its orbit shows while the body stays where it was
        # kicked, however long the machine takes to look.
        session = xharness.XSession([PROGRAM, "--moment", "s=0;p=1;r=1;v=0000"])
        self.addCleanup(session.stop)
        session.wait_for_window()
        reach = lambda im: max((units(p) for p in xharness.near(im.pixels(xharness.green), CENTRE, 480)),
                               default=0)
        before = session.screenshot_until(lambda im: reach(im) > 9, 15)
        self.assertTrue(before.pixels(xharness.green), "no predicted orbit at the start")
        self.assertLess(reach(before), 11.5)

        session.key("Up")
        image = session.screenshot_until(lambda im: reach(im) > 20, 15)
        green = xharness.near(image.pixels(xharness.green), CENTRE, 480)
        farthest = max(green, key=units)
        self.assertAlmostEqual(units(farthest), 25.7, delta=1.5)
        # The far side is opposite the body, at periapsis where it was kicked.
        white = xharness.near(image.pixels(xharness.white), CENTRE, 350)
        body = xharness.centroid(white)
        self.assertLess(units(body), 13)
        a = math.atan2(farthest[1] - CENTRE[1], farthest[0] - CENTRE[0])
        b = math.atan2(body[1] - CENTRE[1], body[0] - CENTRE[0])
        self.assertGreater(abs(math.remainder(a - b, 2 * math.pi)), math.radians(120))

    def test_collision_shows_the_banner(self):
        top = lambda image: inbox(image.pixels(xharness.collisionred), 0, 0, 1280, 300)
        self.assertFalse(top(self.session.screenshot()))
        self.session.key("Down", "Down", "Down", "Down", "Down")
        # The fall takes 56 steps: under half a second at full pace.
        image = self.session.screenshot_until(lambda im: len(top(im)) > 2000)
        self.assertGreater(len(top(image)), 2000, "no collision banner")
        self.session.key("1")
        self.assertFalse(top(self.session.screenshot_until(lambda im: not top(im))))

    def test_panel_folds_with_a_click_and_leaves_the_camera_alone(self):
        env = self.session.env
        window = str(self.session.window.id)
        subprocess.run(["xdotool", "mousemove", "--window", window, "18", "18", "click", "1"],
                       env=env, check=True)
        time.sleep(0.5)
        image = self.session.screenshot()
        self.assertLess(len(inbox(image.pixels(textlike), 0, 60, 360, 330)), 20,
                        "the panel did not fold")
        yellow = xharness.near(image.pixels(xharness.yellow), CENTRE, 350)
        cx, cy = xharness.centroid(yellow)
        self.assertAlmostEqual(cx, 640, delta=4)
        self.assertAlmostEqual(cy, 540, delta=4)


if __name__ == "__main__":
    unittest.main()
