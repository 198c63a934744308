"""End-to-end checks of the command line: `--moment TEXT` opens the window
on that moment's orbit, with the readout's numbers of that moment (the same
in every run, and not the start's), and a command line that cannot be read
is one line on standard error and exit status 2, with no window."""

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
READOUT = (0, 30, 360, 330)  # the readout panel at the top left
# One Up kick at the start, time stopped there.
KICKED = "k=0u;s=0;p=1;r=1;v=0000"
START = "s=0;p=1;r=1;v=0000"


def units(p):
    return math.hypot(p[0] - CENTRE[0], p[1] - CENTRE[1]) / PIXELS_PER_UNIT


def textlike(r, g, b):
    return r > 180 and g > 180 and b > 180


def readout(image):
    """The readout panel's text pixels."""
    x0, y0, x1, y1 = READOUT
    return frozenset(p for p in image.pixels(textlike) if x0 <= p[0] < x1 and y0 <= p[1] < y1)


class MomentWindow(unittest.TestCase):
    def opened(self, *args):
        """The window opened with `args`, once its readout is drawn and still."""
        session = xharness.XSession([PROGRAM, *args])
        self.addCleanup(session.stop)
        session.wait_for_window()
        last = None
        for _ in range(60):
            image = session.screenshot_until(lambda im: len(readout(im)) > 300, 15)
            if last is not None and readout(image) == readout(last):
                return session, image
            last = image
            time.sleep(0.4)
        self.fail("the readout never stood still")

    def test_a_moment_opens_on_its_orbit_with_its_readout(self):
        _, image = self.opened("--moment", KICKED)
        green = xharness.near(image.pixels(xharness.green), CENTRE, 480)
        self.assertTrue(green, "no predicted orbit")
        # The orbit one Up kick gives: apoapsis 25.7 units out.
        self.assertAlmostEqual(units(max(green, key=units)), 25.7, delta=1.5)
        self.assertGreater(len(xharness.near(image.pixels(xharness.orange), CENTRE, 480)), 20,
                           "no kick arrow")
        # Its readout: the same again from the same moment, another at the start.
        _, again = self.opened("--moment=" + KICKED)
        self.assertEqual(readout(image), readout(again))
        _, start = self.opened("--moment", START)
        self.assertNotEqual(readout(image), readout(start))
        startgreen = xharness.near(start.pixels(xharness.green), CENTRE, 480)
        self.assertLess(max(units(p) for p in startgreen), 11.5)

    def test_the_language_asked_for_is_spoken(self):
        _, english = self.opened("--moment", START, "--lang", "en")
        _, german = self.opened("--lang=de", "--moment", START)
        self.assertNotEqual(readout(english), readout(german))

    def test_a_bad_command_line_is_one_line_and_status_2(self):
        cases = [
            (["--moment", "s=1"], "--moment: not a moment"),
            (["--moment", "k=5u;s=4;p=0;r=1;v=0000"], "--moment: not a moment"),
            (["--moment"], "--moment needs"),
            (["--lang", "xx"], "--lang: no such language"),
            (["--frobnicate"], "unknown argument"),
        ]
        for args, line in cases:
            with self.subTest(args=args):
                # No display at all: the line comes before any window is tried.
                env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
                run = subprocess.run([PROGRAM, *args], capture_output=True, text=True, timeout=20,
                                     env=env)
                self.assertEqual(run.returncode, 2, run.stderr)
                lines = run.stderr.splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertTrue(lines[0].startswith("orbital-kick: " + line), lines[0])

    def test_help_says_how_to_start_at_a_moment(self):
        run = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, timeout=20)
        self.assertEqual(run.returncode, 0)
        self.assertIn("--moment TEXT", run.stdout)
        self.assertIn("--lang", run.stdout)
        self.assertEqual(run.stderr, "")


if __name__ == "__main__":
    unittest.main()
