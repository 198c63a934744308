"""Runs a program in a real window on a private Xvfb server and looks at it
as a user would: the window's title and size, screenshots, key presses and
closing the window through the window manager protocol."""

import os
import re
import select
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, protocol


def skipgroup(case, reason):
    """Skips the rest of a group of checks: a failure under CI
    (ORBITAL_KICK_CI=1, set by .ci/run), where every check must run; by
    hand, a loud line on stderr saying what was skipped and why."""
    if os.environ.get("ORBITAL_KICK_CI") == "1":
        case.fail(f"skipped under CI, where every check must run: {reason}")
    print(f"\n*** SKIPPED {type(case).__name__}: {reason} ***", file=sys.stderr)
    case.skipTest(reason)


def windowtitle():
    """The window's title as the program sets it, read from app/scene/scene.h (the
    browser build reads its page title from there too)."""
    scene = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "scene", "scene.h")
    with open(scene, encoding="utf-8") as f:
        return re.search(r'windowtitle =\s*"([^"]*)"', f.read()).group(1)


def _start_xvfb(width, height, timeout=10):
    """A new Xvfb server of `width` x `height` and its display number. The
    server picks a free number itself and says which (-displayfd): two
    sessions starting side by side, in one test run or in two, can never
    take the same one."""
    r, w = os.pipe()
    try:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w,))
    finally:
        os.close(w)
    said = b""
    deadline = time.monotonic() + timeout
    with os.fdopen(r, "rb", buffering=0) as f:
        while not said.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([f], [], [], left)[0]:
                server.kill()
                raise RuntimeError(f"Xvfb said no display number within {timeout} s")
            chunk = f.read(16)
            if not chunk:
                server.wait()
                raise RuntimeError(f"Xvfb ended with status {server.returncode} before it started")
            said += chunk
    return server, int(said.strip())


class Image:
    """An RGB screenshot, read from ImageMagick's binary PPM output."""

    def __init__(self, ppm):
        parts = []
        pos = 0
        while len(parts) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            parts.append(ppm[start:pos])
        assert parts[0] == b"P6" and parts[3] == b"255", "unexpected PPM header"
        self.width, self.height = int(parts[1]), int(parts[2])
        self.data = ppm[pos + 1:]

    def pixel(self, x, y):
        """(r, g, b) at (x, y)."""
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def keycorner(self):
        """Where the colour key stands: the window's bottom left, left of
        240 pixels and in the lowest 360 (above the legend, or beside it).
        Its samples are of the scene's colours (an orange arrow, a yellow
        and a white disc)."""
        return 240, self.height - 360

    def pixels(self, predicate, key=False):
        """(x, y) of every pixel whose (r, g, b) satisfies predicate, the
        colour key's corner left out unless `key`: what the scene shows."""
        d, w = self.data, self.width
        kx, ky = self.keycorner()
        found = []
        for i in range(0, len(d), 3):
            if predicate(d[i], d[i + 1], d[i + 2]):
                x, y = (i // 3) % w, (i // 3) // w
                if key or x >= kx or y < ky:
                    found.append((x, y))
        return found


def yellow(r, g, b):
    return r > 150 and g > 150 and b < 90 and abs(r - g) < 60


def white(r, g, b):
    return r > 190 and g > 190 and b > 190


def orange(r, g, b):
    return r > 150 and 50 < g < 0.8 * r and b < 60


def green(r, g, b):
    return g > 200 and g - r > 60 and g - b > 60


def collisionred(r, g, b):
    return r > 100 and g < 40 and b < 40


def near(points, centre, radius):
    """The points within radius of centre."""
    cx, cy = centre
    return [p for p in points if (p[0] - cx) ** 2 + (p[1] - cy) ** 2 <= radius * radius]


def centroid(points):
    n = len(points)
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n)


class XSession:
    """A private X server with one program on it."""

    def __init__(self, program, width=1600, height=1200, env=None):
        self.xvfb, self.displaynum = _start_xvfb(width, height)
        self.name = f":{self.displaynum}"
        # In English unless a test asks for another language, whatever the
        # machine's own (LANGUAGE comes first, app/texts/language.h).
        self.env = {**os.environ, "DISPLAY": self.name, "LANGUAGE": "en", **(env or {})}
        self.x = xdisplay.Display(self.name)
        self.stderr = tempfile.TemporaryFile()
        self.started = time.monotonic()
        self.proc = subprocess.Popen(program, env=self.env, stdout=subprocess.DEVNULL,
                                     stderr=self.stderr)
        self.window = None

    @staticmethod
    def _wait(condition, timeout, what):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.05)
        raise TimeoutError(f"timed out waiting for {what}")

    def screenshot_until(self, condition, timeout=10.0):
        """Screenshots until one satisfies condition, or the last one after
        timeout seconds: a slow machine (a sanitizer build under load) gets
        more time, a fast one does not wait longer than it must."""
        end = time.monotonic() + timeout
        while True:
            image = self.screenshot()
            if condition(image) or time.monotonic() >= end:
                return image
            time.sleep(0.1)

    def _find(self, window):
        name = window.get_wm_name()
        if name and "orbital kick" in name:
            return window
        for child in window.query_tree().children:
            found = self._find(child)
            if found is not None:
                return found
        return None

    def wait_for_window(self, timeout=20):
        def found():
            if self.proc.poll() is not None:
                raise RuntimeError(f"program exited with {self.proc.returncode}: {self.errors()}")
            self.window = self._find(self.x.screen().root)
            # The program opens its window hidden and shows it once it has
            # been fitted to the screen.
            return (self.window is not None
                    and self.window.get_attributes().map_state == X.IsViewable)
        self._wait(found, timeout, "the window")
        return self.window

    def title(self):
        return self.window.get_wm_name()

    def size(self):
        g = self.window.get_geometry()
        return g.width, g.height

    def screenshot(self):
        ppm = subprocess.run(["import", "-window", str(self.window.id), "-depth", "8", "ppm:-"],
                             env=self.env, check=True, capture_output=True).stdout
        return Image(ppm)

    def key(self, *names):
        subprocess.run(["xdotool", "key", "--window", str(self.window.id), *names],
                       env=self.env, check=True)

    def close(self):
        """Asks the program to close its window, as a window manager would."""
        wm_protocols = self.x.intern_atom("WM_PROTOCOLS")
        wm_delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=self.window, client_type=wm_protocols, data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event)
        self.x.flush()

    def wait_exit(self, timeout=10):
        return self.proc.wait(timeout=timeout)

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        try:
            self.x.close()
        except Exception:  # the server may already be gone
            pass
        self.stderr.close()
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
