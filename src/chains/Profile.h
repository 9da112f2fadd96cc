// The in-memory form of one chain file: a 1-based array of start, line, arc and point segments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/PlaneShapes.h"

namespace nvx {

// One record of a chain file. Kinds are those of the records (chain_record in ChainFile.h).
//   start:        values 1..3 the point, values 4..6 the same point again
//   line, point:  values 1..3 the previous point, values 4..6 the point reached
//   arc:          values 1, 2 the end point; 3..5 the centre; 6 the signed radius;
//                 7 and 8 the start and end angle in degrees, in the order of travel
struct ProfileSegment {
  std::int16_t kind = 0;
  std::int16_t colour = 0;
  std::int16_t layer = 0;
  std::array<double, 9> values{};  // values[1..8]; values[0] is never used
};

struct Profile {
  // The entries are 1-based; entry 0 is never used. Its size less one is the capacity.
  std::vector<ProfileSegment> segments;
  int count = 0;  // segments in use, 1..count

  // The offset engine's memory between calls. The rolled-corner pass puts its corner arcs into
  // the profile itself, so it runs once after loading and again only when the side changes.
  bool offsetCornersDone = false;  // cleared by Reset, so by every load
  int lastRolledSign = 0;          // +1 or -1: the side of the last offset with rolled corners

  // Empty, with room for `capacity` segments; the corner pass is due again.
  void Reset(int capacity);
  int Capacity() const { return segments.empty() ? 0 : static_cast<int>(segments.size()) - 1; }

  ProfileSegment& operator[](int index) { return segments[static_cast<std::size_t>(index)]; }
  const ProfileSegment& operator[](int index) const { return segments[static_cast<std::size_t>(index)]; }

  // A fresh segment after the last one in use; a full array first grows by 100 entries.
  ProfileSegment& Append();

  // A copy holding the segments in use and no room beyond them: what a run keeps of many
  // profiles at once (a loaded profile has room for the largest there may be).
  Profile InUse() const;
};

// Entries added whenever the profile is full.
inline constexpr int kProfileGrowth = 100;

// The point a segment leads to. An arc's is worked out from its centre, |radius| and end
// angle at the centre's z; every other kind's is values 4..6.
Point3 SegmentEnd(const ProfileSegment& segment);

}  // namespace nvx
