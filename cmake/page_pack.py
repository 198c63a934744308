#!/usr/bin/env python3
"""Puts the program into its page at build time: in place of {{{ SCRIPT }}},
the WebAssembly and Emscripten's JavaScript, each gzip-compressed (level 9,
no time stamp, so the same input gives the same page) and base64-encoded,
in two data blocks ("program" and "programjs") that the page's shell
unpacks (app/display/web/shell.html). The page stays one file.

  page_pack.py SHELL PROGRAM.js PROGRAM.wasm OUT
"""
import base64
import gzip
import sys

shell, script, wasm, out = sys.argv[1:5]
with open(shell, encoding="utf-8") as f:
    page = f.read()


def packed(name):
    """The file's bytes gzipped, in base64."""
    with open(name, "rb") as f:
        return base64.b64encode(gzip.compress(f.read(), compresslevel=9, mtime=0)).decode("ascii")


if page.count("{{{ SCRIPT }}}") != 1:
    sys.exit(f"page_pack: {shell} must hold {{{{{{ SCRIPT }}}}}} once")
program = (f'<script id="program" type="application/octet-stream">{packed(wasm)}</script>\n'
           f'<script id="programjs" type="application/octet-stream">{packed(script)}</script>')
with open(out, "w", encoding="utf-8") as f:
    f.write(page.replace("{{{ SCRIPT }}}", program))
