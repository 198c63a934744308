#!/usr/bin/env python3
"""Fails when a file of the program includes a room above its own.

    roomorder.py SOURCE_DIR ROOM...

The rooms of app/ are given lowest first, as app/CMakeLists.txt lists them
(APP_ROOMS). A file in app/<room>/ may include the headers of its own room
and of the rooms before it; sim/ comes below every room and includes none.
Each include that runs up is printed as file:line and the check exits with
status 1.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]app/([^/"<>]+)/')
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}


def upward(source_dir, rooms):
    """(file, line number, room of the file, room included) of each include
    that runs up."""
    rank = {room: i for i, room in enumerate(rooms)}
    found = []
    for top in ("app", "sim"):
        for path in sorted((source_dir / top).rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            parts = path.relative_to(source_dir).parts
            if top == "sim":
                own = "sim"
                ownrank = -1
            elif len(parts) > 2 and parts[1] in rank:
                own = parts[1]
                ownrank = rank[own]
            else:
                continue  # app/main.cpp: above every room
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                room = m.group(1)
                if room not in rank:
                    found.append((path, number, own, room + " (no such room)"))
                elif rank[room] > ownrank:
                    found.append((path, number, own, room))
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source_dir = pathlib.Path(argv[1]).resolve()
    rooms = argv[2:]
    found = upward(source_dir, rooms)
    for path, number, own, room in found:
        print(f"{path.relative_to(source_dir)}:{number}: the {own} room includes {room}, "
              "which stands above it", file=sys.stderr)
    if found:
        many = len(found) != 1
        print(f"{len(found)} include{'s' if many else ''} run{'' if many else 's'} up the "
              "rooms' order: " + ", ".join(rooms), file=sys.stderr)
        return 1
    print("The rooms' order holds: " + ", ".join(rooms))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
