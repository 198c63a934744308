"""The screen matrix in a real window under Xvfb: on every screen a learner
may have, in both themes and four languages, and in four states (at the
start, after one Up, after two Ups and Whole orbit, with every view and a
goal on after a Left kick), nothing the demo exists to show lies under a
panel: the bodies, the predicted orbit's points, the kick arrow, the goal's
circles and every label stay outside the readout, the teaching tools, the
legend and the banners; no text is clipped; the control Tab rings is in the
window. Judged from the program's own record of what it drew where
(ORBITAL_KICK_CHECKLAYOUT, app/display/layoutrecord.h), which is checked
against the picture: the tools' panel has the panel's colour inside its
rectangle and not just outside it.

A screen's state that fails today is listed in KNOWN_FAILURES: it is
reported, not failed, and an entry whose state passes fails the run, so
the list only shrinks."""

import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import screenmatrix  # noqa: E402
import xharness  # noqa: E402

PROGRAM = os.environ.get("ORBITAL_KICK", "build/release/app/orbital-kick")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

SCREENS = [(1920, 1080), (1280, 1080), (1366, 768), (1024, 768), (768, 1024), (390, 844)]
# Each theme as a moment's views (moment.h): time stopped at the start.
THEMES = {"dark": "0000", "projector": "0100"}
LANGUAGES = ["en", "de", "zh", "qps"]
STATES = ["start", "one Up", "two Ups and Whole orbit", "views and a goal after Left"]

# What fails today, each "WxH/state" (in every theme and language) or
# "WxH theme language/state": reported, not failed. Empty once the scene
# has its own rectangle beside the panels.
KNOWN_FAILURES = {
    "1280x1080/start",  # the orbit under the readout (the pseudo-language's wider panel)
    "1280x1080/one Up",  # the orbit under the readout
    "1280x1080/views and a goal after Left",  # the goal's circles under the readout and the tools
    "1366x768/one Up",  # the orbit under the readout
    "1366x768/views and a goal after Left",  # the goal's circles and the orbit under the panels
    "1024x768/start",  # the orbit under the readout; in the pseudo-language both bodies under the panels
    "1024x768/one Up",  # the orbit and the bodies under the panels, the kick arrow under the tools
    "1024x768/two Ups and Whole orbit",  # the bodies, the kick arrow and the orbit under the readout and the legend
    "1024x768/views and a goal after Left",  # the goal's circles under every panel, the bodies and the orbit under the panels
    "768x1024/start",  # the test body and the orbit under the tools
    "768x1024/one Up",  # the bodies, the kick arrow and the orbit under the tools
    "768x1024/two Ups and Whole orbit",  # the bodies and the kick arrow under the tools
    "768x1024/views and a goal after Left",  # the test body, the arrow, the orbit and the goal's circles under the tools
    "390x844/start",  # texts that do not fit in the pseudo-language
    "390x844/one Up",  # texts that do not fit in the pseudo-language
    "390x844/two Ups and Whole orbit",  # the tools, opened by Whole orbit, over the bodies, the arrow and the orbit
    "390x844/views and a goal after Left",  # the tools over the bodies, the arrow, the orbit and the goal's circles
}


def palettecolour(theme, name):
    """A colour of app/scene/palette.h's palette for `theme`, as 0-255."""
    with open(os.path.join(ROOT, "app", "scene", "palette.h"), encoding="utf-8") as f:
        text = f.read()
    block = text[text.index(f"inline constexpr Palette {theme}palette"):]
    m = re.search(r"\." + name + r"\{([0-9.]+)F, ([0-9.]+)F, ([0-9.]+)F\}", block)
    return screenmatrix.colour255([float(v) for v in m.groups()])




class Window:
    """The program on a screen of its own, its window as large as the
    screen (as a learner maximises it), its record read from stderr."""

    def __init__(self, width, height, theme, language):
        self.width, self.height = width, height
        self.session = xharness.XSession(
            [PROGRAM, "--moment", f"s=0;p=1;r=1;v={THEMES[theme]}"], width, height,
            env={"ORBITAL_KICK_CHECKLAYOUT": "1", "LANGUAGE": language})
        self.session.wait_for_window()
        self.xdo("windowmove", str(self.session.window.id), "0", "0")
        self.xdo("windowsize", str(self.session.window.id), str(width), str(height))

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.session.env, check=True)

    def records(self):
        return [line[len("orbital-kick: layout "):] for line in self.session.errors().splitlines()
                if line.startswith("orbital-kick: layout ")]

    def settle(self, condition, what, timeout=20.0):
        """The last record once it meets `condition` and has stood still for
        a moment (the program prints it each time it changes)."""
        end = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < end:
            lines = self.records()
            if lines and lines[-1] != last:
                last, since = lines[-1], time.monotonic()
            if last is not None and time.monotonic() - since > 0.4:
                record = json.loads(last)
                if condition(record):
                    return record
            time.sleep(0.05)
        raise TimeoutError(f"no record with {what}: {last and last[:300]}")

    def after(self, keys, condition, what):
        """The record once `keys` have changed it and it meets `condition`."""
        before = self.count()
        self.session.key(*keys)
        return self.settle(lambda r: self.count() > before and condition(r), what)

    def count(self):
        return len(self.records())

    def press(self, control):
        """The panel's control pressed by keyboard: Escape, Tab to it, Enter.
        Where the focus ends elsewhere (a key lost on a busy X server), as
        many Tabs or Shift+Tabs more as the record says it is away."""
        order = self.settle(lambda r: True, "the controls' order")["order"]
        target = order.index(control)
        self.session.key("Escape", *["Tab"] * (target + 1))
        focused = lambda r: r["focus"] and r["focus"]["id"] == control
        for _ in range(3):
            try:
                self.settle(focused, f"{control} focused", 10.0)
                break
            except TimeoutError:
                r = self.settle(lambda r: True, "the focus")
                at = order.index(r["focus"]["id"]) if r["focus"] and r["focus"]["id"] in order else -1
                self.session.key(*(["Tab"] * (target - at) if target > at else ["shift+Tab"] * (at - target)))
        self.settle(focused, f"{control} focused")
        self.after(["Return", "Escape"], lambda r: not r["focus"], f"{control} pressed")

    def stop(self):
        self.session.stop()


def sized(w, h):
    return lambda r: abs(r["width"] - w) < 1 and abs(r["height"] - h) < 1 and r["panels"]


def runscreen(width, height, theme, language):
    """Every state on one screen: {state: [problems]} and the cross-checks'
    disagreements."""
    window = Window(width, height, theme, language)
    found, checks = {}, []
    try:
        start = window.settle(lambda r: sized(width, height)(r) and r["orbit"], "the start orbit")
        found["start"] = screenmatrix.problems(start)
        if theme == "dark" and language == "en":
            image = window.session.screenshot()
            checks += screenmatrix.panelpixels(start, "tools", image.pixel, palettecolour(theme, "panel"),
                                               width, height, palettecolour(theme, "titlebar"))
            checks += screenmatrix.panelpixels(start, "legend", image.pixel, palettecolour(theme, "panel"),
                                               width, height)
        found["one Up"] = screenmatrix.problems(window.after(["Up"], lambda r: r["arrow"], "the kick arrow"))
        window.after(["Up"], lambda r: r["arrow"], "the second kick")
        window.press("whole")
        found["two Ups and Whole orbit"] = screenmatrix.problems(window.settle(lambda r: True, "Whole orbit"))
        window.after(["1"], lambda r: not r["arrow"], "the start again")
        for view in ("preview", "vectors", "energy", "goals"):
            window.press(view)
        last = window.after(["Left"], lambda r: r["arrow"] and r["goals"], "the arrow and the goal's circles")
        found["views and a goal after Left"] = screenmatrix.problems(last)
        # The control Tab rings first and the one Shift+Tab rings last, in
        # the window.
        for keys, first in ((["Escape", "Tab"], True), (["Escape", "shift+Tab"], False)):
            ringed = window.after(keys, lambda r: r["focus"] and (r["focus"]["id"] == r["order"][0]) == first,
                                  "a control focused")
            if not screenmatrix.focusinview(ringed, width, height):
                found["views and a goal after Left"].append(
                    f"the focused {ringed['focus']['id']} at {ringed['focus']['rect']} is not in the window")
    finally:
        window.stop()
    return found, checks


def known(screen, theme, language, state):
    w, h = screen
    return (f"{w}x{h}/{state}" in KNOWN_FAILURES
            or f"{w}x{h} {theme} {language}/{state}" in KNOWN_FAILURES)


class ScreenMatrix(unittest.TestCase):
    def test_nothing_the_demo_shows_lies_under_a_panel(self):
        runs = [(s, t, lang) for s in SCREENS for t in THEMES for lang in LANGUAGES]
        began = time.monotonic()
        results = {}
        # Some at once, each on its own X server: the states are stepped by
        # keys and judged from each program's own record, never by time.
        with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("MATRIX_JOBS", "6"))) as pool:
            futures = {pool.submit(runscreen, *run[0], *run[1:]): run for run in runs}
            for future in concurrent.futures.as_completed(futures):
                run = futures[future]
                try:
                    results[run] = future.result()
                except Exception as e:  # a run that could not be stepped through fails as a whole
                    results[run] = ({state: [f"not run: {e}"] for state in STATES}, [])
        failures, reported, fixed = [], [], set(KNOWN_FAILURES)
        for (screen, theme, language), (found, checks) in sorted(results.items()):
            name = f"{screen[0]}x{screen[1]} {theme} {language}"
            failures += [f"{name}: the record disagrees with the picture: {c}" for c in checks]
            for state in STATES:
                lines = found.get(state, ["not reached"])
                keys = (f"{screen[0]}x{screen[1]}/{state}", f"{name}/{state}")
                if lines:
                    fixed -= set(keys)
                (reported if known(screen, theme, language, state) else failures).extend(
                    f"{name}/{state}: {line}" for line in lines)
        print(f"\nscreen matrix: {len(runs)} screens x themes x languages, {len(STATES)} states each, "
              f"{time.monotonic() - began:.0f} s", file=sys.stderr)
        for line in reported:
            print(f"known failure: {line}", file=sys.stderr)
        if failures:
            self.fail(f"{len(failures)} failures:\n" + "\n".join(failures))
        if fixed:
            self.fail(f"known failures that now pass (take them off the list): {sorted(fixed)}")


if __name__ == "__main__":
    unittest.main()
