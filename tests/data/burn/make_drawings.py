#!/usr/bin/python3
"""Writes the small burn test drawings of this folder (R2000, mm, layer "0" unless told otherwise).

plate-round-square-hex-slot-holes.dxf: 200x120 plate with a round, a square, a hexagonal and a slot hole, the square and hexagon starting at a corner; every hole and the plate cut once on the scrap side, holes first, leads (r 3, kerf 2) fit each hole.
piece-in-round-hole.dxf: 100x100 plate, round hole r 30 holding a 10x10 piece; the piece is material: cut outside it, before the hole, the hole before the plate.
piece-in-slot-hole.dxf: plate with an arc-ended slot hole holding a 20x10 piece; as above, piece, then slot, then plate.
small-holes.dxf: plate with round holes of diameter 3, 5, 8 and 20; a lead of r 3 fits only the largest: the others are cut without it or named in a warning.
centre-lines.dxf: two plates with two round holes each, crossed by centre lines (CENTER by entity, then by layer CENTRE), a DASHED rectangle, a circle on the switched-off layer HIDDEN_LAYER; none of those is material or cut.
duplicates.dxf: plate outline drawn twice, one hole circle drawn twice, one edge with an extra line over half of it; each outline cut once.
gap.dxf: 100x50 rectangle of four lines open by 0.05 at one corner (close it and cut it), and one open by 2.0 (not closed: an open outline warning).
narrow-slot.dxf: plate with a slot 1.0 wide (no room for a kerf of 1.5 or 2: named in a warning, not cut into the plate) and one 6 wide (cut).
rotated-parts.dxf: an L-shaped part with a hole at 0, 30 and 137 degrees, and the same part as a block INSERT at 30 degrees, scale 0.5 (its hole r 4 has no room for a lead of r 3 with kerf 2).
narrow-necks.dxf: a 200x100 plate with a dumbbell hole (two 20x20 squares joined by a neck 1 wide and 10 long: a kerf of 2
splits it into two cuts), and beside it a 40x40 part with a 20x20 opening reached by a slit 1 wide (the kerf
cannot enter the slit: the opening and the slit stay uncut) and a part of two squares joined by a neck 1 wide
(cut whole on both sides of the neck); every one named in a warning where the kerf leaves something uncut.
sheet-of-parts.dxf: 10 x 8 = 80 parts 30x24 with a hole r 8 each, 5 apart; 160 outlines, each hole before its part.

Run with /usr/bin/python3 (Debian's python3-ezdxf); the drawings are written beside this script.
"""

import math
import os
import sys

import ezdxf
from ezdxf import units

HERE = os.path.dirname(os.path.abspath(__file__))

# The pattern of the two linetypes the construction geometry uses (total length, then dash > 0, gap < 0).
CENTER = [50.8, 31.75, -6.35, 6.35, -6.35]
DASHED = [19.05, 12.7, -6.35]


def new_drawing():
    """An empty R2000 drawing in mm with the CENTER and DASHED linetypes loaded."""
    doc = ezdxf.new("R2000")
    doc.units = units.MM
    doc.header["$MEASUREMENT"] = 1
    doc.linetypes.add("CENTER", CENTER, description="Center ____ _ ____ _")
    doc.linetypes.add("DASHED", DASHED, description="Dashed __ __ __")
    return doc


def save(doc, name):
    doc.saveas(os.path.join(HERE, name))


def rectangle(msp, x, y, w, h, **attribs):
    """A closed LWPOLYLINE starting at its lower left corner."""
    return msp.add_lwpolyline([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], close=True, dxfattribs=attribs)


def rectangle_lines(msp, x, y, w, h, last_end=None):
    """A rectangle of four LINEs, anticlockwise from (x, y); the last one may end elsewhere."""
    corners = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    for i in range(4):
        end = corners[(i + 1) % 4] if i < 3 or last_end is None else last_end
        msp.add_line(corners[i], end)


def slot(msp, x1, x2, y, half_width):
    """An arc-ended horizontal slot between the arc centres (x1, y) and (x2, y), starting where a side meets an arc."""
    points = [(x1, y - half_width, 0, 0, 0), (x2, y - half_width, 0, 0, 1),
              (x2, y + half_width, 0, 0, 0), (x1, y + half_width, 0, 0, 1)]
    return msp.add_lwpolyline(points, format="xyseb", close=True)


def polygon(msp, centre, radius, sides, first_angle=0.0):
    """A regular polygon whose first vertex is a corner at first_angle degrees."""
    points = [(centre[0] + radius * math.cos(math.radians(first_angle + 360 * k / sides)),
               centre[1] + radius * math.sin(math.radians(first_angle + 360 * k / sides))) for k in range(sides)]
    return msp.add_lwpolyline(points, close=True)


def round_square_hex_slot_holes():
    doc = new_drawing()
    msp = doc.modelspace()
    rectangle(msp, 0, 0, 200, 120)
    msp.add_circle((30, 60), 15)
    rectangle(msp, 65, 45, 30, 30)
    polygon(msp, (130, 60), 16, 6)
    # A vertical slot: x 169..185, arcs centred at y 35 and 85.
    msp.add_lwpolyline([(185, 35, 0, 0, 0), (185, 85, 0, 0, 1), (169, 85, 0, 0, 0), (169, 35, 0, 0, 1)],
                       format="xyseb", close=True)
    save(doc, "plate-round-square-hex-slot-holes.dxf")


def piece_in_round_hole():
    doc = new_drawing()
    msp = doc.modelspace()
    rectangle(msp, 0, 0, 100, 100)
    msp.add_circle((50, 50), 30)
    rectangle(msp, 45, 45, 10, 10)
    save(doc, "piece-in-round-hole.dxf")


def piece_in_slot_hole():
    doc = new_drawing()
    msp = doc.modelspace()
    rectangle(msp, 0, 0, 120, 60)
    slot(msp, 35, 85, 30, 15)
    rectangle(msp, 50, 25, 20, 10)
    save(doc, "piece-in-slot-hole.dxf")


def small_holes():
    doc = new_drawing()
    msp = doc.modelspace()
    rectangle(msp, 0, 0, 100, 40)
    for x, diameter in ((15, 3), (35, 5), (55, 8), (80, 20)):
        msp.add_circle((x, 20), diameter / 2)
    save(doc, "small-holes.dxf")


def plate_with_centred_holes(msp, dx, line_attribs):
    """A 120x60 plate with holes r 12 at (35, 30) and (85, 30), each crossed by two centre lines 5 past it."""
    rectangle(msp, dx, 0, 120, 60)
    for cx in (dx + 35, dx + 85):
        msp.add_circle((cx, 30), 12)
        msp.add_line((cx - 17, 30), (cx + 17, 30), dxfattribs=line_attribs)
        msp.add_line((cx, 13), (cx, 47), dxfattribs=line_attribs)


def centre_lines():
    doc = new_drawing()
    doc.layers.add("CENTRE", linetype="CENTER")
    doc.layers.add("HIDDEN_LAYER").off()
    msp = doc.modelspace()
    # Linetype set on the entities.
    plate_with_centred_holes(msp, 0, {"linetype": "CENTER"})
    rectangle(msp, 15, 8, 90, 44, linetype="DASHED")
    # Linetype from the layer; a circle in the material on a layer that is off.
    plate_with_centred_holes(msp, 150, {"layer": "CENTRE", "linetype": "BYLAYER"})
    msp.add_circle((210, 30), 5, dxfattribs={"layer": "HIDDEN_LAYER"})
    save(doc, "centre-lines.dxf")


def duplicates():
    doc = new_drawing()
    msp = doc.modelspace()
    rectangle_lines(msp, 0, 0, 100, 60)
    rectangle_lines(msp, 0, 0, 100, 60)
    msp.add_line((50, 0), (100, 0))
    msp.add_circle((30, 30), 10)
    msp.add_circle((30, 30), 10)
    msp.add_circle((70, 30), 10)
    save(doc, "duplicates.dxf")


def gap():
    doc = new_drawing()
    msp = doc.modelspace()
    rectangle_lines(msp, 0, 0, 100, 50, last_end=(0, 0.05))
    rectangle_lines(msp, 0, 70, 100, 50, last_end=(0, 72))
    save(doc, "gap.dxf")


def narrow_slot():
    doc = new_drawing()
    msp = doc.modelspace()
    rectangle(msp, 0, 0, 80, 50)
    slot(msp, 20, 60, 15, 0.5)
    slot(msp, 20, 60, 35, 3)
    save(doc, "narrow-slot.dxf")


def l_part(layout, angle=0.0, origin=(0, 0)):
    """The L-shaped part: legs 24 wide, 60 x 50 overall, a hole r 8 in its corner; turned by angle degrees
    about its corner, which then goes to origin."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def place(x, y):
        return origin[0] + c * x - s * y, origin[1] + s * x + c * y

    layout.add_lwpolyline([place(*p) for p in ((0, 0), (60, 0), (60, 24), (24, 24), (24, 50), (0, 50))], close=True)
    layout.add_circle(place(12, 12), 8)


def rotated_parts():
    doc = new_drawing()
    msp = doc.modelspace()
    for angle, origin in ((0, (0, 0)), (30, (110, 0)), (137, (230, 45))):
        l_part(msp, angle, origin)
    l_part(doc.blocks.new("L_PART"))
    msp.add_blockref("L_PART", (270, 0), dxfattribs={"rotation": 30, "xscale": 0.5, "yscale": 0.5})
    save(doc, "rotated-parts.dxf")


def narrow_necks():
    doc = new_drawing()
    msp = doc.modelspace()
    rectangle(msp, 0, 0, 200, 100)
    msp.add_lwpolyline([(20, 40), (40, 40), (40, 49.5), (50, 49.5), (50, 40), (70, 40), (70, 60), (50, 60),
                        (50, 50.5), (40, 50.5), (40, 60), (20, 60)], close=True)
    msp.add_lwpolyline([(220, 0), (260, 0), (260, 40), (240.5, 40), (240.5, 30), (250, 30), (250, 10), (230, 10),
                        (230, 30), (239.5, 30), (239.5, 40), (220, 40)], close=True)
    msp.add_lwpolyline([(220, 60), (240, 60), (240, 69.5), (250, 69.5), (250, 60), (270, 60), (270, 80), (250, 80),
                        (250, 70.5), (240, 70.5), (240, 80), (220, 80)], close=True)
    save(doc, "narrow-necks.dxf")


def sheet_of_parts():
    doc = new_drawing()
    msp = doc.modelspace()
    for row in range(8):
        for column in range(10):
            x, y = column * 35, row * 29
            rectangle(msp, x, y, 30, 24)
            msp.add_circle((x + 15, y + 12), 8)
    save(doc, "sheet-of-parts.dxf")


def main():
    # Fixed dates and GUIDs, so that writing the drawings again changes no byte.
    ezdxf.options.write_fixed_meta_data_for_testing = True
    for make in (round_square_hex_slot_holes, piece_in_round_hole, piece_in_slot_hole, small_holes, centre_lines,
                 duplicates, gap, narrow_slot, rotated_parts, narrow_necks, sheet_of_parts):
        make()
    return 0


if __name__ == "__main__":
    sys.exit(main())
