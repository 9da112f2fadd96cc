#!/usr/bin/python3
"""Builds the machining fonts: one geometry file per character, in units of the text height.

Text (a simplex sans face) and Roman (a complex serif face) are single-stroke fonts made from
Hershey vector data (hershey-fonts-data). Solid is made of closed outlines from DejaVu Sans
Bold (fonts-dejavu-core), fitted by lines and arcs, with every inner counter held to its outline
by two narrow bridges so that a letter burned out of plate keeps its middle.

Run once from the repository root:  /usr/bin/python3 tools/fonts/make_fonts.py
(needs the Debian packages hershey-fonts-data, python3-fonttools, python3-shapely).
"""

import math
import os
import shutil
import sys

HERSHEY_FOLDER = "/usr/share/hershey-fonts"
HERSHEY_NOTICE = "/usr/share/doc/hershey-fonts-data/copyright"
SOLID_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SOLID_NOTICE = "/usr/share/doc/fonts-dejavu-core/copyright"

# Glyph file names of the punctuation the reader names in words, in the reader's order.
PUNCTUATION_NAMES = {
    ",": "comma", ";": "semicoln", "?": "question", '"': "squotes", ":": "colon",
    ".": "period", "'": "quote", "&": "and", "!": "excl", "+": "plus", "-": "minus",
    "/": "divide", "*": "times", "=": "equal",
}

PRINTABLE = [chr(c) for c in range(33, 127)]

# Solid outlines: largest distance between a fitted line or arc and the true outline, in units
# of the text height (0.1 drawing unit at a height of 50).
CHORDAL_DEVIATION = 0.002
FLATTENING = 0.0002        # outline to polygon, well inside the deviation
FIT_TOLERANCE = CHORDAL_DEVIATION - 2 * FLATTENING
BRIDGE_WIDTH = 0.06        # plate left standing across a stroke to hold a counter
BRIDGE_OVERRUN = 0.01      # how far a bridge reaches past the stroke it crosses
CORNER_DEGREES = 12        # a turn sharper than this between polygon edges is kept as a corner

# Single-stroke fonts: the least width of a letter or digit, in units of the text height.
NARROWEST_LETTER = 0.25


def GlyphName(character):
    if character in PUNCTUATION_NAMES:
        return PUNCTUATION_NAMES[character]
    if "a" <= character <= "z":
        return "L" + character
    return character


def Number(value):
    text = "%.10f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def LineRecord(x1, y1, x2, y2):
    return "LINE     %s, %s, 0, %s, %s, 0, 0 , 0 , 1 , 0\r\n" % tuple(Number(v) for v in (x1, y1, x2, y2))


def ArcRecord(cx, cy, r, start, end):
    return "ARC      %s, %s, 0, %s, %s, %s, 1 , 0 , 0 , 1 , 0\r\n" % tuple(
        Number(v) for v in (cx, cy, r, start, end))


def WriteGlyph(folder, character, records):
    path = os.path.join(folder, GlyphName(character) + ".nvx")
    with open(path, "w", newline="") as out:
        out.writelines(records)


# ---------------------------------------------------------------- single-stroke fonts

def ReadHershey(path):
    """The glyphs of a .jhf file in order: (left, right, strokes), strokes lists of (x, y)."""
    lines = open(path, "rb").read().decode("latin-1").splitlines()
    glyphs = []
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip():
            continue
        count = int(line[5:8])
        data = line[8:]
        while len(data) < 2 * count and i < len(lines):  # long glyphs continue on the next line
            data += lines[i]
            i += 1
        pairs = [(ord(data[k]) - ord("R"), ord(data[k + 1]) - ord("R")) for k in range(0, 2 * count, 2)]
        strokes, stroke = [], []
        for k, pair in enumerate(pairs[1:]):
            if data[2 + 2 * k:4 + 2 * k] == " R":  # pen up
                if stroke:
                    strokes.append(stroke)
                stroke = []
            else:
                stroke.append(pair)
        if stroke:
            strokes.append(stroke)
        glyphs.append((pairs[0][0], pairs[0][1], strokes))
    return glyphs


def MakeStrokeFont(source, folder):
    glyphs = ReadHershey(source)
    # The capital H fixes the scale: its top is 1 high and its foot the baseline.
    h_points = [p for s in glyphs[ord("H") - 32][2] for p in s]
    top = min(y for _, y in h_points)
    baseline = max(y for _, y in h_points)
    unit = float(baseline - top)
    for character in PRINTABLE:
        left, _, strokes = glyphs[ord(character) - 32]
        # The glyph keeps its own left bearing; the reader's spacing stands in for the right one,
        # as the pen moves on by the widest x reached. A letter or digit of a single upright
        # stroke is moved right to keep a sane width.
        ink = (max(x for s in strokes for x, _ in s) - left) / unit
        if character.isalnum() and ink < NARROWEST_LETTER:
            left -= (NARROWEST_LETTER - ink) * unit
        records = []
        for stroke in strokes:
            for (x1, y1), (x2, y2) in zip(stroke, stroke[1:]):
                if (x1, y1) == (x2, y2):
                    continue
                records.append(LineRecord((x1 - left) / unit, (baseline - y1) / unit,
                                          (x2 - left) / unit, (baseline - y2) / unit))
        WriteGlyph(folder, character, records)


# ---------------------------------------------------------------- solid outlines

def QuadPoints(p0, c, p1):
    """Points along a quadratic curve, close enough that the chords stay within FLATTENING."""
    # The chord error of n equal steps is |p0 - 2c + p1| / (4 n^2) at most.
    bend = math.hypot(p0[0] - 2 * c[0] + p1[0], p0[1] - 2 * c[1] + p1[1])
    n = max(1, int(math.ceil(math.sqrt(bend / (4 * FLATTENING)))))
    out = []
    for k in range(1, n + 1):
        t = k / n
        a, b, d = (1 - t) ** 2, 2 * t * (1 - t), t * t
        out.append((a * p0[0] + b * c[0] + d * p1[0], a * p0[1] + b * c[1] + d * p1[1]))
    return out


def OutlineContours(font, character, scale):
    """The glyph's contours as closed point lists in units of the capital height."""
    from fontTools.pens.recordingPen import DecomposingRecordingPen
    glyph_set = font.getGlyphSet()
    pen = DecomposingRecordingPen(glyph_set)
    glyph_set[font.getBestCmap()[ord(character)]].draw(pen)
    contours, current = [], []

    def Scaled(p):
        return (p[0] * scale, p[1] * scale)

    for operator, points in pen.value:
        if operator == "moveTo":
            current = [Scaled(points[0])]
        elif operator == "lineTo":
            current.append(Scaled(points[0]))
        elif operator == "qCurveTo":
            points = [Scaled(p) for p in points]
            start = current[-1]
            # Between two off-curve points lies an implied on-curve point at their middle.
            for k, control in enumerate(points[:-1]):
                end = points[-1] if k == len(points) - 2 else (
                    (control[0] + points[k + 1][0]) / 2, (control[1] + points[k + 1][1]) / 2)
                current.extend(QuadPoints(start, control, end))
                start = end
        elif operator in ("closePath", "endPath"):
            if len(current) > 2:
                contours.append(current)
            current = []
    return contours


def Filled(contours):
    from shapely.geometry import Polygon
    region = None
    for contour in contours:
        polygon = Polygon(contour).buffer(0)
        region = polygon if region is None else region.symmetric_difference(polygon)
    return region


def Parts(geometry):
    if geometry.is_empty:
        return []
    return list(geometry.geoms) if hasattr(geometry, "geoms") else [geometry]


def ExitHeight(region, x, y_from, upwards):
    """Where a vertical line from inside a counter at (x, y_from) leaves the first stroke it
    crosses; None when it crosses none."""
    from shapely.geometry import LineString
    far = 10.0 if upwards else -10.0
    crossing = region.intersection(LineString([(x, y_from), (x, far)]))
    ends = []
    for part in Parts(crossing):
        ys = [p[1] for p in part.coords]
        ends.append((min(ys), max(ys)))
    if not ends:
        return None
    if upwards:
        return min(ends)[1]
    return max(ends, key=lambda e: e[1])[0]


def Bridged(region):
    """The region with two bridges cut across the stroke round each counter, so that no part
    has a hole left."""
    from shapely.geometry import Polygon, box
    for _ in range(8):
        holes = [Polygon(ring) for part in Parts(region) for ring in part.interiors]
        if not holes:
            return region
        cuts = []
        for hole in holes:
            inside = hole.centroid if hole.contains(hole.centroid) else hole.representative_point()
            x, y = inside.x, inside.y
            half = BRIDGE_WIDTH / 2
            for upwards in (True, False):
                exits = [ExitHeight(region, x + dx, y, upwards) for dx in (-half, 0, half)]
                exits = [e for e in exits if e is not None]
                if not exits:
                    continue
                if upwards:
                    cuts.append(box(x - half, y, x + half, max(exits) + BRIDGE_OVERRUN))
                else:
                    cuts.append(box(x - half, min(exits) - BRIDGE_OVERRUN, x + half, y))
        for cut in cuts:
            region = region.difference(cut)
    raise RuntimeError("counters left unbridged")


def Turn(a, b, c):
    u = (b[0] - a[0], b[1] - a[1])
    v = (c[0] - b[0], c[1] - b[1])
    return math.degrees(abs(math.atan2(u[0] * v[1] - u[1] * v[0], u[0] * v[0] + u[1] * v[1])))


def DistanceToSegment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def Circle(a, b, c):
    d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    if abs(d) < 1e-12:
        return None
    s = lambda p: p[0] * p[0] + p[1] * p[1]
    ux = (s(a) * (b[1] - c[1]) + s(b) * (c[1] - a[1]) + s(c) * (a[1] - b[1])) / d
    uy = (s(a) * (c[0] - b[0]) + s(b) * (a[0] - c[0]) + s(c) * (b[0] - a[0])) / d
    return ux, uy, math.hypot(a[0] - ux, a[1] - uy)


def FitLine(points):
    a, b = points[0], points[-1]
    if all(DistanceToSegment(p, a, b) <= FIT_TOLERANCE for p in points[1:-1]):
        return ("line", a, b)
    return None


def FitArc(points):
    a, m, b = points[0], points[len(points) // 2], points[-1]
    circle = Circle(a, m, b)
    if circle is None:
        return None
    cx, cy, r = circle
    if r > 50:
        return None
    anticlockwise = (m[0] - a[0]) * (b[1] - m[1]) - (m[1] - a[1]) * (b[0] - m[0]) > 0
    start = math.atan2(a[1] - cy, a[0] - cx)
    previous = 0.0
    for p in points[1:]:
        if abs(math.hypot(p[0] - cx, p[1] - cy) - r) > FIT_TOLERANCE:
            return None
        swept = math.atan2(p[1] - cy, p[0] - cx) - start
        swept = swept % (2 * math.pi) if anticlockwise else (-swept) % (2 * math.pi)
        if swept + 1e-9 < previous or swept > 1.5 * math.pi:  # the points must run one way round
            return None
        previous = swept
    # Every chord between neighbouring points must stay near the circle too.
    for p, q in zip(points, points[1:]):
        gap = math.hypot(q[0] - p[0], q[1] - p[1])
        if r - math.sqrt(max(0.0, r * r - gap * gap / 4)) > FIT_TOLERANCE:
            return None
    return ("arc", a, b, (cx, cy, r, anticlockwise))


def FitRun(points):
    """Lines and arcs through a run of points between two corners, each as long as it can be."""
    pieces = []
    i = 0
    while i < len(points) - 1:
        best = ("line", points[i], points[i + 1])
        best_end = i + 1
        failures = 0
        for j in range(i + 2, len(points)):
            piece = FitLine(points[i:j + 1]) or FitArc(points[i:j + 1])
            if piece:
                best, best_end, failures = piece, j, 0
            else:
                failures += 1
                if failures > 4:
                    break
        pieces.append(best)
        i = best_end
    return pieces


def LoopRecords(ring):
    points = list(ring.coords)[:-1]
    # Start at the rightmost point, and keep it as a corner: the reader measures a glyph's
    # width from element end points.
    first = max(range(len(points)), key=lambda k: (points[k][0], points[k][1]))
    points = points[first:] + points[:first]
    n = len(points)
    corners = [0] + [k for k in range(1, n) if Turn(points[k - 1], points[k], points[(k + 1) % n]) > CORNER_DEGREES]
    corners.append(n)
    closed = points + [points[0]]
    records = []
    for a, b in zip(corners, corners[1:]):
        for piece in FitRun(closed[a:b + 1]):
            if piece[0] == "line":
                records.append(LineRecord(piece[1][0], piece[1][1], piece[2][0], piece[2][1]))
                continue
            _, p, q, (cx, cy, r, anticlockwise) = piece
            angle_p = math.degrees(math.atan2(p[1] - cy, p[0] - cx))
            angle_q = math.degrees(math.atan2(q[1] - cy, q[0] - cx))
            start, end = (angle_p, angle_q) if anticlockwise else (angle_q, angle_p)
            if end < start:
                end += 360
            records.append(ArcRecord(cx, cy, r, start, end))
    return records


def MakeSolidFont(folder):
    from fontTools.ttLib import TTFont
    from shapely.geometry.polygon import orient
    font = TTFont(SOLID_SOURCE)
    h_contours = OutlineContours(font, "H", 1.0)
    scale = 1.0 / max(y for c in h_contours for _, y in c)
    for character in PRINTABLE:
        # The outline keeps the font's own left bearing, as the single-stroke fonts do.
        region = Bridged(Filled(OutlineContours(font, character, scale)))
        records = []
        for part in Parts(region):
            if part.area < 1e-6:  # a sliver left by a bridge is no letter
                continue
            records.extend(LoopRecords(orient(part).exterior))
        WriteGlyph(folder, character, records)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "resources/fonts"
    targets = {
        "Text": lambda f: MakeStrokeFont(os.path.join(HERSHEY_FOLDER, "futural.jhf"), f),
        "Roman": lambda f: MakeStrokeFont(os.path.join(HERSHEY_FOLDER, "timesr.jhf"), f),
        "Solid": MakeSolidFont,
    }
    notices = {"Text": HERSHEY_NOTICE, "Roman": HERSHEY_NOTICE, "Solid": SOLID_NOTICE}
    for name, make in targets.items():
        folder = os.path.join(root, name)
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        os.makedirs(folder)
        make(folder)
        shutil.copyfile(notices[name], os.path.join(folder, "NOTICE"))
        print(name, len(os.listdir(folder)) - 1, "glyphs")


if __name__ == "__main__":
    main()
