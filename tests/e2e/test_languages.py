"""End-to-end checks of the languages in a real window under Xvfb: the
program speaks the language the environment asks for, keeps its window
title in every one, and lays every text out whole. With
ORBITAL_KICK_CHECKFIT set the program names, on leaving, its language and
each text of its last frame that did not fit its room (app/texts/textfit.h): a
button's label wider than the button, a chart's label wider than the
chart, a panel or plate reaching past the window's edge."""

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

    def test_the_collision_banner_fits(self):
        for language in ["de", "zh", "qps"]:
            with self.subTest(language=language):
                self.assert_fits(self.run_in({"LANGUAGE": language}, COLLISION), language)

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
