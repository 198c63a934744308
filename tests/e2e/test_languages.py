"""End-to-end checks of the languages in a real window under Xvfb: the
program speaks the language the environment asks for, keeps its window
title in every one, and lays every text out whole. With
ORBITAL_KICK_CHECKFIT set the program names, on leaving, its language and
each text of its last frame that did not fit its room (app/texts/textfit.h): a
button's label wider than the button, a chart's label wider than the
chart, a panel or plate reaching past the window's edge."""

import json
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import xharness  # noqa: E402

PROGRAM = os.environ.get("ORBITAL_KICK", "build/release/app/orbital-kick")
TITLE = xharness.windowtitle()

# From the panel's first control, the Tab presses to each control and the
# Space that presses it (app/controls/panelcontrols.h's order): Pause, then the kick
# previews and the vectors; then the Up key's kick. Time stopped, with
# "Resume" on its button, a kick's numbers in the readout, the preview
# table and the arrows' scales: as much as fits the window's 1080 pixels
# (the energy's bars as well need more: the panel then scrolls).
EVERYTHING = ["Tab"] * 7 + ["space"] + ["Tab"] * 7 + ["space"] + ["Tab"] * 2 + ["space", "Up"]
# Five retrograde kicks drop the test body onto the central body: the
# collision's banner, the widest plate.
COLLISION = ["Down"] * 5
# Four prograde kicks send it away for good: the escape's banner.
ESCAPE = ["Up"] * 4


class Languages(unittest.TestCase):
    def run_in(self, env, keys, screen=(1600, 1200)):
        """The program's report on leaving, after `keys`, in `env`, on a
        screen of `screen` pixels."""
        session = xharness.XSession([PROGRAM], width=screen[0], height=screen[1],
                                    env={"ORBITAL_KICK_CHECKFIT": "1", **env})
        self.addCleanup(session.stop)
        session.wait_for_window()
        self.assertEqual(session.title(), TITLE)
        time.sleep(1.0)  # the first frames laid out
        if keys:
            session.key(*keys)
        time.sleep(2.0)  # the views shown and the panel settled
        session.close()
        self.assertEqual(session.wait_exit(), 0, session.errors())
        return session.errors()

    def assert_fits(self, report, language):
        self.assertIn(f"orbital-kick: language {language}, 0 texts did not fit", report,
                      re.findall(r"orbital-kick: does not fit: .*", report))

    def test_a_misfit_is_reported(self):
        """The positive control of the checks below: on a screen far too
        small for the panels they reach past the window's edge, and the
        report names them (a report that records nothing fails here)."""
        report = self.run_in({"LANGUAGE": "qps"}, EVERYTHING, screen=(400, 300))
        self.assertNotIn("orbital-kick: language qps, 0 texts did not fit", report)
        self.assertRegex(report, r"orbital-kick: language qps, [1-9][0-9]* texts did not fit")
        self.assertRegex(report, r'orbital-kick: does not fit: ".+" needs')

    def test_every_language_fits_with_the_views_on(self):
        for language in ["en", "es", "de", "fr", "zh", "qps"]:
            with self.subTest(language=language):
                self.assert_fits(self.run_in({"LANGUAGE": language}, EVERYTHING), language)

    def test_the_chart_at_the_start_labels_its_levels_apart(self):
        """At the start the orbit is a circle: the chart's periapsis and
        apoapsis levels fall together, and their labels must not overprint
        (the apoapsis's label, whose room reaches down to the periapsis's,
        would be reported as not fitting): at 1024 × 768 the chart is four
        lines tall, where the levels' line lies less than a line under its
        top edge."""
        for language in ["en", "es", "de", "fr", "zh"]:
            for screen in [(1600, 1200), (1024, 768)]:
                with self.subTest(language=language, screen=screen):
                    self.assert_fits(self.run_in({"LANGUAGE": language}, [], screen), language)

    def test_the_collision_banner_fits(self):
        for language in ["de", "zh", "qps"]:
            with self.subTest(language=language):
                self.assert_fits(self.run_in({"LANGUAGE": language}, COLLISION), language)

    def test_the_banners_are_whole_inside_the_free_rectangle(self):
        """After four Ups the test body escapes and, once out of the window,
        the escape banner shows; five Downs make the collision's. Each is
        wrapped to the free rectangle the panels leave: in the program's
        record of its last frame (ORBITAL_KICK_CHECKLAYOUT,
        app/display/layoutrecord.h) no text did not fit, and the banner lies
        inside the free rectangle and over no panel; the screen shows the
        banner's colour just inside its recorded corners."""
        cases = [(language, screen, ESCAPE, xharness.yellow)
                 for language in ["en", "de", "fr"] for screen in [(1280, 1080), (1024, 768)]]
        cases += [(language, (1280, 1080), COLLISION, xharness.collisionred)
                  for language in ["de", "fr"]]
        for language, screen, keys, colour in cases:
            with self.subTest(language=language, screen=screen, keys=keys[0]):
                report, shot = self.banner_in(language, keys, screen, colour)
                self.assert_fits(report, language)
                lines = [line for line in report.splitlines()
                         if line.startswith("orbital-kick: layout ")]
                record = json.loads(lines[-1][len("orbital-kick: layout "):])
                self.assertEqual(record["misfits"], [])
                free = record["free"]
                banners = [p["rect"] for p in record["panels"] if p["name"] == "banner"]
                self.assertEqual(len(banners), 1, record["panels"])
                x0, y0, x1, y1 = banners[0]
                self.assertTrue(free[0] <= x0 < x1 <= free[2] and free[1] <= y0 < y1 <= free[3],
                                f"banner {banners[0]} not inside the free rectangle {free}")
                for p in record["panels"]:
                    r = p["rect"]
                    self.assertFalse(p["name"] != "banner" and x0 < r[2] and r[0] < x1
                                     and y0 < r[3] and r[1] < y1,
                                     f"banner {banners[0]} over the {p['name']} at {r}")
                for x, y in [(int(x0) + 3, int(y0) + 3), (int(x1) - 4, int(y1) - 4)]:
                    self.assertTrue(colour(*shot.pixel(x, y)),
                                    f"no banner's colour at {x},{y}: {shot.pixel(x, y)}")

    def banner_in(self, language, keys, screen, colour):
        """The program's report on leaving and the last screenshot, taken
        once a banner of `colour` shows after `keys`."""
        session = xharness.XSession([PROGRAM], width=screen[0], height=screen[1],
                                    env={"ORBITAL_KICK_CHECKFIT": "1", "ORBITAL_KICK_CHECKLAYOUT": "1",
                                         "LANGUAGE": language})
        self.addCleanup(session.stop)
        session.wait_for_window()
        time.sleep(1.0)  # the first frames laid out
        session.key(*keys)
        shown = lambda image: len(image.pixels(colour)) > 2000  # noqa: E731
        self.assertTrue(shown(session.screenshot_until(shown, timeout=20.0)), "no banner shown")
        time.sleep(0.5)  # the labels placed round it
        shot = session.screenshot()
        session.close()
        self.assertEqual(session.wait_exit(), 0, session.errors())
        return session.errors(), shot

    def test_the_environment_chooses(self):
        cases = [
            ({"LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "de_DE.UTF-8"}, "de"),
            ({"LANGUAGE": "", "LC_ALL": "fr_CA.UTF-8", "LANG": "de_DE.UTF-8"}, "fr"),
            ({"LANGUAGE": "pt:zh_CN", "LC_ALL": "", "LANG": "C"}, "zh"),
            ({"LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "C.UTF-8"}, "en"),
            ({"LANGUAGE": "xx", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "pt_BR.UTF-8"}, "en"),
        ]
        for env, language in cases:
            with self.subTest(env=env):
                report = self.run_in(env, [])
                self.assertIn(f"orbital-kick: language {language},", report)


if __name__ == "__main__":
    unittest.main()
