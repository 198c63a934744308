#!/usr/bin/env python3
"""Runs a link command and keeps what it prints in a file as well: with
the linker's --trace, the list of the files it took, for a linker whose
map file cannot be asked for (Emscripten's).

  record_link.py OUT -- COMMAND...
"""
import subprocess
import sys

if len(sys.argv) < 4 or sys.argv[2] != "--":
    sys.exit(__doc__.strip())
run = subprocess.run(sys.argv[3:], stdout=subprocess.PIPE, text=True)
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write(run.stdout)
sys.exit(run.returncode)
