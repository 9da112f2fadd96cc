#!/usr/bin/python3
"""Checks a burnt toolpath against the part outlines as an independent reader sees them.

    check_burn_offsets.py NVX_CLI DXF KERF [SIDE]

Burns DXF with `nvx-cli burn --kerf KERF --side SIDE` (left unless given; no lead-ins) and reads the drawing with
ezdxf, flattening every outline within 0.0005. Every cut move (between "Start_C" and "End_C") must
then keep at least half the kerf from every outline, its middle must lie at half the kerf from the
nearest outline, and no point of it may lie in the material (inside an odd number of outlines, as a
ray from it counts crossings). Exits 77 (skipped) when shapely or ezdxf is missing.
"""

import math
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf
    from ezdxf import disassemble, path as ezpath
    from shapely.geometry import LineString, Point
    from shapely.ops import unary_union
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

FLATTENING = 0.0005
TOLERANCE = 0.003
SAMPLES = 8


def outlines(dxf_path):
    doc = ezdxf.readfile(dxf_path)
    lines = []
    for entity in disassemble.recursive_decompose(doc.modelspace()):
        if entity.dxftype() not in ("LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE", "ELLIPSE", "SPLINE"):
            continue
        try:
            p = ezpath.make_path(entity)
        except (TypeError, ValueError):
            continue
        vertices = [(v.x, v.y) for v in p.flattening(FLATTENING)]
        if len(vertices) >= 2:
            lines.append(LineString(vertices))
    return unary_union(lines)


def records(toolpath):
    with open(toolpath, "rb") as f:
        text = f.read().decode("latin-1").split("\r\n")
    for i in range(0, len(text) - 1, 2):
        yield int(float(text[i] or 0)), text[i + 1]


def cut_moves(toolpath):
    """Each cut move as a list of points along it."""
    position = (0.0, 0.0)
    cutting = False
    for code, values in records(toolpath):
        v = values.split()
        if code == 13:
            cutting = values == "Start_C"
        elif code in (0, 1):
            end = (float(v[1]), float(v[2]))
            if cutting and code == 1:
                yield [(position[0] + (end[0] - position[0]) * k / SAMPLES,
                        position[1] + (end[1] - position[1]) * k / SAMPLES) for k in range(SAMPLES + 1)]
            position = end
        elif code in (2, 3):
            end = (float(v[2]), float(v[3]))
            centre = (float(v[4]), float(v[5]))
            if cutting:
                radius = math.hypot(end[0] - centre[0], end[1] - centre[1])
                a1 = math.atan2(position[1] - centre[1], position[0] - centre[0])
                a2 = math.atan2(end[1] - centre[1], end[0] - centre[0])
                sweep = a2 - a1
                if code == 3:
                    while sweep <= 1e-12:
                        sweep += 2 * math.pi
                else:
                    while sweep >= -1e-12:
                        sweep -= 2 * math.pi
                yield [(centre[0] + radius * math.cos(a1 + sweep * k / SAMPLES),
                        centre[1] + radius * math.sin(a1 + sweep * k / SAMPLES)) for k in range(SAMPLES + 1)]
            position = end


def in_material(outline, point, far):
    # A ray at an odd angle, so that it passes through no vertex by chance.
    ray = LineString([point, (point[0] + far, point[1] + far * 0.3713)])
    crossing = ray.intersection(outline)
    if crossing.is_empty:
        return False
    count = len(getattr(crossing, "geoms", [crossing]))
    return count % 2 == 1


def main():
    with tempfile.TemporaryDirectory() as work:
        check(work)


def check(work):
    cli, dxf, kerf = sys.argv[1], sys.argv[2], float(sys.argv[3])
    side = sys.argv[4] if len(sys.argv) > 4 else "left"
    toolpath = os.path.join(work, os.path.basename(dxf) + ".cnk")
    run = subprocess.run([cli, "burn", dxf, "-o", toolpath, "--kerf", str(kerf), "--side", side, "--blocks",
                          "--max-chains", "8192"], capture_output=True, text=True)
    # 3: written, with what could not be cut as drawn listed (open strokes beside the outlines).
    if run.returncode not in (0, 3):
        print(run.stdout, run.stderr)
        sys.exit(1)
    outline = outlines(dxf)
    minx, miny, maxx, maxy = outline.bounds
    far = 10 * (maxx - minx + maxy - miny + 1)
    half = kerf / 2
    moves = 0
    faults = []
    for points in cut_moves(toolpath):
        moves += 1
        middle = points[SAMPLES // 2]
        d = outline.distance(Point(middle))
        if abs(d - half) > TOLERANCE:
            faults.append(f"move {moves}: middle {middle} lies {d:.6f} from the outline, not {half}")
        for p in points:
            d = outline.distance(Point(p))
            if d < half - TOLERANCE:
                faults.append(f"move {moves}: {p} lies {d:.6f} from the outline, inside half the kerf")
            if in_material(outline, p, far):
                faults.append(f"move {moves}: {p} lies in the material")
    if moves == 0:
        faults.append("no cut moves")
    for fault in faults[:20]:
        print(fault)
    print(f"{dxf}: {moves} cut moves, {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
