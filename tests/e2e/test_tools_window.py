"""End-to-end checks of the teaching tools' panel in a real window under
Xvfb, driven with the mouse as a user without a keyboard would: each command
button does what its key does, pause holds the bodies still and resume lets
them go, one step moves the body by one step, the preview toggle draws
the orbits of the four kicks, the projector theme's toggle turns the
scene light, with larger text, and back, and About opens its window and
Close shuts it.

The buttons are found in a screenshot by their colour, so the checks hold
wherever the panel puts them."""

import math
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import xharness  # noqa: E402

PROGRAM = os.environ.get("ORBITAL_KICK", "build/release/app/orbital-kick")
CENTRE = (640, 540)
PIXELS_PER_UNIT = 540 / 40
# A step of the integrator at the start: speed 10 for 0.02 time units.
STEP_PIXELS = 10 * 0.02 * PIXELS_PER_UNIT
TIMEOUT = 15  # seconds to wait for anything to show, generous for a busy machine

BUTTON = (35, 71, 123)    # a button at rest over the panel
CHECKBOX = (77, 102, 153)  # the frame of the check box at rest
LIGHTCHECKBOX = (115, 133, 168)  # the same in the projector theme
EMPTY = (150, 640)  # a place in the scene with nothing on it (above the colour key)


def close_to(colour, tolerance=6):
    return lambda r, g, b: (abs(r - colour[0]) <= tolerance and abs(g - colour[1]) <= tolerance
                            and abs(b - colour[2]) <= tolerance)


def preview_line(r, g, b):
    """The faint lavender of the kick previews' orbits."""
    return 90 < b < 200 and b - g > 35 and r > g + 10


def preview_label(r, g, b):
    """The full lavender of the previews' key labels."""
    return b > 230 and r > 170 and b - g > 60 and r - g > 25


def velocity(r, g, b):
    """The pink of the velocity arrows (lit, so lighter or darker)."""
    return r > 120 and b > 0.5 * r and g < 0.75 * b and r > b + 20


def pull(r, g, b):
    """The red of the pull arrow: less green than the kick arrow's orange."""
    return r > 120 and g < 0.4 * r and 0.12 * r < b < 0.4 * r


def runs(values, least, gap=3):
    """The runs of consecutive integers in sorted `values`, bridging gaps up
    to `gap`, that are at least `least` long, as (first, last)."""
    found = []
    for v in values:
        if found and v - found[-1][1] <= gap:
            found[-1][1] = v
        else:
            found.append([v, v])
    return [(a, b) for a, b in found if b - a + 1 >= least]


def buttons(image, least=30):
    """Rows of button rectangles (x0, y0, x1, y1), top to bottom, each row
    left to right, in the right half of the window."""
    points = [p for p in image.pixels(close_to(BUTTON)) if p[0] > image.width // 2]
    byrow = {}
    for x, y in points:
        byrow.setdefault(y, []).append(x)
    rows = []
    for y0, y1 in runs(sorted(y for y, xs in byrow.items() if len(xs) >= least), least):
        columns = {}
        for y in range(y0, y1 + 1):
            for x in byrow.get(y, []):
                columns[x] = columns.get(x, 0) + 1
        half = (y1 - y0 + 1) / 2
        xs = sorted(x for x, n in columns.items() if n >= half)
        rows.append([(x0, y0, x1, y1) for x0, x1 in runs(xs, least)])
    return rows


def checkboxes(image, colour, top, bottom):
    """The check boxes of a colour in the right half of the window between
    two heights, top to bottom, as (centre, height)."""
    frame = [p for p in image.pixels(close_to(colour))
             if p[0] > image.width // 2 and top < p[1] < bottom]
    found = []
    for y0, y1 in runs(sorted({y for _, y in frame}), 20, gap=1):
        box = [p for p in frame if y0 <= p[1] <= y1]
        if len(box) > 400:
            found.append((tuple(round(c) for c in xharness.centroid(box)), y1 - y0 + 1))
    return found


def marker(image, panelleft):
    """The centre of the arrowhead at the edge of the view, if shown: the
    flat pure white of the test body, far more of it than the lit body
    itself has, in the scene left of the tools' panel (and out of the colour
    key's corner, whose test body's sample is that white too)."""
    white, data, at = [], image.data, image.data.find(b"\xff\xff\xff")
    kx, ky = image.keycorner()
    while at >= 0:  # a quick search: looks are taken while the program runs
        if at % 3 == 0:
            x, y = (at // 3) % image.width, (at // 3) // image.width
            if x < panelleft and (x >= kx or y < ky):
                white.append((x, y))
            at = data.find(b"\xff\xff\xff", at + 3)
        else:
            at = data.find(b"\xff\xff\xff", at + 1)
    return xharness.centroid(white) if len(white) > 120 else None


def two_kick_orbit():
    """The orbit after two prograde kicks at the start point, made at the
    same step: its semi-major axis, eccentricity and period in time units
    (the masses 1000 and 0.1, G = 1)."""
    mu, r, v = 1000.1, 10.0, 14.0
    a = 1 / (2 / r - v * v / mu)
    return a, 1 - r / a, 2 * math.pi * math.sqrt(a ** 3 / mu)


def centre_of(rect):
    return ((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)


class ToolsWindow(unittest.TestCase):
    def setUp(self):
        self.open()

    def open(self, *args):
        """The program (`args` on its command line), and where its panel's
        controls are."""
        # The loop's record of its pace, once a second, on stderr.
        self.session = xharness.XSession([PROGRAM, *args], env={"ORBITAL_KICK_CHECKPACE": "1"})
        self.addCleanup(self.session.stop)
        self.session.wait_for_window()
        # The panel as first drawn: the five commands (two rows of two, the
        # reset beside Whole orbit), Describe, Pause and Step, then the four
        # speeds not chosen (1/16, 1/4, then x4 and x16 after the chosen 1).
        rows = self.wait_for(lambda: self.layout(self.session.screenshot()), "the tools' panel")
        self.targets = {
            "up": centre_of(rows[0][0]), "down": centre_of(rows[0][1]),
            "left": centre_of(rows[1][0]), "right": centre_of(rows[1][1]),
            "reset": centre_of(rows[2][0]), "whole": centre_of(rows[2][1]),
            "describe": centre_of(rows[3][0]),
            "pause": centre_of(rows[4][0]), "step": centre_of(rows[4][1]),
            "speed-1/16": centre_of(rows[5][0]), "speed-1/4": centre_of(rows[5][1]),
            "speed-1": ((rows[5][1][2] + rows[5][2][0]) // 2, centre_of(rows[5][1])[1]),
            "speed-4": centre_of(rows[5][2]), "speed-16": centre_of(rows[5][3]),
        }
        self.panelleft = min(r[0] for row in rows for r in row) - 20
        # The toggles of the previews, the theme, the vectors, the energy,
        # the goals and the sound: the check boxes' frames in the rows below
        # the speeds.
        below = rows[5][0][3]
        boxes = checkboxes(self.session.screenshot(), CHECKBOX, below, below + 400)
        self.assertEqual(len(boxes), 6, "not six check boxes below the speeds")
        (self.targets["preview"], _), (self.targets["projector"], self.boxheight) = boxes[:2]
        (self.targets["vectors"], _), (self.targets["energy"], _), (self.targets["goals"], _) = boxes[2:5]
        self.targets["sound"] = boxes[5][0]

    @staticmethod
    def layout(image):
        rows = buttons(image)
        shape = [len(row) for row in rows]
        return rows if shape[:6] == [2, 2, 2, 1, 2, 4] else None

    def wait_for(self, condition, what, timeout=TIMEOUT):
        """The first true value of condition(), tried until the timeout."""
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                self.fail(f"timed out waiting for {what}")
            time.sleep(0.1)

    def find_boxes_again(self):
        """The check boxes where they stand now: a panel grown past the
        window's foot (a chart or the preview table under the views) rises
        to fit, everything in it by as much as its first button."""
        rows = self.wait_for(lambda: self.layout(self.session.screenshot()), "the tools' panel")
        shift = centre_of(rows[0][0])[1] - self.targets["up"][1]
        for name in ["preview", "projector", "vectors", "energy", "sound"]:
            x, y = self.targets[name]
            self.targets[name] = (x, y + shift)

    def click(self, name):
        """Presses and releases the mouse button on a target, each in its own
        frame: the panel acts on a release over the button it was pressed
        on, and draws a frame only when the picture changes. The pointer
        stays there, so the release counts however late the frame comes."""
        x, y = self.targets[name]
        window = str(self.session.window.id)
        for action in (["mousemove", "--window", window, str(x), str(y)], ["mousedown", "1"],
                       ["mouseup", "1"]):
            subprocess.run(["xdotool", *action], env=self.session.env, check=True)
            time.sleep(0.25)

    def turn_half_round(self):
        """A drag with the right button across the empty scene, half a turn
        about the screen's vertical (0.006 radians a pixel)."""
        window = str(self.session.window.id)
        y = str(EMPTY[1])
        steps = [["mousemove", "--window", window, "200", y], ["mousedown", "3"]]
        steps += [["mousemove", "--window", window, str(200 + 524 * k // 8), y] for k in range(1, 9)]
        steps += [["mouseup", "3"]]
        for action in steps:
            subprocess.run(["xdotool", *action], env=self.session.env, check=True)
            time.sleep(0.1)

    def scene(self, image, predicate):
        """The pixels of a colour in the scene, left of the tools' panel."""
        return {p for p in image.pixels(predicate) if p[0] < self.panelleft}

    def body(self, image=None):
        image = image or self.session.screenshot()
        white = xharness.near(image.pixels(xharness.white), CENTRE, 350)
        self.assertTrue(white, "no test body in view")
        return xharness.centroid(white)

    def still(self):
        """The body's place once two looks a while apart agree."""
        def settled():
            a = self.body()
            time.sleep(0.4)
            b = self.body()
            return b if math.dist(a, b) < 0.3 else None
        return self.wait_for(settled, "the body to stand still")

    def pause(self):
        self.click("pause")
        return self.still()

    def picture(self):
        """The predicted orbit's and the arrow's pixels."""
        image = self.session.screenshot()
        return self.scene(image, xharness.green), self.scene(image, xharness.orange)

    @staticmethod
    def alike(a, b):
        return len(a & b) / max(1, len(a | b))

    def after(self, act, settled):
        """The picture once `act` has shown: the first look that passes
        `settled(green, orange)`."""
        act()
        return self.wait_for(lambda: (lambda g, o: (g, o) if settled(g, o) else None)(
            *self.picture()), "the picture to change")

    def test_command_buttons_do_what_their_keys_do(self):
        # Paused, every kick is made from the same place: the start, after a
        # reset (which leaves time paused), so a button's kick and its key's
        # must leave the same picture.
        self.pause()
        reset = lambda: self.session.key("1")
        start, orange = self.after(reset, lambda g, o: g)
        self.assertFalse(orange, "an arrow before any kick")
        is_start = lambda g, o: not o and self.alike(g, start) > 0.8
        kicked = lambda g, o: len(o) > 30 and self.alike(g, start) < 0.5
        for key, keyname in [("up", "Up"), ("down", "Down"), ("left", "Left"),
                             ("right", "Right")]:
            with self.subTest(key=key):
                self.after(reset, is_start)
                bygreen, byorange = self.after(lambda: self.click(key), kicked)
                self.after(reset, is_start)
                keygreen, keyorange = self.after(lambda: self.session.key(keyname), kicked)
                self.assertGreater(self.alike(bygreen, keygreen), 0.8, "another orbit")
                self.assertLess(math.dist(xharness.centroid(byorange),
                                          xharness.centroid(keyorange)), 2, "another arrow")
        with self.subTest(key="1"):
            self.after(reset, is_start)
            self.after(lambda: self.session.key("Up"), lambda g, o: o)
            # The reset button parks the arrow and brings back the start orbit.
            self.after(lambda: self.click("reset"), is_start)

    def test_pause_holds_the_body_and_resume_lets_it_go(self):
        held = self.pause()
        time.sleep(1.0)
        self.assertLess(math.dist(self.body(), held), 0.3, "the body moved while paused")
        self.click("pause")  # now labelled Resume
        self.wait_for(lambda: math.dist(self.body(), held) > 5 * STEP_PIXELS,
                      "the body to move again")

    def test_step_moves_the_body_by_one_step(self):
        place = self.pause()
        for _ in range(2):
            self.click("step")
            moved = self.wait_for(
                lambda: (lambda b: b if math.dist(b, place) > 0.5 else None)(self.body()),
                "the step")
            self.assertAlmostEqual(math.dist(moved, place), STEP_PIXELS, delta=1.0)
            # One step only: the body then stays.
            self.assertLess(math.dist(self.still(), moved), 0.3)
            place = moved

    def test_preview_toggle_draws_four_more_orbits(self):
        self.pause()
        image = self.session.screenshot()
        self.assertLess(len(self.scene(image, preview_line)), 20, "previews before the toggle")
        self.click("preview")
        image = self.wait_for(
            lambda: (lambda i: i if len(self.scene(i, preview_line)) > 2000 else None)(
                self.session.screenshot()), "the preview orbits")
        # Faint lines for the four orbits, each with its key's label: the
        # prograde one reaches farther than the others (25.7 units at the
        # start) on the side opposite the body.
        lines = self.scene(image, preview_line)
        far = [p for p in lines if math.dist(p, CENTRE) > 24 * PIXELS_PER_UNIT]
        self.assertTrue(far, "no preview reaches the prograde kick's apoapsis")
        body = self.body(image)
        side = lambda p: (p[0] - CENTRE[0]) * (body[0] - CENTRE[0]) + (
            p[1] - CENTRE[1]) * (body[1] - CENTRE[1])
        self.assertTrue(any(side(p) < 0 for p in far), "the farthest preview is on the body's side")
        self.assertGreater(len(self.scene(image, preview_label)), 100, "no key labels")
        self.assertTrue(self.scene(image, xharness.green), "the predicted orbit went away")
        # Off again, the previews go.
        self.find_boxes_again()
        self.click("preview")
        self.wait_for(lambda: len(self.scene(self.session.screenshot(), preview_line)) < 20,
                      "the previews to go")


    def kick_twice_at_sixteen_times(self):
        """Two prograde kicks at one step at the start point, then time runs
        at x16."""
        self.pause()
        self.session.key("1")  # back to the start point; time stays stopped
        self.session.key("Up")
        self.session.key("Up")
        self.click("speed-16")
        self.click("pause")  # Resume
        self.away()

    def two_kicks_and_paused(self, steps):
        """The program opened on the moment `steps` after two prograde kicks
        at one step at the start point, time stopped: the same place
        however fast the machine."""
        self.session.stop()
        self.open("--moment", f"k=0u,0u;s={steps};p=1;r=1;v=0000")

    def test_two_kicks_put_a_marker_at_the_edge_and_whole_orbit_shows_it_all(self):
        self.two_kicks_and_paused(5000)  # well out, on the way to apoapsis
        shot = lambda: marker(self.session.screenshot(), self.panelleft)
        at = self.wait_for(shot, "the marker at the edge")
        # At the border of the free view (where exactly is for the unit
        # tests), far out from the middle.
        self.assertGreater(math.dist(at, CENTRE), 300, f"the marker is not at the edge: {at}")
        self.click("whole")
        self.away()
        image = self.wait_for(
            lambda: (lambda i: i if not marker(i, self.panelleft) else None)(
                self.session.screenshot()), "the marker to go")
        # The body is back in view (a dot, however far out the view is
        # zoomed), the way the marker pointed seen from the central body,
        # and the whole orbit is inside the window.
        centre = xharness.centroid(image.pixels(xharness.yellow))
        body = [p for p in self.scene(image, xharness.white)
                if (p[0] > 360 or p[1] > 340) and math.dist(p, centre) > 30]
        self.assertTrue(body, "the test body is not in view")
        body = xharness.centroid(body)
        pointed = math.atan2(at[1] - CENTRE[1], at[0] - CENTRE[0])
        seen = math.atan2(body[1] - centre[1], body[0] - centre[0])
        # The marker slides along the border to keep clear of the panels,
        # so its place is only near the ray from the middle to the body.
        self.assertLess(abs(math.remainder(pointed - seen, 2 * math.pi)), 0.25,
                        "the marker did not point at the body")
        green = self.scene(image, xharness.green)
        self.assertGreater(len(green), 500, "no predicted orbit")
        xs, ys = [p[0] for p in green], [p[1] for p in green]
        self.assertTrue(min(xs) > 5 and min(ys) > 5 and max(ys) < 1075,
                        "the orbit runs off the window")

    def test_whole_orbit_at_apoapsis_shows_the_body_clear_of_every_panel(self):
        # At apoapsis, half a lap after the two kicks, seen from behind,
        # Whole orbit fits the orbit into the part of the window the panels
        # leave free: the far body is drawn outside every panel.
        self.two_kicks_and_paused(round(two_kick_orbit()[2] / 0.02 / 2))
        # Seen from behind, the apoapsis lies towards the tools' panel.
        self.turn_half_round()
        self.click("whole")
        self.away()
        image = self.wait_for(
            lambda: (lambda i: i if not marker(i, self.panelleft) else None)(
                self.session.screenshot()), "the marker to go")
        if os.environ.get("ORBITAL_KICK_SHOTS"):  # a folder to keep the picture in, if given
            name = os.path.join(os.environ["ORBITAL_KICK_SHOTS"], "whole-orbit-apoapsis.ppm")
            with open(name, "wb") as f:
                f.write(b"P6 %d %d 255\n" % (image.width, image.height) + image.data)
        centre = xharness.centroid(image.pixels(xharness.yellow))
        # Outside the readout (top left), the tools (right) and the legend
        # (bottom), with a margin.
        free = lambda p: (p[0] < self.panelleft - 10 and (p[0] > 370 or p[1] > 350)
                          and p[1] < 1080 - 90)
        body = [p for p in image.pixels(xharness.white) if free(p) and math.dist(p, centre) > 30]
        self.assertGreater(len(body), 3, "the far body is not drawn clear of the panels")
        self.assertGreater(math.dist(xharness.centroid(body), centre), 150,
                           "the body found is not the far one")

    def test_apsis_labels_keep_clear_of_the_kick_arrow(self):
        # A prograde kick makes the kick point the periapsis, its label
        # beside the arrow there: wherever round the start circle the kick
        # is made, the label leaves the whole arrow in view. Its lit pixels
        # vary with its direction (from 640 to 960 here); a label over it
        # leaves fewer than 100.
        self.session.stop()
        counts = {}
        for step in range(0, 314, 40):  # the start circle is 314 steps round
            session = xharness.XSession([PROGRAM, "--moment", f"k={step}u;s={step};p=1;r=1;v=0000"])
            try:
                session.wait_for_window()
                def drawn():
                    a = len(self.scene(session.screenshot(), xharness.orange))
                    time.sleep(0.3)
                    b = len(self.scene(session.screenshot(), xharness.orange))
                    return b if a == b and b > 30 else None
                counts[step] = self.wait_for(drawn, f"the arrow of the kick at step {step}")
            finally:
                session.stop()
        self.assertGreater(min(counts.values()), 0.5 * max(counts.values()),
                           f"a label covers part of the arrow: its pixels by step {counts}")

    def pacerecords(self):
        """The loop's records so far: (iterations, its clock, the seconds
        its pacer dropped in stalls, the speed's factor, the seconds it is
        behind its deadline)."""
        return [(float(i), float(t), float(d), float(x), float(b)) for i, t, d, b, x in re.findall(
            r"pace: (\d+) iterations, ([\d.]+) s, ([\d.]+) s dropped, (-?[\d.]+) s behind, "
            r"x([\d.]+)", self.session.errors())]

    def test_sixteen_times_runs_2400_steps_a_second(self):
        # The loop's own count of iterations against its own clock, over six
        # seconds at x16, with nothing looking (a screenshot takes the
        # machine's time). A busy machine may fall behind and drop the time
        # it lost in stalls (the pacer records how much, and how far behind
        # it is), but every iteration it runs keeps x16's period: less that
        # time, the pace is 2400 to within 2 %, however busy the machine
        # (the sanitizer build's included); so x8 (1200) and x4 (600) fail
        # here. Whatever the machine, never faster than 2400.
        self.kick_twice_at_sixteen_times()
        time.sleep(7.5)
        records = [r for r in self.pacerecords() if r[3] == 16]
        self.assertGreaterEqual(len(records), 5, f"no record of six seconds at x16: {records}")
        (i0, t0, d0, _, b0), (i1, t1, d1, _, b1) = records[0], records[-1]
        paced = (i1 - i0) / ((t1 - t0) - (d1 - d0) - (b1 - b0))
        reached = (i1 - i0) / (t1 - t0)
        print(f"x16: {reached:.0f} steps/s reached, {paced:.0f} less the "
              f"{d1 - d0:.2f} s of {t1 - t0:.2f} dropped", file=sys.stderr)
        self.assertLess(abs(paced - 2400), 2400 * 0.02, "not paced at x16's 2400 a second")
        self.assertLess(reached, 2400 * 1.02, "faster than x16")

    def background(self):
        return self.session.screenshot().pixel(*EMPTY)

    def away(self):
        """The pointer off the panel, so that nothing on it is lit up."""
        subprocess.run(["xdotool", "mousemove", "--window", str(self.session.window.id),
                        *map(str, EMPTY)], env=self.session.env, check=True)

    def test_vectors_toggle_draws_the_arrows_and_a_kick_its_triangle(self):
        image = self.session.screenshot()
        self.assertFalse(self.scene(image, velocity) or self.scene(image, pull),
                         "vectors drawn before they are switched on")
        self.click("vectors")
        self.away()
        # The velocity and the pull from the body's centre.
        image = self.session.screenshot_until(
            lambda i: len(self.scene(i, velocity)) > 100 and len(self.scene(i, pull)) > 100)
        body = self.body(image)
        self.assertTrue(xharness.near(list(self.scene(image, velocity)), body, 40),
                        "no velocity arrow at the body")
        self.assertTrue(xharness.near(list(self.scene(image, pull)), body, 40),
                        "no pull arrow at the body")
        # After a kick (inward, so the triangle is not flat), with the body
        # gone on along its orbit, the triangle stays at the kick's point:
        # the new velocity from the orange arrow's tail.
        self.click("left")
        self.away()
        time.sleep(1.0)
        body = self.pause()
        self.away()
        image = self.session.screenshot()
        kick = xharness.centroid(list(self.scene(image, xharness.orange)))
        self.assertGreater(math.dist(kick, body), 100, "the body has not moved on from the kick")
        self.assertGreater(len(xharness.near(list(self.scene(image, velocity)), kick, 150)), 100,
                           "no triangle at the kick")
        self.click("vectors")
        self.away()
        self.wait_for(lambda: not self.scene(self.session.screenshot(), velocity),
                      "the vectors gone")

    def test_energy_toggle_shows_the_bars_in_the_panel(self):
        def panel(image, predicate):
            return [p for p in image.pixels(predicate) if p[0] > self.panelleft]
        image = self.session.screenshot()
        self.assertFalse(panel(image, velocity) or panel(image, pull), "bars before the switch")
        self.click("energy")
        self.away()
        # At the start the kinetic bar (pink) stands above the zero line and
        # the potential bar (red) hangs from it: the pink reaches higher.
        image = self.session.screenshot_until(
            lambda i: len(panel(i, velocity)) > 200 and len(panel(i, pull)) > 200)
        kinetic, potential = panel(image, velocity), panel(image, pull)
        self.assertLess(min(y for _, y in kinetic) + 5, min(y for _, y in potential),
                        "the kinetic bar does not stand above the zero line")
        self.find_boxes_again()
        self.click("energy")
        self.away()
        self.wait_for(lambda: not panel(self.session.screenshot(), pull), "the bars gone")

    def test_about_opens_a_window_over_the_scene_and_close_shuts_it(self):
        about = buttons(self.session.screenshot())[-1]  # the foot of the panel
        self.assertEqual(len(about), 1, "no single About button at the foot of the panel")
        self.targets["about"] = centre_of(about[0])
        orbit = lambda image: len(self.scene(image, xharness.green))  # noqa: E731
        self.assertGreater(orbit(self.session.screenshot()), 200, "no orbit in view")
        self.click("about")
        # The window covers the middle of the scene, the orbit with it.
        image = self.session.screenshot_until(lambda im: orbit(im) < 20, TIMEOUT)
        self.assertLess(orbit(image), 20, "the About window did not cover the scene")
        # Its Close button, the one button left of the panel, low down.
        close = [p for p in image.pixels(close_to(BUTTON))
                 if p[0] < self.panelleft and p[1] > image.height // 2]
        self.assertGreater(len(close), 500, "no Close button in the About window")
        self.targets["close"] = tuple(round(v) for v in xharness.centroid(close))
        self.click("close")
        image = self.session.screenshot_until(lambda im: orbit(im) > 200, TIMEOUT)
        self.assertGreater(orbit(image), 200, "Close left the About window open")

    def test_projector_theme_turns_the_scene_light_and_back(self):
        self.assertTrue(all(c < 40 for c in self.background()), "the scene is not dark at start")
        self.click("projector")
        self.away()
        self.wait_for(lambda: all(c > 240 for c in self.background()), "a light scene")
        image = self.session.screenshot_until(
            lambda i: len(checkboxes(i, LIGHTCHECKBOX, i.height // 4, i.height)) == 6)
        # The test body in a dark shade, and the panel's text larger: the
        # check boxes, as tall as the text's touch targets, grow with it.
        dark = [p for p in image.pixels(lambda r, g, b: r < 60 and g < 60 and b < 70)
                if p[0] < self.panelleft]
        self.assertTrue(xharness.near(dark, CENTRE, 350), "no dark test body on the light scene")
        boxes = checkboxes(image, LIGHTCHECKBOX, image.height // 4, image.height)
        self.assertEqual(len(boxes), 6, "not six check boxes in the projector theme")
        (self.targets["projector"], height) = boxes[1]
        self.assertGreater(height, self.boxheight * 1.15, "the text is no larger")
        self.click("projector")
        self.away()
        self.wait_for(lambda: all(c < 40 for c in self.background()), "the dark scene again")
        back = checkboxes(self.session.screenshot_until(
            lambda i: len(checkboxes(i, CHECKBOX, 0, i.height)) == 6), CHECKBOX, 0, image.height)
        self.assertEqual([h for _, h in back], [self.boxheight] * 6, "the text kept its size")


if __name__ == "__main__":
    unittest.main()
