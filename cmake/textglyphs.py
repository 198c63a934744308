#!/usr/bin/env python3
"""The glyphs the overlay needs, from the text tables, at build time.

Reads every string literal of the given sources (app/texts/texts.h and the
tables in app/texts/) but the texts only the page's HTML shows, in the
browser's own fonts (keys starting with "page", "said" or "link", as
app/texts/texts.h sorts them, but the "said" texts Describe's plate draws), adds what the program writes besides (ASCII for
numbers and identifiers, Latin-1 for the pseudo-language's accents, the
symbols of the readout), and writes:

  LATIN   the code points the Latin font (DejaVu Sans) has, one U+XXXX a line,
  CJK     the rest, which the second font (Droid Sans Fallback) must have,
  RANGES  a C++ source with the Dear ImGui glyph ranges of them all
          (uiglyphranges, for both fonts: the second only adds what the
          first lacks).

A code point neither font has fails the build.

usage: textglyphs.py LATIN_FONT CJK_FONT LATIN CJK RANGES SOURCE...
"""

import re
import sys

from fontTools.ttLib import TTFont

# What the program writes besides the tables: ASCII, Latin-1 (the
# pseudo-language's accents), Δ ε μ π (the readout and the energy chart),
# the dashes and the minus sign.
ALWAYS = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | {
    0x394, 0x3B5, 0x3BC, 0x3C0, 0x2013, 0x2014, 0x2212}

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(rb'\\(x[0-9a-fA-F]{1,2}|[0-7]{1,3}|.)')
SIMPLE = {b'n': b'\n', b't': b'\t', b'"': b'"', b'\\': b'\\', b"'": b"'", b'?': b'?'}


def unescape(body):
    """The bytes of a C++ string literal's body, escapes decoded."""
    def one(m):
        e = m.group(1)
        if e[:1] == b'x':
            return bytes([int(e[1:], 16)])
        if e[:1].isdigit():
            return bytes([int(e, 8)])
        return SIMPLE.get(e, e)
    return ESCAPE.sub(one, body)


# A table's entry for a text only the page's HTML shows: {Text::pagescene, "..." "..."}.
# What Describe says (said of where, near, the orbit, the time, the views,
# the goal) is drawn too, on its plate in the picture.
PAGEONLY = re.compile(r'\{\s*Text::(?:page|link|said(?!where|near|orbit|time|views|noviews|listsep|goal))\w*,\s*(?:"(?:[^"\\\n]|\\.)*"\s*)+\}')


def textpoints(path):
    code = open(path, encoding='utf-8').read()
    # Comments may hold quotes: leave them out.
    code = re.sub(r'//[^\n]*', '', code)
    code = PAGEONLY.sub('', code)
    points = set()
    for m in LITERAL.finditer(code):
        points |= {ord(c) for c in unescape(m.group(1).encode('utf-8')).decode('utf-8')}
    return points


def cmap(path):
    font = TTFont(path, fontNumber=0, lazy=True)
    return set(font.getBestCmap())


def ranges(points):
    out, start, prev = [], None, None
    for p in sorted(points):
        if start is None:
            start = prev = p
        elif p == prev + 1:
            prev = p
        else:
            out.append((start, prev))
            start = prev = p
    if start is not None:
        out.append((start, prev))
    return out


def main(latinfont, cjkfont, latinout, cjkout, rangesout, *sources):
    points = set(ALWAYS)
    for s in sources:
        points |= textpoints(s)
    points -= {ord('\n'), ord('\t')}
    latin, cjk = cmap(latinfont), cmap(cjkfont)
    inlatin = {p for p in points if p in latin}
    incjk = {p for p in points - inlatin if p in cjk}
    lacking = points - inlatin - incjk
    if lacking:
        sys.exit('textglyphs: no font has ' + ', '.join('U+%04X' % p for p in sorted(lacking)))
    for path, chosen in ((latinout, inlatin), (cjkout, incjk)):
        with open(path, 'w') as f:
            f.writelines('U+%04X\n' % p for p in sorted(chosen))
    body = ',\n'.join('    0x%04X, 0x%04X' % r for r in ranges(points))
    with open(rangesout, 'w') as f:
        f.write('// Generated at build time by cmake/textglyphs.py from the text tables.\n'
                '#include <imgui.h>\n\n'
                'extern const ImWchar uiglyphranges[];\n'
                'const ImWchar uiglyphranges[] = {\n%s,\n    0};\n' % body)


if __name__ == '__main__':
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
