// The chain file: one text file per chain in the temporary folder, one record per line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// Record kinds, the first field of every line.
namespace chain_record {
inline constexpr int kPoint = 0;
inline constexpr int kLine = 1;
inline constexpr int kArc = 2;
inline constexpr int kStart = 9;
}  // namespace chain_record

// The colour of a start record whose chain begins at a point element.
inline constexpr int kPointChainColour = 9928;

// "00007.CB$" for chain 7.
std::string ChainFileName(int number);
// The chain file of `number` in the temporary folder.
std::string ChainFilePath(const Workspace& ws, int number);

// A number as chain files write it: at least one digit before the point, one to twelve
// decimals, "." whatever the locale (12.5, 0.0, -3.0, 0.333333333333).
std::string FormatChainNumber(double value);

// One record line without its line end: kind, x, y, z, colour, layer (start, line, point).
std::string ChainPointRecord(int kind, Point3 point, int colour, int layer);
// An arc record: the point reached, the centre, the signed radius, the angles in the order
// of travel, colour and layer.
std::string ChainArcRecord(Point2 reached, Point3 centre, double radius, double a1, double a2, int colour, int layer);

// Appends one record, ended by CR LF, to the chain file open in ws.chains.building; nothing
// when none is open.
void WriteLineRecord(Workspace& ws, int kind, Point3 point, int colour, int layer);
void WriteArcRecord(Workspace& ws, Point2 reached, Point3 centre, double radius, double a1, double a2, int colour,
                    int layer);

// A record line read back: its kind and up to ten values by position. A value that is
// missing or not a number reads as 0 (start, line and point records use values 1..5, arc
// records 1..10, in the order their writers above put them).
struct ChainRecordFields {
  int kind = 0;
  std::array<double, 11> value{};  // value[1..10]; value[0] is never used
};
// Empty when the line's first character is no record kind.
std::optional<ChainRecordFields> ParseChainRecord(std::string_view line);

}  // namespace nvx
