"""End-to-end checks of the demo in a real window under Xvfb with Mesa's
software OpenGL: what a user sees and does."""

import math
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import xharness  # noqa: E402

PROGRAM = os.environ.get("ORBITAL_KICK", "build/release/app/orbital-kick")
TITLE = xharness.windowtitle()
# The view range 40 spans half of the 1080-pixel height: 10 units is 135 px.
PIXELS_PER_UNIT = 540 / 40


def assert_orbit_centred(test, image, centre, radius, search, right=None):
    """The central body at `centre` and the test body `radius` pixels from
    it (looked for within `search` pixels of the centre, left of `right`
    where a panel stands)."""
    yellow = image.pixels(xharness.yellow)
    white = xharness.near(image.pixels(xharness.white), centre, search)
    white = [p for p in white if right is None or p[0] < right]
    (yx, yy), (wx, wy) = xharness.centroid(yellow), xharness.centroid(white)
    test.assertAlmostEqual(yx, centre[0], delta=4)
    test.assertAlmostEqual(yy, centre[1], delta=4)
    test.assertAlmostEqual(math.hypot(wx - yx, wy - yy), radius, delta=6)


class DemoWindow(unittest.TestCase):
    def setUp(self):
        self.session = xharness.XSession([PROGRAM])
        self.addCleanup(self.session.stop)
        self.session.wait_for_window()
        time.sleep(0.7)  # let a few frames be drawn

    def bodies(self, image):
        # Only the middle of the window: the overlay's text is white too.
        middle = (640, 540)
        yellow = xharness.near(image.pixels(xharness.yellow), middle, 350)
        white = xharness.near(image.pixels(xharness.white), middle, 350)
        self.assertTrue(yellow, "no yellow body in view")
        self.assertTrue(white, "no white body in view")
        return xharness.centroid(yellow), xharness.centroid(white)

    def test_title_and_size(self):
        self.assertEqual(self.session.title(), TITLE)
        self.assertEqual(self.session.size(), (1280, 1080))

    def test_start_picture_shows_the_orbit_face_on(self):
        image = self.session.screenshot()
        (yx, yy), (wx, wy) = self.bodies(image)
        # The central body sits at the middle of the window...
        self.assertAlmostEqual(yx, 640, delta=4)
        self.assertAlmostEqual(yy, 540, delta=4)
        # ...and the test body on a circle of radius 10 around it.
        self.assertAlmostEqual(math.hypot(wx - yx, wy - yy), 10 * PIXELS_PER_UNIT, delta=8)
        # Counter-clockwise on screen: a moment later it has turned that way.
        # A busy machine can take seconds over a screenshot, and a look more
        # than half a turn later cannot tell the way: then look again.
        angle = lambda b: math.atan2(-(b[1] - yy), b[0] - yx)
        before = angle((wx, wy))
        for _ in range(10):
            time.sleep(0.15)
            after = angle(self.bodies(self.session.screenshot())[1])
            turned = math.remainder(after - before, 2 * math.pi)
            if abs(turned) < 1.5:
                break
            before = after
        self.assertGreater(turned, 0.05)
        self.assertFalse(image.pixels(xharness.orange), "the arrow should be parked out of view")

    def test_kick_shows_the_arrow_and_reset_parks_it(self):
        self.session.key("Up")
        time.sleep(0.3)
        image = self.session.screenshot()
        arrow = image.pixels(xharness.orange)
        self.assertGreater(len(arrow), 100, "no orange arrow after the kick")
        # Six units long: its extent is 6 units along its direction.
        xs = [p[0] for p in arrow]
        ys = [p[1] for p in arrow]
        extent = math.hypot(max(xs) - min(xs), max(ys) - min(ys))
        self.assertAlmostEqual(extent, 6 * PIXELS_PER_UNIT, delta=0.3 * 6 * PIXELS_PER_UNIT)
        # The prograde kick sends the body out onto a larger ellipse.
        time.sleep(1.5)
        (yx, yy), (wx, wy) = self.bodies(self.session.screenshot())
        self.assertGreater(math.hypot(wx - yx, wy - yy), 12 * PIXELS_PER_UNIT)

        self.session.key("1")
        time.sleep(0.3)
        image = self.session.screenshot()
        self.assertFalse(image.pixels(xharness.orange), "the arrow should be parked after reset")
        (yx, yy), (wx, wy) = self.bodies(image)
        self.assertAlmostEqual(math.hypot(wx - yx, wy - yy), 10 * PIXELS_PER_UNIT, delta=8)

    def test_a_held_key_kicks_once(self):
        # The X server repeats a held key about 25 times a second; each repeat
        # taken as a prograde kick would send the body off the screen.
        # Sent as real key input to the focused window (not as synthetic
        # events to one window), so that the server repeats it.
        def xdotool(*args):
            subprocess.run(["xdotool", *args], env=self.session.env, check=True)
        xdotool("windowfocus", "--sync", str(self.session.window.id))
        xdotool("keydown", "Up")
        time.sleep(1.5)
        xdotool("keyup", "Up")
        time.sleep(1.0)
        # One kick: the body is on the ellipse out to about 26 units, in view
        # (a sphere of many white pixels, not a stray one of the labels).
        def inview(image):
            white = xharness.near(image.pixels(xharness.white), (640, 540), 27 * PIXELS_PER_UNIT)
            return len(white) > 20
        # Repeated kicks would have sent it out of view for good; one kick
        # keeps it on an ellipse in view (it may pass behind a panel for a
        # moment, so look more than once).
        self.assertTrue(inview(self.session.screenshot_until(inview, timeout=4.0)),
                        "the body has left the view")

    def test_resized_window_keeps_the_orbit_centred_and_round(self):
        subprocess.run(["xdotool", "windowsize", str(self.session.window.id), "700", "900"],
                       env=self.session.env, check=True)
        time.sleep(0.6)
        # The narrower side now holds the range of 40: 10 units are 350/4 px.
        # The teaching tools' panel covers part of the orbit's right side:
        # look again until the body is out from behind it (one lap takes
        # about two seconds).
        panel = 400  # the panel's left edge, with its labels, lies beyond
        def clear(image):
            white = xharness.near(image.pixels(xharness.white), (350, 450), 110)
            return len([p for p in white if p[0] < panel]) > 20
        image = self.session.screenshot_until(clear, timeout=6.0)
        self.assertEqual((image.width, image.height), (700, 900))
        assert_orbit_centred(self, image, (350, 450), 350 / 4, search=110, right=panel)

    def test_closing_the_window_exits_with_status_zero(self):
        self.session.close()
        self.assertEqual(self.session.wait_exit(), 0, self.session.errors())
        self.assertEqual(self.session.errors(), "")


class SmallScreen(unittest.TestCase):
    def test_window_of_the_same_shape_fills_a_screen_too_small_for_it(self):
        session = xharness.XSession([PROGRAM], width=1280, height=800)
        self.addCleanup(session.stop)
        session.wait_for_window()
        time.sleep(0.7)
        self.assertEqual(session.title(), TITLE)
        # 1280 x 1080 scaled by 800 / 1080, with no window manager's frame.
        self.assertEqual(session.size(), (948, 800))
        image = session.screenshot()
        # The view keeps its range of 40 along the shorter side: the test body
        # circles 10 units, a quarter of the half-height, from the middle.
        assert_orbit_centred(self, image, (474, 400), 400 / 4, search=150)


class StartFailure(unittest.TestCase):
    def expect_one_line_and_status_one(self, run, reason):
        self.assertEqual(run.returncode, 1)
        lines = run.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, run.stderr)
        self.assertTrue(lines[0].startswith("orbital-kick: " + reason), lines[0])

    def test_no_display(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        run = subprocess.run([PROGRAM], env=env, capture_output=True, text=True, timeout=20)
        self.expect_one_line_and_status_one(run, "cannot open a window")

    def test_no_opengl_3_3(self):
        # A display whose OpenGL stops at 3.0.
        session = xharness.XSession(["true"])
        self.addCleanup(session.stop)
        env = dict(session.env, MESA_GL_VERSION_OVERRIDE="3.0")
        run = subprocess.run([PROGRAM], env=env, capture_output=True, text=True, timeout=20)
        self.expect_one_line_and_status_one(run, "OpenGL 3.3 core is not available")


if __name__ == "__main__":
    unittest.main()
