"""scripts/lib/notices.py on small fixtures: the link check catches a
library linked without a notice and a notice for something not linked, in
GNU ld's map and in a linker's --trace list; the text takes the right
parts of a Debian copyright file."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "lib", "notices.py")

COPYRIGHT = """\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: widget

Files: *
Copyright: 2020 Widget Authors
License: Expat or Zlib

Files: src/llvm/*
Copyright: LLVM people
License: Apache-2.0 with LLVM exception
 As an exception, embedded portions need no notice.

Files: debian/*
Copyright: a packager
License: GPL-2+

License: Expat
 Permission is hereby granted, the widget text.

License: Zlib
 This software is provided 'as-is', the zlib text.

License: GPL-2+
 The packaging's licence, never shipped.
"""

# A GNU ld map (LOAD lines, archive members at the start of a line) and a
# wasm-ld --trace list (one input a line).
GNUMAP = """\
Archive member included to satisfy reference by file (symbol)

app/libdisplay.a(uifont.cpp.o)
                              app/libdisplay.a(display.cpp.o) (uifont)
/usr/lib/libwidget.a(widget.o)
                              main.cpp.o (widget)

LOAD app/CMakeFiles/orbital-kick.dir/main.cpp.o
LOAD app/libdisplay.a
LOAD /usr/lib/libwidget.a
LOAD /usr/lib/x86_64-linux-gnu/libgadget.so.3.3
 *(.text .text.*)
 *crtbegin.o(.ctors)
"""

TRACE = """\
app/CMakeFiles/orbital-kick.dir/main.cpp.o
app/libdisplay.a(uifont.cpp.o)
/cache/sysroot/lib/libwidget.a(widget.o)
/cache/sysroot/lib/libgadget.a(gadget.o)
"""


def components(extra=""):
    return textwrap.dedent("""\
        component: the program
        in: desktop web
        linked: main.cpp.o libdisplay.a
        text: {licence}
        note: This program.

        component: Widget
        in: desktop web
        linked: libwidget.a
        text: {copyright} *
        note: Widgets.

        component: Gadget
        in: desktop web
        linked: libgadget.so* libgadget.a
        note: Gadgets.

        component: The font
        in: desktop web
        linked: libdisplay.a(uifont.cpp.o)
        note: Letters.
        """) + extra


class Notices(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.licence = self.write("LICENSE", "MIT License\nthe program's own text\n")
        self.copyright = self.write("copyright", COPYRIGHT)

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_tool(self, *args, components_text=None):
        text = (components_text or components()).format(licence=self.licence,
                                                        copyright=self.copyright)
        path = self.write("components.txt", text)
        return subprocess.run([sys.executable, TOOL, args[0], path, *args[1:]],
                              capture_output=True, text=True)

    def test_link_check(self):
        gnu = self.write("gnu.map", GNUMAP)
        trace = self.write("trace.map", TRACE)
        unlinked = "\ncomponent: Sprocket\nin: desktop web\nlinked: libsprocket.a\nnote: Sprockets.\n"
        elsewhere = "\ncomponent: Doohickey\nin: web\nlinked: libdoohickey.so*\nnote: x\n"
        cases = [
            # (what, map, extra components, program, fails, words in the message)
            ("every input claimed, GNU map", gnu, "", "desktop", False, []),
            ("every input claimed, trace", trace, "", "web", False, []),
            ("a shared library without a notice", self.write("more.map", GNUMAP +
             "LOAD /usr/lib/libdoohickey.so\n"), "", "desktop", True, ["libdoohickey.so"]),
            ("an archive member without a notice", self.write("more.trace", TRACE +
             "/cache/libc++.a(new.o)\n"), "", "web", True, ["libc++.a(new.o)"]),
            ("a notice for a library not linked", gnu, unlinked, "desktop", True, ["Sprocket"]),
            ("a notice for another program does not count", self.write("doo.map", GNUMAP +
             "LOAD /usr/lib/libdoohickey.so.1\n"), elsewhere, "desktop", True, ["libdoohickey.so.1"]),
        ]
        for what, mappath, extra, program, fails, words in cases:
            with self.subTest(what):
                run = self.run_tool("check", program, mappath, components_text=components(extra))
                self.assertEqual(run.returncode != 0, fails, run.stderr)
                for word in words:
                    self.assertIn(word, run.stderr)

    def test_text_takes_the_entries_named_and_their_licences(self):
        out = os.path.join(self.dir.name, "notices.txt")
        run = self.run_tool("text", "desktop", out)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(out, encoding="utf-8") as f:
            text = f.read()
        for wanted in ("the program's own text", "2020 Widget Authors", "the widget text",
                       "the zlib text", "No licence terms apply: Gadgets."):
            self.assertIn(wanted, text)
        for unwanted in ("a packager", "never shipped", "LLVM people"):
            self.assertNotIn(unwanted, text)

    def test_text_fails_on_a_missing_entry_or_file(self):
        out = os.path.join(self.dir.name, "notices.txt")
        cases = [
            ("no such Files entry", components().replace("{copyright} *", "{copyright} lib/*"),
             "no 'Files:' entry lib/*"),
            ("no such file", components().replace("text: {licence}", "text: /nonexistent/LICENSE"),
             "no licence file"),
            ("a program not known", components().replace("in: desktop web\nlinked: libwidget.a",
                                                          "in: amiga\nlinked: libwidget.a"), "'in'"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                run = self.run_tool("text", "desktop", out, components_text=text)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(message, run.stderr)

    def test_an_exception_brings_the_licence_it_is_an_exception_to(self):
        out = os.path.join(self.dir.name, "notices.txt")
        text = components().replace("{copyright} *", "{copyright} src/llvm/*")
        run = self.run_tool("text", "web", out, components_text=text)
        if not os.path.isfile("/usr/share/common-licenses/Apache-2.0"):
            self.skipTest("no /usr/share/common-licenses/Apache-2.0 here")
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(out, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("embedded portions need no notice", text)
        self.assertIn("Apache License", text)  # the full text, for a program off Debian


if __name__ == "__main__":
    unittest.main()
