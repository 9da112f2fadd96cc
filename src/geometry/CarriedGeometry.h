// The geometry carried By Mouse: turned and mirrored about its handle, and placed as elements.
#pragma once

#include <vector>

#include "geometry/PlaneShapes.h"

namespace nvx {

struct CarriedElement;
struct ElementBuffer;

// The point that follows the cursor: the first record's point; the origin when nothing is carried.
Point2 CarriedHandle(const std::vector<CarriedElement>& carried);

// Every record turned about the handle by `degrees` (anticlockwise when positive): its points
// by polar angle, an arc's centre likewise and its two angles plus `degrees`.
void RotateCarried(std::vector<CarriedElement>& carried, double degrees);

// Every record mirrored about the vertical line through the handle: x becomes 2 x0 - x, and an
// arc's angles become 180 - angle with start and end exchanged (both raised by 360 when both
// came out negative), so that an arc still runs from its start to its end.
void MirrorCarried(std::vector<CarriedElement>& carried);

// The record as the element it stands for, moved by (dx, dy): type, P, colour, layer and extra
// value, tag 0 and no text. An arc of negative radius (a clockwise chain arc) becomes one of
// positive radius from its end angle to its start angle; arc angles are normalised.
ElementBuffer CarriedAsElement(const CarriedElement& record, double dx, double dy);

}  // namespace nvx
