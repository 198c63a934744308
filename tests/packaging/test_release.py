"""Checks of what scripts/release made in dist/release (or RELEASE_DIR):
the checksums, the Windows zip, the page, and the .deb, which is installed
with dpkg, started under Xvfb and removed again (as root only)."""
import fcntl
import glob
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "scripts", "lib"))
import notices  # noqa: E402
import xharness  # noqa: E402

DIST = os.environ.get("RELEASE_DIR", os.path.join(ROOT, "dist", "release"))
with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
    VERSION = re.search(r"project\([^)]*VERSION\s+([0-9.]+)", f.read()).group(1)
PAGE = os.path.join(DIST, f"orbital-kick-{VERSION}.html")
ZIP = os.path.join(DIST, f"orbital-kick-{VERSION}-windows-x64.zip")
DEB = os.path.join(DIST, f"orbital-kick_{VERSION}_amd64.deb")
COMPONENTS = notices.readcomponents(os.path.join(ROOT, "packaging", "components.txt"))
# Only one copy of this test may install the package at a time.
LOCK = "/tmp/orbital-kick-release-test.lock"


def names(program):
    return [c["name"] for c in COMPONENTS if program in c["in"]]


def heading(name):
    """A component's heading in a notices file, between two rules."""
    return re.compile(r"^=+\r?\n" + re.escape(name) + r"\r?\n=+\r?$", re.M)


class Release(unittest.TestCase):
    def test_checksums_match_the_three_files(self):
        with open(os.path.join(DIST, "SHA256SUMS"), encoding="utf-8") as f:
            sums = dict(reversed(line.split(None, 1)) for line in f.read().splitlines())
        sums = {name.lstrip("*"): digest for name, digest in sums.items()}
        self.assertEqual(sorted(sums), sorted(os.path.basename(p) for p in (PAGE, ZIP, DEB)))
        for name, digest in sums.items():
            with open(os.path.join(DIST, name), "rb") as f:
                self.assertEqual(hashlib.sha256(f.read()).hexdigest(), digest, name)

    def test_notices_of_each_program_list_every_part_it_holds(self):
        with zipfile.ZipFile(ZIP) as z:
            top = f"orbital-kick-{VERSION}-windows-x64/"
            self.assertEqual(sorted(z.namelist()), sorted(
                top + n for n in ("", "orbital-kick.exe", "THIRD-PARTY-NOTICES.txt", "README.txt",
                                  "LICENSE.txt")))
            windows = z.read(top + "THIRD-PARTY-NOTICES.txt").decode("utf-8")
            readme = z.read(top + "README.txt").decode("utf-8")
            exe = z.read(top + "orbital-kick.exe")
        # The very .exe that the Wine checks ran.
        with open(os.path.join(ROOT, "dist", "orbital-kick.exe"), "rb") as f:
            self.assertEqual(exe, f.read(), "the zip's .exe is not the one checked under Wine")
        self.assertIn(VERSION, readme)
        with open(PAGE, encoding="utf-8") as f:
            page = f.read()
        with tempfile.TemporaryDirectory() as d:
            subprocess.run(["dpkg-deb", "-x", DEB, d], check=True)
            with open(os.path.join(d, "usr/share/doc/orbital-kick/copyright"), encoding="utf-8") as f:
                deb = f.read()
        for program, text in (("windows", windows), ("web", page), ("desktop", deb)):
            for name in names(program):
                with self.subTest(program=program, part=name):
                    self.assertRegex(text, heading(name))
            # Nothing that only other programs hold.
            for c in COMPONENTS:
                if program not in c["in"]:
                    with self.subTest(program=program, absent=c["name"]):
                        self.assertNotRegex(text, heading(c["name"]))

    def test_the_page_is_one_file_with_its_icon(self):
        with open(PAGE, encoding="utf-8") as f:
            page = f.read()
        self.assertIn('rel="icon" type="image/png" sizes="32x32" href="data:image/png;base64,', page)
        self.assertNotRegex(page, r'(?:src|href)="(?!data:|#)[^"]+"', "the page loads another file")


class Deb(unittest.TestCase):
    def setUp(self):
        if os.geteuid() != 0:
            xharness.skipgroup(self, "installing a .deb needs root")
        self.lock = open(LOCK, "w")
        self.addCleanup(self.lock.close)
        fcntl.flock(self.lock, fcntl.LOCK_EX)
        if installed():
            xharness.skipgroup(self, "orbital-kick is installed on this machine already: left as it is")

    def test_lintian_finds_no_error(self):
        run = subprocess.run(["lintian", "--tag-display-limit", "0", DEB], capture_output=True, text=True)
        tags = [line for line in run.stdout.splitlines() if re.match(r"[EW]: ", line)]
        for line in tags:
            print(f"\n    lintian: {line}", end="")
        self.assertFalse([t for t in tags if t.startswith("E: ")], run.stdout)

    def test_desktop_file_is_valid_and_names_the_icon(self):
        with tempfile.TemporaryDirectory() as d:
            subprocess.run(["dpkg-deb", "-x", DEB, d], check=True)
            desktop = os.path.join(d, "usr/share/applications/orbital-kick.desktop")
            run = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            for size in (16, 32, 48, 64, 128, 256):
                icon = os.path.join(d, f"usr/share/icons/hicolor/{size}x{size}/apps/orbital-kick.png")
                out = subprocess.run(["identify", "-format", "%w %h", icon], capture_output=True,
                                     text=True, check=True).stdout
                self.assertEqual(out, f"{size} {size}")

    def test_installs_starts_with_its_icon_and_uninstalls_cleanly(self):
        self.addCleanup(subprocess.run, ["dpkg", "-r", "orbital-kick"], capture_output=True)
        run = subprocess.run(["dpkg", "-i", DEB], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        session = xharness.XSession(["/usr/bin/orbital-kick"])
        try:
            window = session.wait_for_window()
            # The program sets its icon just after the window shows.
            deadline = time.monotonic() + 20.0
            while True:
                icon = window.get_full_property(session.x.intern_atom("_NET_WM_ICON"), 0)
                if (icon and len(icon.value) > 2) or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            self.assertTrue(icon and len(icon.value) > 2, "the window has no icon")
        finally:
            session.stop()
        files = subprocess.run(["dpkg", "-L", "orbital-kick"], capture_output=True, text=True,
                               check=True).stdout.split()
        run = subprocess.run(["dpkg", "-r", "orbital-kick"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertFalse(installed())
        left = [p for p in files if os.path.isfile(p)]
        self.assertEqual(left, [], "files left behind after dpkg -r")


def installed():
    run = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "orbital-kick"], capture_output=True,
                         text=True)
    return "install ok installed" in run.stdout


if __name__ == "__main__":
    unittest.main()
