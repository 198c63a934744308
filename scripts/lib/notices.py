#!/usr/bin/env python3
"""The third-party notices of one shipped program, from packaging/components.txt.

  notices.py text  COMPONENTS PROGRAM OUT        write the notices file
  notices.py check COMPONENTS PROGRAM MAP...     compare with the linker's map

`check` fails when the map names a link input that no component of PROGRAM
claims (a library linked without a notice) or when a component of PROGRAM
that names link inputs matches none (a notice for something not linked).
"""
import fnmatch
import os
import re
import sys

PROGRAMS = ("desktop", "windows", "web")
COMMON = "/usr/share/common-licenses/"


def fail(message):
    sys.exit("notices: " + message)


def readcomponents(path):
    components, current = [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, sep, value = line.partition(":")
            if not sep:
                fail(f"{path}:{number}: expected 'key: value'")
            key, value = key.strip(), value.strip()
            if key == "component":
                current = {"name": value, "in": [], "linked": [], "text": [], "note": "",
                           "root": os.path.join(os.path.dirname(os.path.abspath(path)), "..")}
                components.append(current)
            elif current is None:
                fail(f"{path}:{number}: '{key}' before any 'component:'")
            elif key in ("in", "linked", "text"):
                current[key] = value.split()
            elif key == "note":
                current["note"] = value
            else:
                fail(f"{path}:{number}: unknown key '{key}'")
    for c in components:
        if not c["in"] or any(p not in PROGRAMS for p in c["in"]):
            fail(f"component {c['name']}: 'in' must name some of {', '.join(PROGRAMS)}")
    return components


def paragraphs(text):
    """The paragraphs of a Debian machine-readable copyright file."""
    return [p for p in re.split(r"\n[ \t]*\n", text) if p.strip()]


def field(paragraph, name):
    m = re.search(r"^" + name + r":[ \t]*(.*(?:\n[ \t].*)*)", paragraph, re.M | re.I)
    return m.group(1) if m else None


def licencenames(expression):
    """The licence names in a License: expression such as 'Expat or NCSA~LLVM'."""
    first = expression.split("\n", 1)[0]
    first = re.sub(r"\bwith\b.*?\bexception\b", " ", first)
    return {n.strip() for n in re.split(r"\s+(?:or|and)\s+|[(),]", first) if n.strip()}


def selected(path, patterns):
    """From copyright file `path`: the Files paragraphs whose Files field
    holds one of `patterns`, then the stand-alone licence paragraphs they
    name: from the same file, else the system's copy of a common licence."""
    with open(path, encoding="utf-8") as f:
        parts = paragraphs(f.read())
    chosen, wanted, missing = [], set(), set(patterns)
    for p in parts:
        files = field(p, "Files")
        if files is None:
            continue
        hit = set(files.split()) & set(patterns)
        if hit:
            missing -= hit
            chosen.append(p.strip("\n"))
            licence = field(p, "License") or ""
            # A licence given in full here needs nothing more, unless what
            # is given is only an exception to it.
            first = licence.split("\n", 1)[0]
            if "\n" not in licence.strip() or " with " in first or len(licencenames(first)) > 1:
                wanted |= licencenames(licence)
    if missing:
        fail(f"{path} has no 'Files:' entry {' '.join(sorted(missing))}")
    for p in parts:
        if field(p, "Files") is None:
            licence = field(p, "License")
            if licence is not None and licence.split("\n", 1)[0].strip() in wanted:
                chosen.append(p.strip("\n"))
                wanted.discard(licence.split("\n", 1)[0].strip())
    # Debian's copyright files leave the common licences to the system's copy.
    for name in sorted(wanted):
        common = COMMON + name
        if not os.path.isfile(common):
            fail(f"{path} has no licence text for {name}")
        with open(common, encoding="utf-8") as f:
            chosen.append(f"License: {name}\n" + f.read().strip("\n"))
    return "\n\n".join(chosen)


def licencetext(component):
    if not component["text"]:
        return ""
    path, patterns = component["text"][0], component["text"][1:]
    if not os.path.isabs(path):  # from the top of the source tree
        path = os.path.join(component["root"], path)
    if not os.path.isfile(path):
        fail(f"component {component['name']}: no licence file {path}")
    if patterns:
        return selected(path, patterns)
    with open(path, encoding="utf-8") as f:
        return f.read().strip("\n")


def writetext(components, program, out):
    rule = "=" * 78
    ours = [c for c in components if program in c["in"]]
    lines = [
        "Third-party notices",
        "",
        "This program contains, or is linked with, the parts listed below. Each",
        "is followed by its copyright and licence terms.",
        "",
    ]
    lines += [f"- {c['name']}: {c['note']}" for c in ours]
    texts = []
    for c in ours:
        lines += ["", rule, c["name"], rule, ""]
        text = licencetext(c)
        texts.append(text)
        lines.append(text if text else "No licence terms apply: " + c["note"])
    # Debian's files point at the full texts of common licences on a Debian
    # system; the programs for other systems carry those texts themselves.
    if program != "desktop":
        common = sorted(set(re.findall(COMMON + r"([A-Za-z0-9.+-]*[A-Za-z0-9])", "\n".join(texts))))
        for name in common:
            path = COMMON + name
            if not os.path.isfile(path):
                fail(f"no {path}, named in a licence text")
            with open(path, encoding="utf-8") as f:
                lines += ["", rule, f"{path}: the full text of {name}", rule, "",
                          f.read().strip("\n")]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


# A link input in a map: an object file, an archive (with the member taken
# from it in brackets) or a shared library, as GNU ld and wasm-ld name them.
INPUT = re.compile(r"([^\s():*?]+\.(?:o|obj|a|res|so(?:\.[0-9]+)*|js))(?:\(([^()\s]+)\))?")


def linkinputs(mappaths):
    """The file names of the inputs, and archive(member) for each member."""
    found = set()
    for path in mappaths:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                # GNU ld's map: the inputs on LOAD lines, and at the start of
                # a line each archive member it took; a linker's --trace:
                # one input a line.
                whole = not line[:1].isspace() and INPUT.fullmatch(line.strip())
                if not (line.startswith("LOAD ") or re.match(r"[^\s(]+\.a\(", line) or whole):
                    continue
                token = line.split()[1 if line.startswith("LOAD ") else 0]
                for archive, member in INPUT.findall(token):
                    name = os.path.basename(archive)
                    found.add(name)
                    if member:
                        found.add(f"{name}({member})")
    return found


def check(components, program, mappaths):
    inputs = linkinputs(mappaths)
    if not inputs:
        fail(f"no link inputs found in {' '.join(mappaths)}")
    ours = [c for c in components if program in c["in"]]
    # A member of an archive belongs to whatever the archive belongs to.
    def claims(c, i):
        return any(fnmatch.fnmatchcase(i, p) or fnmatch.fnmatchcase(i.split("(", 1)[0], p)
                   for p in c["linked"])

    unclaimed = sorted(i for i in inputs if not any(claims(c, i) for c in ours))
    unused = [c["name"] for c in ours if c["linked"] and not any(claims(c, i) for i in inputs)]
    if unclaimed:
        print(f"notices: the {program} program links {', '.join(unclaimed)}, which no component in "
              "packaging/components.txt claims: add it with its licence", file=sys.stderr)
    if unused:
        print(f"notices: the {program} program links nothing of {', '.join(unused)}: take it out "
              "of the program's list in packaging/components.txt", file=sys.stderr)
    if unclaimed or unused:
        sys.exit(1)


def main(argv):
    if len(argv) < 5 or argv[1] not in ("text", "check") or argv[3] not in PROGRAMS:
        fail(__doc__.strip().split("\n\n")[1])
    components = readcomponents(argv[2])
    if argv[1] == "text":
        writetext(components, argv[3], argv[4])
    else:
        check(components, argv[3], argv[4:])


if __name__ == "__main__":
    main(sys.argv)
