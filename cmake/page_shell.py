#!/usr/bin/env python3
"""Fills the page's shell at build time: the notices as HTML text in place
of @NOTICES@, and the icon as a data: address in place of @FAVICON@, so
the page stays one file.

  page_shell.py SHELL NOTICES ICON.png OUT
"""
import base64
import html
import sys

shell, notices, icon, out = sys.argv[1:5]
with open(shell, encoding="utf-8") as f:
    page = f.read()
with open(notices, encoding="utf-8") as f:
    text = html.escape(f.read(), quote=False)
with open(icon, "rb") as f:
    uri = "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")
for placeholder in ("@NOTICES@", "@FAVICON@"):
    if page.count(placeholder) != 1:
        sys.exit(f"page_shell: {shell} must hold {placeholder} once")
page = page.replace("@NOTICES@", text).replace("@FAVICON@", uri)
with open(out, "w", encoding="utf-8") as f:
    f.write(page)
