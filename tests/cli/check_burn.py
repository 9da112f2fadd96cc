#!/usr/bin/python3
"""Burns a drawing with nvx-cli and proves, from the drawing as ezdxf reads it, that the toolpath never
cuts into a part.

    check_burn.py NVX_CLI DRAWING [--kerf K] [--entry R] [--exit R] [--clearance C] [--side left|right]
                  [--expect-status N] [--expect-warning KIND[=COUNT]]... [--expect-skipped KIND]...
                  [--close-gaps G] [-- EXTRA_BURN_ARGS...]
    check_burn.py --self-test

Runs `NVX_CLI burn DRAWING -o TMP.cnk --blocks --kerf K --entry R --exit R --clearance C --side SIDE
[EXTRA]` in a temporary folder and checks:
  1. material: the closed rings of every shown, continuous curve; a point is material when it lies
     inside an odd number of them (a piece inside a hole is material again);
  2. every move but the rapids, and every pierce point, lies outside the material and at least half the
     kerf from it;
  3. every outline and hole is cut exactly once, half the kerf off it on the scrap side, or else is named
     by a warning of the report, and the exit status is then 3;
  4. whatever lies inside an outline or hole is cut before it;
  5. the exit status, warnings and skipped elements are the expected ones.
Curves on layers that are off or frozen, and curves of a broken linetype (CENTER, DASHED, ...), are
construction geometry, not material. Ends closer than G (0.001 unless told) are joined into rings.

Exits 0 when the toolpath is right, 1 with its faults listed, 77 (skipped) without Debian's
python3-shapely or python3-ezdxf, or when ezdxf cannot read the drawing.
"""

import argparse
import bisect
import json
import math
import os
import subprocess
import sys
import tempfile
import warnings
from collections import Counter, defaultdict

try:
    import ezdxf
    from ezdxf import path as ezpath, recover
    from shapely.geometry import LineString, Point, Polygon, box
    from shapely.geometry.polygon import orient
    from shapely.ops import nearest_points, polygonize, unary_union
    from shapely.prepared import prep
    from shapely.strtree import STRtree
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

warnings.filterwarnings("ignore", message=".*STRtree will be changed.*")

# Curves are flattened within this (mm); the drawn rings and the toolpath's arcs are both chords of
# their true curves, each off by at most this much.
FLATTENING = 0.0005
BEZIER_SEGMENTS = 16
# Slack on every clearance: the two flattenings above (0.001 together), the program's own arithmetic on
# values it prints to 12 or more digits, and its offset of flattened splines and ellipses (0.001 and
# less) leave no more than 0.003 between a right cut and exactly half the kerf.
CLEARANCE_SLACK = 0.003
# A point half the kerf off an outline lies on the cut when this close to a move: the slack above plus
# the normal of a chord of a flattened curve, which is off its true direction by less than a degree.
ON_CUT = 0.01
# End points closer than this are one point: what a drawing writes as "the same point" after rounding
# to 6 decimals or after a transformation; wider gaps are the program's to close and name.
JOIN_ENDS = 0.001
# Samples along each ring: evenly spread, plus the middle of each edge (for edges shorter than a
# sample's spacing) no closer along the ring than MID_EDGE_SPACING to the last middle taken.
RING_SAMPLES = 32
MID_EDGE_SPACING = 0.5
# A move cuts along an outline where, over ALONG_STEP before or after its point nearest to a sample, it
# runs within ALONG_ANGLE degrees of the outline: the step turns a cut of radius 0.05 by 11 degrees, a
# chord of a flattened arc is off by less, and a lead that crosses the cut is far off.
ALONG_STEP = 0.01
ALONG_ANGLE = 30
MAX_FAULT_LINES = 20

CURVES = ("LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE", "ELLIPSE", "SPLINE")
BLOCKS = ("INSERT", "DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION", "LEADER", "MLEADER",
          "MULTILEADER", "MLINE")


# ----------------------------------------------------------------------------------------------------
# The drawing as ezdxf reads it

class Unreadable(Exception):
    """ezdxf cannot read the drawing as it stands."""


def read_drawing(path):
    """The drawing; one that breaks the file structure is read again the forgiving way, unless values in
    it had to be guessed (a decimal comma is read as a cut-off number)."""
    try:
        return ezdxf.readfile(path)
    except ezdxf.DXFStructureError as first:
        try:
            doc, auditor = recover.readfile(path)
        except ezdxf.DXFStructureError:
            raise Unreadable(str(first))
        if auditor.has_errors:
            raise Unreadable(f"{len(auditor.errors)} errors, {auditor.errors[0].message}")
        return doc


def layer_shown(doc, name):
    """False for a layer that is off or frozen."""
    layer = doc.layers.get(name) if doc.layers.has_entry(name) else None
    return layer is None or not (layer.is_off() or layer.is_frozen())


def is_continuous(doc, name):
    """True for CONTINUOUS, for a linetype the drawing does not define, and for one without gaps."""
    if name.upper() in ("CONTINUOUS", "", "BYLAYER", "BYBLOCK") or not doc.linetypes.has_entry(name):
        return True
    linetype = doc.linetypes.get(name)
    pattern = getattr(linetype, "pattern_tags", None)
    tags = getattr(pattern, "tags", None) or []
    return not any(tag.code == 49 and tag.value < 0 for tag in tags)


def layer_linetype(doc, name):
    return doc.layers.get(name).dxf.get("linetype", "CONTINUOUS") if doc.layers.has_entry(name) else "CONTINUOUS"


def drawn_curves(doc, entities, parent_layer=None, parent_linetype=None):
    """Yields (entity, shown, continuous) for every curve, blocks opened; a block's entities on layer 0
    take the layer of their INSERT, those of linetype BYBLOCK its linetype, and none of a block on a
    frozen layer is shown."""
    for entity in entities:
        layer = entity.dxf.get("layer", "0")
        if layer == "0" and parent_layer is not None:
            layer = parent_layer
        linetype = entity.dxf.get("linetype", "BYLAYER")
        if linetype.upper() == "BYBLOCK":
            linetype = parent_linetype or "CONTINUOUS"
        if linetype.upper() == "BYLAYER":
            linetype = layer_linetype(doc, layer)
        kind = entity.dxftype()
        if kind in BLOCKS:
            if doc.layers.has_entry(layer) and doc.layers.get(layer).is_frozen():
                yield from ((e, False, True) for e, _, _ in drawn_curves(doc, block_parts(entity)))
                continue
            yield from drawn_curves(doc, block_parts(entity), layer, linetype)
        elif kind in CURVES:
            yield entity, layer_shown(doc, layer), is_continuous(doc, linetype)


def block_parts(entity):
    """The entities a block reference or dimension is drawn with (none when it cannot be opened)."""
    try:
        if entity.dxftype() == "INSERT" and entity.mcount > 1:
            return list(entity.multi_insert())
        return list(entity.virtual_entities())
    except Exception:  # a block that cannot be opened draws nothing
        return []


def flatten(entity):
    """The entity as lists of (x, y) within FLATTENING. 2D polylines go line by line and arc by arc: a
    path holds their arcs as single Bézier curves, 0.027% of the radius off the arc; circles, arcs and
    ellipses go as 16 Bézier curves, which keeps them within 0.00005 up to a radius of 1000."""
    pieces = [entity]
    if entity.dxftype() == "LWPOLYLINE" or (entity.dxftype() == "POLYLINE" and entity.is_2d_polyline):
        try:
            pieces = [p for p in entity.virtual_entities() if p.dxftype() in ("LINE", "ARC")]
        except Exception:  # a polyline that cannot be taken apart goes as one path
            pass
    lines = []
    for piece in pieces:
        try:
            vertices = [(v.x, v.y) for v in ezpath.make_path(piece, segments=BEZIER_SEGMENTS).flattening(FLATTENING)]
        except (TypeError, ValueError, ZeroDivisionError):
            continue
        if len(vertices) >= 2:
            lines.append(vertices)
    return lines


def drawing_lines(doc):
    """The material curves of the drawing as lists of points, and how many curves were left out as
    hidden or as construction geometry."""
    lines, left_out = [], Counter()
    for entity, shown, continuous in drawn_curves(doc, doc.modelspace()):
        if not shown:
            left_out["hidden"] += 1
        elif not continuous:
            left_out["construction"] += 1
        else:
            lines += flatten(entity)
    return lines, left_out


# ----------------------------------------------------------------------------------------------------
# Material

def join_ends(lines, reach):
    """The lines with each end moved onto the first end met within reach of it."""
    cells, kept = defaultdict(list), []

    def snapped(p):
        cx, cy = int(math.floor(p[0] / reach)), int(math.floor(p[1] / reach))
        for i in (cx - 1, cx, cx + 1):
            for j in (cy - 1, cy, cy + 1):
                for q in cells[(i, j)]:
                    if math.hypot(p[0] - q[0], p[1] - q[1]) <= reach:
                        return q
        cells[(cx, cy)].append(p)
        return p

    for points in lines:
        points = list(points)
        points[0], points[-1] = snapped(points[0]), snapped(points[-1])
        if len(points) > 2 or points[0] != points[-1]:
            kept.append(points)
    return kept


def candidates(tree, geometry):
    """Indices of the tree's geometries whose boxes meet the geometry's box."""
    if tree is None:
        return []
    if hasattr(tree, "query_items"):
        return list(tree.query_items(geometry))
    return list(tree.query(geometry))


def material_region(lines, reach=JOIN_ENDS):
    """The material: the faces the lines close, each kept when inside an odd number of face outlines."""
    noded = unary_union([LineString(p) for p in join_ends(lines, reach)])
    faces = [f for f in polygonize(noded) if f.area > 0]
    shells = [Polygon(f.exterior) for f in faces]
    tree = STRtree(shells) if shells else None
    kept = []
    for face in faces:
        inside = face.representative_point()
        depth = sum(1 for i in candidates(tree, inside) if shells[i].contains(inside))
        if depth % 2 == 1:
            kept.append(face)
    return unary_union(kept)


class Ring:
    """One outline or hole of the material, its points running with the material on their left."""

    def __init__(self, index, coords, hole):
        self.index, self.coords, self.hole = index, coords, hole
        self.line = LineString(coords)
        self.shell = Polygon(coords)

    def __str__(self):
        minx, miny, maxx, maxy = self.line.bounds
        what = "hole" if self.hole else "outline"
        return f"{what} {maxx - minx:.4g}x{maxy - miny:.4g} at ({(minx + maxx) / 2:.4g}, {(miny + maxy) / 2:.4g})"


class Material:
    """The material region, its rings, and spatial indexes over its parts and over its edges."""

    def __init__(self, region):
        parts = [] if region.is_empty else list(getattr(region, "geoms", [region]))
        self.parts = [orient(p, 1.0) for p in parts]
        self.tree = STRtree(self.parts) if self.parts else None
        self.eroded = {}
        self.rings = []
        for part in self.parts:
            self.rings.append(Ring(len(self.rings), list(part.exterior.coords), False))
            for interior in part.interiors:
                self.rings.append(Ring(len(self.rings), list(interior.coords), True))
        self.edges = [LineString([a, b]) for ring in self.rings for a, b in zip(ring.coords, ring.coords[1:])]
        self.edge_tree = STRtree(self.edges) if self.edges else None

    @classmethod
    def from_lines(cls, lines, reach=JOIN_ENDS):
        return cls(material_region(lines, reach))

    def near(self, geometry, reach):
        minx, miny, maxx, maxy = geometry.bounds
        return candidates(self.tree, box(minx - reach, miny - reach, maxx + reach, maxy + reach))

    def edges_near(self, geometry, reach):
        minx, miny, maxx, maxy = geometry.bounds
        return [self.edges[i] for i in candidates(self.edge_tree, box(minx - reach, miny - reach,
                                                                       maxx + reach, maxy + reach))]

    def distance(self, geometry, reach):
        """Distance from the material's edges, or infinity when farther than reach."""
        return min((edge.distance(geometry) for edge in self.edges_near(geometry, reach)), default=math.inf)

    def nearest(self, geometry, reach):
        """The point of the material's edges nearest to the geometry, within reach."""
        edge = min(self.edges_near(geometry, reach), key=lambda e: e.distance(geometry))
        return nearest_points(geometry, edge)

    def enters(self, geometry):
        """True when the geometry goes deeper into the material than the clearance slack."""
        for i in self.near(geometry, 0):
            if i not in self.eroded:
                self.eroded[i] = prep(self.parts[i].buffer(-CLEARANCE_SLACK))
            if self.eroded[i].intersects(geometry):
                return True
        return False


# ----------------------------------------------------------------------------------------------------
# The toolpath

def read_records(data):
    """(code, values) pairs of the toolpath's bytes; the second item is a fault or None."""
    text = data.decode("latin-1")
    fault = None
    if "\n" in text.replace("\r\n", ""):
        fault = "the toolpath has line ends other than CR LF"
    lines = text.replace("\r\n", "\n").split("\n")
    pairs = []
    for i in range(0, len(lines) - 1, 2):
        try:
            pairs.append((int(float(lines[i] or 0)), lines[i + 1]))
        except ValueError:
            return pairs, f"record {i // 2 + 1}: code {lines[i]!r} is no number"
    return pairs, fault


def arc_points(start, end, centre, clockwise):
    """Points along an arc from start to end about centre, within FLATTENING; start on end is a circle."""
    r1 = math.hypot(start[0] - centre[0], start[1] - centre[1])
    r2 = math.hypot(end[0] - centre[0], end[1] - centre[1])
    a1 = math.atan2(start[1] - centre[1], start[0] - centre[0])
    sweep = math.atan2(end[1] - centre[1], end[0] - centre[0]) - a1
    if clockwise:
        while sweep >= -1e-9:
            sweep -= 2 * math.pi
        while sweep < -2 * math.pi - 1e-9:
            sweep += 2 * math.pi
    else:
        while sweep <= 1e-9:
            sweep += 2 * math.pi
        while sweep > 2 * math.pi + 1e-9:
            sweep -= 2 * math.pi
    radius = max(r1, r2)
    step = 2 * math.acos(1 - FLATTENING / radius) if radius > FLATTENING else math.pi / 2
    n = max(2, int(math.ceil(abs(sweep) / step)))
    points = [start]
    for k in range(1, n):
        r = r1 + (r2 - r1) * k / n
        a = a1 + sweep * k / n
        points.append((centre[0] + r * math.cos(a), centre[1] + r * math.sin(a)))
    points.append(end)
    return points


class Chain:
    """What the file writes from one pierce to the next: the pierce point and the moves, each with its
    phase (lead-in before Start_C, cut, lead-out once back at the start of the cut)."""

    def __init__(self, pierce):
        self.pierce = pierce
        self.moves = []
        self.started = None
        self.phase = "lead-in"
        self.index = 0

    def add(self, points):
        if len(points) >= 2 and any(p != points[0] for p in points[1:]):
            self.moves.append((self.phase, LineString(points)))
        end = points[-1]
        if self.phase == "cut" and self.started and math.hypot(end[0] - self.started[0],
                                                              end[1] - self.started[1]) < 1e-6:
            self.phase = "lead-out"


def read_chains(records):
    """The chains of the toolpath, and faults of its records (arcs whose ends are not on one circle)."""
    chains, faults = [], []
    position = (0.0, 0.0)

    def current():
        if not chains:  # moves before any rapid start from the origin
            chains.append(Chain(position))
        return chains[-1]

    for number, (code, values) in enumerate(records, 1):
        v = values.split()
        try:
            if code == 0:
                position = (float(v[1]), float(v[2]))
                chains.append(Chain(position))
            elif code == 13:
                chain = current()
                if values.strip() == "Start_C":
                    chain.phase, chain.started = "cut", position
                elif values.strip() == "End_C":
                    chain.phase = "after End_C"
            elif code == 1:
                end = (float(v[1]), float(v[2]))
                current().add([position, end])
                position = end
            elif code in (2, 3):
                end, centre = (float(v[2]), float(v[3])), (float(v[4]), float(v[5]))
                r1 = math.hypot(position[0] - centre[0], position[1] - centre[1])
                r2 = math.hypot(end[0] - centre[0], end[1] - centre[1])
                if abs(r1 - r2) > ON_CUT:
                    faults.append(("bad arc", f"record {number}: arc ends {r1:.4f} and {r2:.4f} from its centre"))
                current().add(arc_points(position, end, centre, code == 2))
                position = end
        except (IndexError, ValueError):
            faults.append(("bad record", f"record {number}: code {code} with values {values!r}"))
    chains = [c for c in chains if c.moves or c.started]
    for i, c in enumerate(chains, 1):
        c.index = i
    return chains, faults


# ----------------------------------------------------------------------------------------------------
# The checks

def check_clearance(material, chains, half):
    """Every pierce point and move outside the material and at least half the kerf (less the slack) off
    it; one fault for each phase of a chain that fails, where it fails first or worst."""
    faults = []
    for chain in chains:
        items = [("pierce", Point(chain.pierce))] if chain.moves else []
        found = {}
        for phase, where in items + chain.moves:
            fault = clearance_fault(material, where, half)
            if fault is None:
                continue
            kind, d, p = fault
            key = (phase, kind)
            n = found[key][3] + 1 if key in found else 1
            if key not in found or d < found[key][1]:
                found[key] = (kind, d, p, n)
            else:
                found[key] = found[key][:3] + (n,)
        for (phase, _), (kind, d, p, n) in found.items():
            moves = f" ({n} moves)" if n > 1 else ""
            if kind == "into material":
                text = f"chain {chain.index}: {phase} enters the material at ({p.x:.3f}, {p.y:.3f}){moves}"
            else:
                text = (f"chain {chain.index}: {phase} passes {d:.4f} from the material at ({p.x:.3f}, {p.y:.3f}), "
                        f"under {half:g}{moves}")
            faults.append((f"{phase} {kind}", text))
    return faults


def clearance_fault(material, where, half):
    """("into material" or "too close", distance, point) for a move or point that fails, else None."""
    if material.enters(where):
        inside = where.intersection(unary_union([material.parts[i] for i in material.near(where, 0)]))
        return "into material", 0.0, (inside if not inside.is_empty else where).representative_point()
    least = half - CLEARANCE_SLACK
    if least <= 0:
        return None
    d = material.distance(where, least)
    if d >= least:
        return None
    return "too close", d, material.nearest(where, least)[0]


def ring_samples(ring):
    """(x, y, tx, ty): points along the ring with the unit direction of their edge."""
    coords = ring.coords
    edges = []
    for a, b in zip(coords, coords[1:]):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        if length > 0:
            edges.append((a, b, length))
    if not edges:
        return []
    starts, total = [], 0.0
    for _, _, length in edges:
        starts.append(total)
        total += length

    def at(s, edge):
        a, b, length = edges[edge]
        t = (s - starts[edge]) / length
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
                (b[0] - a[0]) / length, (b[1] - a[1]) / length)

    samples = []
    for k in range(RING_SAMPLES):
        s = total * k / RING_SAMPLES
        samples.append(at(s, max(0, bisect.bisect_right(starts, s) - 1)))
    last = -math.inf
    for edge, (_, _, length) in enumerate(edges):
        middle = starts[edge] + length / 2
        if length >= MID_EDGE_SPACING or middle - last >= MID_EDGE_SPACING:
            samples.append(at(middle, edge))
            last = middle
    return samples


def ring_cover(material, ring, half, moves):
    """For each sample of the ring that has room for the kerf: the sample moved half the kerf to the
    scrap side, the chains whose cuts run along it there, and those whose leads do; samples without
    room are left out."""
    cover = []
    for x, y, tx, ty in ring_samples(ring):
        moved = Point(x + half * ty, y - half * tx)
        if material.enters(moved) or (half > CLEARANCE_SLACK and
                                      material.distance(moved, half) < half - CLEARANCE_SLACK):
            continue
        cover.append((moved,) + moves.chains_along(moved, (tx, ty), ON_CUT))
    return cover


class Moves:
    """Every move of the toolpath in pieces of at most 32 chords (an arc is flattened into thousands),
    with a spatial index, the chain of each and whether it is a lead."""

    def __init__(self, chains):
        self.moves, self.owner, self.lead = [], [], []
        for chain in chains:
            for phase, move in chain.moves:
                coords = list(move.coords)
                for start in range(0, len(coords) - 1, 32):
                    self.moves.append(LineString(coords[start:start + 33]))
                    self.owner.append(chain.index)
                    self.lead.append(phase in ("lead-in", "lead-out"))
        self.tree = STRtree(self.moves) if self.moves else None

    def chains_along(self, point, direction, reach):
        """The chains with a cut move, and those with a lead, that pass within reach of the point running
        along the direction (a lead that only crosses there runs along nothing)."""
        cuts, leads = set(), set()
        around = box(point.x - reach, point.y - reach, point.x + reach, point.y + reach)
        for i in candidates(self.tree, around):
            if self.moves[i].distance(point) <= reach and runs_along(self.moves[i], point, direction):
                (leads if self.lead[i] else cuts).add(self.owner[i])
        return cuts, leads - cuts


def runs_along(move, point, direction):
    """True when the move, just before or just after its point nearest to the given one, runs within
    ALONG_ANGLE of the direction (either way)."""
    s = move.project(point)
    here = move.interpolate(s)
    for there in (move.interpolate(max(0.0, s - ALONG_STEP)), move.interpolate(min(move.length, s + ALONG_STEP))):
        dx, dy = there.x - here.x, there.y - here.y
        length = math.hypot(dx, dy)
        if length > 1e-9 and abs(dx * direction[1] - dy * direction[0]) <= length * math.sin(math.radians(ALONG_ANGLE)):
            return True
    return False


def named_by(ring, warnings_list, kerf):
    """The warnings whose position lies within reach of the ring."""
    reach = max(2 * kerf, 1.0)
    named = []
    for w in warnings_list:
        try:
            p = Point(float(w["x"]), float(w["y"]))
        except (KeyError, TypeError, ValueError):
            continue
        if ring.line.distance(p) <= reach:
            named.append(w)
    return named


def check_rings(material, chains, kerf, warnings_list, status):
    """Each ring cut once on its scrap side, or named by a warning (and the status then 3). Returns the
    faults and the chain that cuts each ring (None when uncut)."""
    half = kerf / 2
    moves = Moves(chains)
    faults, cutter, uncut_named = [], {}, []
    for ring in material.rings:
        cover = ring_cover(material, ring, half, moves)
        used = Counter(c for _, cuts, _ in cover for c in cuts)
        twice = [cuts for _, cuts, _ in cover if len(cuts) > 1]
        missed = sum(1 for _, cuts, _ in cover if not cuts)
        cutter[ring.index] = used.most_common(1)[0][0] if used else None
        if twice:
            faults.append(("cut twice", f"{ring} is cut by chains {sorted(set().union(*twice))} at once"))
        elif not missed and len(used) > 1 and not named_by(ring, warnings_list, kerf):
            # A hole split by a neck narrower than the kerf is cut piece by piece, with a warning.
            faults.append(("cut in pieces", f"{ring} is cut in pieces by chains {sorted(used)} without a warning"))
        faults += leads_along(ring, cover)
        if missed or not cover:
            why = "has no room for the kerf" if not cover else f"is not cut at {missed} of {len(cover)} points"
            if named_by(ring, warnings_list, kerf):
                uncut_named.append(ring)
            else:
                faults.append(("uncut without warning", f"{ring} {why}, and no warning names it"))
    if uncut_named and status != 3:
        faults.append(("status", f"{len(uncut_named)} outlines are left uncut with warnings ({uncut_named[0]}, ...) "
                                 f"but the exit status is {status}, not 3"))
    return faults, cutter


def leads_along(ring, cover):
    """One fault for each chain whose lead runs along the cut of a ring that another chain cuts."""
    first = {}
    for moved, cuts, leads in cover:
        for chain in leads - cuts:
            first.setdefault(chain, (moved, cuts))
    return [("lead along another cut", f"the lead of chain {chain} runs along the cut of the {ring} "
                                       f"at ({moved.x:.3f}, {moved.y:.3f})")
            for chain, (moved, cuts) in first.items() if cuts]


def check_order(material, cutter):
    """Whatever lies inside a ring is cut by an earlier chain than the ring."""
    faults = []
    rings = material.rings
    shells = [r.shell for r in rings]
    tree = STRtree(shells) if shells else None
    for outer in rings:
        later = cutter.get(outer.index)
        if later is None:
            continue
        for i in candidates(tree, outer.shell):
            inner = rings[i]
            earlier = cutter.get(i)
            if i == outer.index or earlier is None or inner.shell.area >= outer.shell.area:
                continue
            if earlier > later and outer.shell.covers(inner.shell):
                faults.append(("order", f"{inner} is cut by chain {earlier}, after chain {later} cut the {outer} "
                                        f"around it"))
    return faults


def check_expectations(options, status, report):
    """The exit status, the warnings and the skipped kinds asked for on the command line."""
    faults = []
    if status != options.expect_status:
        faults.append(("status", f"exit status {status}, not {options.expect_status}"))
    kinds = Counter(w.get("kind") for w in report.get("warnings", []) if isinstance(w, dict))
    for wanted in options.expect_warning:
        kind, _, count = wanted.partition("=")
        if count and kinds[kind] != int(count):
            faults.append(("expectation", f"{kinds[kind]} warnings of kind {kind}, not {count}"))
        elif not count and not kinds[kind]:
            faults.append(("expectation", f"no warning of kind {kind}"))
    skipped = {s.get("kind") for s in report.get("skipped", []) if isinstance(s, dict)}
    for kind in options.expect_skipped:
        if kind not in skipped:
            faults.append(("expectation", f"nothing skipped of kind {kind}"))
    return faults


def check_toolpath(material, records, kerf, status, report):
    """Every fault of the toolpath against the material: clearance, each ring cut once, and order."""
    chains, faults = read_chains(records)
    faults += check_clearance(material, chains, kerf / 2)
    ring_faults, cutter = check_rings(material, chains, kerf, report.get("warnings", []) or [], status)
    return faults + ring_faults + check_order(material, cutter), chains


# ----------------------------------------------------------------------------------------------------
# Running the program

def parse_report(stdout):
    """The JSON object the command prints, or None."""
    start = stdout.find("{")
    if start < 0:
        return None
    try:
        report, _ = json.JSONDecoder().raw_decode(stdout[start:])
    except ValueError:
        return None
    return report if isinstance(report, dict) else None


def burn(options, work):
    """Runs the burn; returns its exit status, its report and the toolpath's path."""
    toolpath = os.path.join(work, "burn.cnk")
    command = [options.cli, "burn", options.drawing, "-o", toolpath, "--blocks", "--kerf", str(options.kerf),
               "--entry", str(options.entry), "--exit", str(options.exit), "--clearance", str(options.clearance),
               "--side", options.side] + options.extra
    run = subprocess.run(command, capture_output=True, text=True, cwd=work)
    return run.returncode, parse_report(run.stdout), toolpath, run


def print_faults(faults):
    """At most MAX_FAULT_LINES faults, taking each kind in turn so that every kind shows."""
    by_kind = defaultdict(list)
    for kind, text in faults:
        by_kind[kind].append(text)
    shown = 0
    while shown < min(MAX_FAULT_LINES, len(faults)):
        for kind in list(by_kind):
            if by_kind[kind] and shown < MAX_FAULT_LINES:
                print(f"{kind}: {by_kind[kind].pop(0)}")
                shown += 1


def summary(faults):
    return ", ".join(f"{kind} {n}" for kind, n in Counter(kind for kind, _ in faults).items())


def parse_options(argv):
    extra = []
    if "--" in argv:
        extra = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    parser = argparse.ArgumentParser(description="Checks a burnt toolpath against the drawing.")
    parser.add_argument("cli")
    parser.add_argument("drawing")
    parser.add_argument("--kerf", type=float, default=2.0)
    parser.add_argument("--entry", type=float, default=0.0)
    parser.add_argument("--exit", type=float, default=0.0)
    parser.add_argument("--clearance", type=float, default=0.0)
    parser.add_argument("--side", choices=("left", "right"), default="left")
    parser.add_argument("--expect-status", type=int, default=0)
    parser.add_argument("--expect-warning", action="append", default=[])
    parser.add_argument("--expect-skipped", action="append", default=[])
    parser.add_argument("--close-gaps", type=float, default=JOIN_ENDS)
    options = parser.parse_args(argv)
    options.extra = extra
    return options


def check(options, work):
    """All the checks of one burn; returns the faults and a line that says what was checked."""
    lines, left_out = drawing_lines(read_drawing(options.drawing))
    material = Material.from_lines(lines, options.close_gaps)
    status, report, toolpath, run = burn(options, work)
    faults = []
    if report is None:
        faults.append(("report", f"no JSON object on standard output; stderr: {run.stderr.strip()[:200]}"))
        report = {}
    faults += check_expectations(options, status, report)
    chains = []
    if os.path.exists(toolpath):
        with open(toolpath, "rb") as f:
            records, fault = read_records(f.read())
        if fault:
            faults.append(("format", fault))
        more, chains = check_toolpath(material, records, options.kerf, status, report)
        faults += more
    elif status != 1:
        faults.append(("status", f"exit status {status} but no toolpath written"))
    ignored = ", ".join(f"{n} {kind}" for kind, n in sorted(left_out.items())) or "nothing"
    return faults, (f"status {status}, {len(material.rings)} outlines, {len(chains)} chains, "
                    f"{len(report.get('warnings', []) or [])} warnings, left out {ignored}")


def main(argv):
    if argv[:1] == ["--self-test"]:
        return self_test()
    options = parse_options(argv)
    try:
        with tempfile.TemporaryDirectory() as work:
            faults, what = check(options, work)
    except Unreadable as why:
        print(f"skipped: ezdxf cannot read {options.drawing}: {why}")
        return 77
    title = (f"{os.path.basename(options.drawing)} (kerf {options.kerf:g}, entry {options.entry:g}, "
             f"exit {options.exit:g}, clearance {options.clearance:g}, {options.side})")
    print_faults(faults)
    if faults:
        print(f"{title}: {what}: {len(faults)} faults: {summary(faults)}")
        return 1
    print(f"{title}: {what}: right")
    return 0


# ----------------------------------------------------------------------------------------------------
# The checker's own checks, on drawings and toolpaths made here

def self_test():
    import unittest

    def rapid(x, y):
        return (0, f"0 {x} {y} 0 0")

    def feed(x, y):
        return (1, f"0 {x} {y} 0 0")

    def arc(x, y, cx, cy, clockwise=False):
        return (2 if clockwise else 3, f"0 0 {x} {y} {cx} {cy} 0 0")

    def mark(what):
        return (13, what)

    def circle(cx, cy, r, n=1024):
        return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n))
                for k in range(n + 1)]

    def square(x, y, side):
        return [(x, y), (x + side, y), (x + side, y + side), (x, y + side), (x, y)]

    # A 40 x 20 plate with a hole r 5 at (10, 10), and the chains that cut it with kerf 2.
    plate = [[(0, 0), (40, 0), (40, 20), (0, 20), (0, 0)], circle(10, 10, 5)]
    hole_chain = [rapid(12.5, 10), feed(14, 10), mark("Start_C"), arc(14, 10, 10, 10), mark("End_C")]
    plate_chain = [rapid(-3, -1), feed(-1, -1), mark("Start_C"), feed(-1, 21), feed(41, 21), feed(41, -1),
                   feed(-1, -1), mark("End_C")]

    class Checks(unittest.TestCase):
        def faults(self, lines, records, kerf=2.0, status=0, report=None):
            faults, _ = check_toolpath(Material.from_lines(lines), records, kerf, status, report or {})
            return {kind for kind, _ in faults}

        def test_right_toolpath_has_no_fault(self):
            self.assertEqual(self.faults(plate, hole_chain + plate_chain), set())

        def test_move_into_material_is_caught(self):
            # A lead-in from a pierce between the hole and the plate's edge.
            into = [rapid(10, 17.5), feed(10, 14.5)] + hole_chain[1:]
            self.assertLessEqual({"pierce into material", "lead-in into material"},
                                 self.faults(plate, into + plate_chain))

        def test_cut_on_the_material_side_is_caught(self):
            inside = [rapid(-3, 1), feed(1, 1), mark("Start_C"), feed(1, 19), feed(39, 19), feed(39, 1),
                      feed(1, 1), mark("End_C")]
            found = self.faults(plate, hole_chain + inside)
            self.assertIn("cut into material", found)
            self.assertIn("uncut without warning", found)

        def test_cut_closer_than_half_the_kerf_is_caught(self):
            close = [rapid(-3, -1), feed(-0.99, -0.99), mark("Start_C"), feed(-0.99, 21), feed(41, 21),
                     feed(41, -0.99), feed(-0.99, -0.99), mark("End_C")]
            self.assertIn("cut too close", self.faults(plate, hole_chain + close))

        def test_ring_cut_twice_is_caught(self):
            self.assertIn("cut twice", self.faults(plate, hole_chain + hole_chain + plate_chain))

        def test_lead_on_another_cut(self):
            # Two 10 x 10 parts 4 apart; the second's lead starts on the first's cut: square to it is
            # right, along it burns the first part's cut again.
            parts = [square(0, 0, 10), square(14, 0, 10)]
            first = [rapid(5, -3), feed(5, -1), mark("Start_C"), feed(11, -1), feed(11, 11), feed(-1, 11),
                     feed(-1, -1), feed(5, -1), mark("End_C")]
            second = [mark("Start_C"), feed(13, -1), feed(25, -1), feed(25, 11), feed(13, 11), feed(13, 5),
                      mark("End_C")]
            for lead, expected in (([rapid(11, 5), feed(13, 5)], set()),
                                   ([rapid(11, 3), feed(11, 5), feed(13, 5)], {"lead along another cut"})):
                with self.subTest(lead=lead):
                    self.assertEqual(expected, self.faults(parts, first + lead + second))

        def test_outline_cut_before_its_hole_is_caught(self):
            self.assertEqual({"order"}, self.faults(plate, plate_chain + hole_chain))

        def test_uncut_hole_needs_a_warning_and_status_3(self):
            warned = {"warnings": [{"kind": "collapsed", "x": 15.5, "y": 10}]}
            far = {"warnings": [{"kind": "collapsed", "x": 30, "y": 10}]}
            cases = [(None, 0, {"uncut without warning"}), (far, 3, {"uncut without warning"}),
                     (warned, 0, {"status"}), (warned, 3, set())]
            for report, status, expected in cases:
                with self.subTest(report=report, status=status):
                    self.assertEqual(expected, self.faults(plate, plate_chain, status=status, report=report))
            # A slot 1 wide has no room for a kerf of 2: left uncut, it too needs its warning.
            narrow = plate + [[(20, 5), (30, 5), (30, 6), (20, 6), (20, 5)]]
            slot_warned = {"warnings": [{"kind": "collapsed", "x": 25, "y": 5.5}]}
            for report, status, expected in ((None, 0, {"uncut without warning"}), (slot_warned, 3, set())):
                with self.subTest(report=report, status=status):
                    self.assertEqual(expected, self.faults(narrow, hole_chain + plate_chain, status=status,
                                                           report=report))

        def test_piece_in_a_hole_is_material(self):
            piece = square(9, 9, 2)
            material = Material.from_lines(plate + [piece])
            for point, inside in (((10, 10), True), ((13, 10), False), ((20, 10), True), ((50, 10), False)):
                with self.subTest(point=point):
                    self.assertEqual(inside, material.enters(Point(point)))
            self.assertEqual(3, len(material.rings))
            # The piece must be cut outside itself, and before the hole.
            piece_chain = [rapid(10, 7), feed(8, 8), mark("Start_C"), feed(12, 8), feed(12, 12), feed(8, 12),
                           feed(8, 8), mark("End_C")]
            self.assertEqual(set(), self.faults(plate + [piece], piece_chain + hole_chain + plate_chain))
            self.assertEqual({"order"}, self.faults(plate + [piece], hole_chain + piece_chain + plate_chain))

        def test_arc_codes_turn_the_right_way(self):
            # The plate cut round its corners: clockwise there, the long way round through the plate
            # when the codes are read the other way.
            def rounded(clockwise):
                return [rapid(-3, 0), feed(-1, 0), mark("Start_C"), feed(-1, 20), arc(0, 21, 0, 20, clockwise),
                        feed(40, 21), arc(41, 20, 40, 20, clockwise), feed(41, 0), arc(40, -1, 40, 0, clockwise),
                        feed(0, -1), arc(-1, 0, 0, 0, clockwise), mark("End_C")]
            self.assertEqual(set(), self.faults(plate, hole_chain + rounded(True)))
            self.assertIn("cut into material", self.faults(plate, hole_chain + rounded(False)))

        def test_arcs_turn_the_way_their_code_says(self):
            for clockwise, through in ((False, (0.7071, 0.7071)), (True, (0, -1))):
                with self.subTest(clockwise=clockwise):
                    line = LineString(arc_points((1, 0), (0, 1), (0, 0), clockwise))
                    self.assertLess(line.distance(Point(through)), 1e-3)
                    self.assertAlmostEqual(line.length, (1.5 if clockwise else 0.5) * math.pi, delta=0.002)

        def test_cut_at_kerf_0_on_a_flattened_circle_is_not_in_material(self):
            on_hole = [rapid(10, 10), feed(15, 10), mark("Start_C"), arc(15, 10, 10, 10), mark("End_C")]
            on_plate = [rapid(-1, 0), feed(0, 0), mark("Start_C"), feed(0, 20), feed(40, 20), feed(40, 0),
                        feed(0, 0), mark("End_C")]
            self.assertEqual(set(), self.faults([plate[0], circle(10, 10, 5, 4096)], on_hole + on_plate, kerf=0))

        def test_ends_join_only_within_reach(self):
            open_square = [[(0, 0), (10, 0)], [(10, 0), (10, 10)], [(10, 10), (0, 10)], [(0, 10), (0, 0.05)]]
            for reach, rings in ((JOIN_ENDS, 0), (0.1, 1)):
                with self.subTest(reach=reach):
                    self.assertEqual(rings, len(Material.from_lines(open_square, reach).rings))

        def test_lines_drawn_twice_or_overlapping_make_one_ring(self):
            edges = [[(0, 0), (10, 0)], [(10, 0), (10, 10)], [(10, 10), (0, 10)], [(0, 10), (0, 0)]]
            self.assertEqual(1, len(Material.from_lines(edges + edges + [[(5, 0), (10, 0)]]).rings))

        def test_construction_and_hidden_curves_are_no_material(self):
            doc = ezdxf.new("R2000")
            doc.linetypes.add("CENTER", [50.8, 31.75, -6.35, 6.35, -6.35])
            doc.linetypes.add("SOLIDISH", [10.0, 10.0])
            doc.layers.add("CENTRE", linetype="CENTER")
            doc.layers.add("OFF").off()
            doc.layers.add("FROZEN").freeze()
            msp = doc.modelspace()
            msp.add_lwpolyline(plate[0], close=True)
            msp.add_circle((10, 10), 5, dxfattribs={"linetype": "SOLIDISH"})
            msp.add_circle((30, 10), 3, dxfattribs={"linetype": "CENTER"})
            msp.add_circle((30, 10), 4, dxfattribs={"layer": "CENTRE"})
            msp.add_circle((30, 10), 5, dxfattribs={"layer": "OFF"})
            msp.add_circle((30, 10), 6, dxfattribs={"layer": "FROZEN"})
            block = doc.blocks.new("MARK")
            block.add_circle((0, 0), 2)
            block.add_circle((0, 0), 1, dxfattribs={"linetype": "BYBLOCK"})
            msp.add_blockref("MARK", (30, 10), dxfattribs={"layer": "CENTRE"})
            msp.add_blockref("MARK", (20, 10), dxfattribs={"linetype": "CENTER", "layer": "OFF"})
            lines, left_out = drawing_lines(doc)
            self.assertEqual(2, len(Material.from_lines(lines).rings))
            self.assertEqual({"construction": 4, "hidden": 4}, dict(left_out))

        def test_large_arcs_are_read_true(self):
            # A hole r 200 as a CIRCLE and as a polyline of two half circles, cut exactly on r 199 (one
            # Bézier curve a quarter circle would put the drawn hole 0.05 off it).
            cut = [rapid(0, 0), feed(199, 0), mark("Start_C"), arc(199, 0, 0, 0), mark("End_C"),
                   rapid(-253, -251), feed(-251, -251), mark("Start_C"), feed(-251, 251), feed(251, 251),
                   feed(251, -251), feed(-251, -251), mark("End_C")]
            for kind in ("CIRCLE", "LWPOLYLINE"):
                with self.subTest(kind=kind):
                    doc = ezdxf.new("R2000")
                    msp = doc.modelspace()
                    msp.add_lwpolyline([(-250, -250), (250, -250), (250, 250), (-250, 250)], close=True)
                    if kind == "CIRCLE":
                        msp.add_circle((0, 0), 200)
                    else:
                        msp.add_lwpolyline([(200, 0, 0, 0, 1), (-200, 0, 0, 0, 1)], format="xyseb", close=True)
                    material = Material.from_lines(drawing_lines(doc)[0])
                    faults, _ = check_toolpath(material, cut, 2.0, 0, {})
                    self.assertEqual([], faults)

        def test_expectations(self):
            report = {"warnings": [{"kind": "collapsed"}, {"kind": "collapsed"}], "skipped": [{"kind": "duplicate"}]}
            cases = [(["--expect-status", "3", "--expect-warning", "collapsed=2", "--expect-skipped", "duplicate"], 0),
                     (["--expect-warning", "collapsed=1"], 2), (["--expect-warning", "open_outline"], 2),
                     (["--expect-skipped", "construction"], 2), (["--expect-warning", "collapsed"], 1)]
            for extra, faults in cases:
                with self.subTest(extra=extra):
                    options = parse_options(["cli", "drawing"] + extra)
                    self.assertEqual(faults, len(check_expectations(options, 3, report)))

        def test_records_need_cr_lf(self):
            self.assertIsNone(read_records(b"0\r\n0 1 2 0 0\r\n")[1])
            self.assertIsNotNone(read_records(b"0\n0 1 2 0 0\n")[1])

    suite = unittest.defaultTestLoader.loadTestsFromTestCase(Checks)
    return 0 if unittest.TextTestRunner(verbosity=1).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
