#!/usr/bin/env python3
"""Puts the program into its page at build time: Emscripten's JavaScript
inline in place of {{{ SCRIPT }}}, and before it the WebAssembly,
gzip-compressed (level 9, no time stamp, so the same input gives the same
page) and base64-encoded, in a data block the page's shell unpacks
(Module.instantiateWasm in app/display/web/shell.html). The page stays one
file, about a third of the size of the uncompressed one.

  page_pack.py SHELL PROGRAM.js PROGRAM.wasm OUT
"""
import base64
import gzip
import sys

shell, script, wasm, out = sys.argv[1:5]
with open(shell, encoding="utf-8") as f:
    page = f.read()
with open(script, encoding="utf-8") as f:
    js = f.read()
with open(wasm, "rb") as f:
    packed = base64.b64encode(gzip.compress(f.read(), compresslevel=9, mtime=0)).decode("ascii")
if page.count("{{{ SCRIPT }}}") != 1:
    sys.exit(f"page_pack: {shell} must hold {{{{{{ SCRIPT }}}}}} once")
if "</script" in js.lower():
    sys.exit(f"page_pack: {script} holds </script, which would end its element")
program = (f'<script id="program" type="application/octet-stream">{packed}</script>\n'
           f"<script>\n{js}</script>")
with open(out, "w", encoding="utf-8") as f:
    f.write(page.replace("{{{ SCRIPT }}}", program))
