"""The screen matrix's judgement, shared by the window tests: what of a
record of what the program drew where (app/display/layoutrecord.h, the
same on the desktop and the page) lies under a panel. The screens, themes,
languages and states it is tried on are in test_screen_matrix.py and
tests/web/screenmatrix.mjs (the page's twin of this file)."""

import math

# How far a thing may reach under a panel's edge, in the window's
# coordinates: the panels' and labels' edges are rounded to whole pixels.
TOLERANCE = 2.0


def inner(rect, by=TOLERANCE):
    x0, y0, x1, y1 = rect
    return x0 + by, y0 + by, x1 - by, y1 - by


def inside(point, rect):
    x0, y0, x1, y1 = rect
    return x0 <= point[0] <= x1 and y0 <= point[1] <= y1


def overlaps(a, b):
    return min(a[2], b[2]) > max(a[0], b[0]) and min(a[3], b[3]) > max(a[1], b[1])


def under(disc, rect):
    """Whether a body's disc (x, y, radius) reaches into rect."""
    x, y, r = disc
    x0, y0, x1, y1 = rect
    dx = max(x0 - x, 0.0, x - x1)
    dy = max(y0 - y, 0.0, y - y1)
    return math.hypot(dx, dy) < r


def problems(record):
    """What of the record lies under a panel, or does not fit: one line
    each, empty when all is in sight."""
    found = []
    for panel in record["panels"]:
        name, rect = panel["name"], inner(panel["rect"])
        for body in record["bodies"]:
            disc = body["at"]
            if under(disc, rect):
                found.append(f"the {body['name']} at ({disc[0]:.0f}, {disc[1]:.0f}) under the {name}")
        orbit = [p for p in record["orbit"] if inside(p, rect)]
        if orbit:
            found.append(f"{len(orbit)} of {len(record['orbit'])} orbit points under the {name}")
        for end, p in zip(("tail", "tip"), record["arrow"]):
            if inside(p, rect):
                found.append(f"the kick arrow's {end} under the {name}")
        goals = [p for p in record["goals"] if inside(p, rect)]
        if goals:
            found.append(f"{len(goals)} of {len(record['goals'])} goal circle points under the {name}")
        for label in record["labels"]:
            if overlaps(label["rect"], rect):
                found.append(f"the {label['name']} label under the {name}")
    if record.get("misfits"):
        found.append("texts that do not fit: " + " | ".join(record["misfits"]))
    return found


def focusinview(record, width, height):
    """Whether the control with the keyboard's focus lies wholly in the
    window."""
    focus = record.get("focus")
    if not focus:
        return False
    x0, y0, x1, y1 = focus["rect"]
    return x0 >= -1 and y0 >= -1 and x1 <= width + 1 and y1 <= height + 1


# A panel less high than this is folded to its title bar.
FOLDED = 60


def colour255(c):
    return tuple(round(v * 255) for v in c)


def near(a, b, tol=8):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def panelpixels(record, name, pixel, colour, width, height, folded=None):
    """The record against the picture: inside the named panel, a few
    pixels near its left edge (inside its padding) have the panel's colour,
    and just outside its left and right edges (where that is neither off
    the window nor under another panel or label) they do not. `pixel(x,
    y)` gives the picture's (r, g, b) at the record's coordinates. A panel
    folded to its title bar (less than FOLDED high) has the colour `folded`
    instead. Returns what disagrees."""
    rects = [p["rect"] for p in record["panels"] if p["name"] == name]
    if not rects:
        return [f"no {name} in the record"]
    x0, y0, x1, y1 = rects[0]
    if y1 - y0 < FOLDED and folded is not None:
        colour = folded
    wrong = []
    ins = [(x0 + 4, y0 + (y1 - y0) * f) for f in (0.3, 0.5, 0.7)]
    for x, y in ins:
        got = pixel(int(x), int(y))
        if not near(got, colour):
            wrong.append(f"inside the {name} at ({x:.0f}, {y:.0f}): {got}, not the panel's {colour}")
    others = [p["rect"] for p in record["panels"] if p["rect"] != rects[0]] + [
        lab["rect"] for lab in record["labels"]]
    outs = [(x0 - 5, y0 + (y1 - y0) * f) for f in (0.3, 0.5, 0.7)] + [
        (x1 + 5, y0 + (y1 - y0) * f) for f in (0.3, 0.5, 0.7)]
    seen = 0
    for x, y in outs:
        if not (0 <= x < width and 0 <= y < height) or any(inside((x, y), inner(r, -3)) for r in others):
            continue
        seen += 1
        got = pixel(int(x), int(y))
        if near(got, colour, 3):
            wrong.append(f"outside the {name} at ({x:.0f}, {y:.0f}): the panel's colour {got}")
    return wrong
