// The offset engine's working copy: the moved segments, their joints and the order of those that survive.
#pragma once

#include <cstdint>
#include <vector>

#include "chains/ChainColours.h"
#include "geometry/PlaneShapes.h"
#include "offset/OffsetProfile.h"

namespace nvx {

struct Workspace;
struct Profile;
struct ProfileSegment;

namespace offset_kind {
inline constexpr int kLine = 1;
inline constexpr int kArc = 2;
inline constexpr int kDroppedLine = -11;
inline constexpr int kDroppedArc = -12;
}  // namespace offset_kind

// The colour a point segment takes when it is offset as a line.
inline constexpr int kPointAsLineColour = 127;
// Radius of the arc put in at a corner before it is moved: moving by d makes it |d| plus this,
// so that the moved neighbours, |d| from the corner, surely meet it.
inline constexpr double kSeedRadius = 1e-5;

// What a segment was before it was moved: the loop test compares with it and a corner arc put
// in during joining is built from it.
struct OffsetInput {
  Point3 end;            // the corner towards the next segment
  double exitDegrees = 0;   // direction of travel at the end
  double entryDegrees = 0;  // direction of travel at the start
  double lineDegrees = 0;   // a line's direction, rounded to 3 places, 360 counted as 0
  double arcSweep = 0;      // an arc's sweep in its direction of travel, degrees, 0 < sweep <= 360
};

// One segment of the working copy. The moved geometry is fixed once the segment is moved (only
// a concentric merge extends an arc's end angle); joining writes the joined fields alone, so a
// joint depends on nothing but the two segments it joins.
struct OffsetEntry {
  int kind = offset_kind::kLine;
  std::int16_t colour = 0;
  std::int16_t layer = 0;
  // Moved line: its ends. Moved arc: centre, signed radius, start and end angle in degrees.
  Point3 start, end;
  Point3 centre;
  double radius = 0, startAngle = 0, endAngle = 0;
  // Joined: a line's ends, an arc's angles (raw, as the joints give them).
  Point3 joinedStart, joinedEnd;
  double joinedStartAngle = 0, joinedEndAngle = 0;
  OffsetInput input;
  bool joinCorner = false;       // an arc put in while joining (no second one beside it)
  bool cornerTriedBefore = false;  // a corner arc was put in before this one already
  bool freshCorner = false;      // put in, not yet joined to the segment after it
  int previous = -1, next = -1;  // neighbours among the survivors; a closed profile is a ring

  bool IsLine() const { return kind == offset_kind::kLine; }
  bool IsArc() const { return kind == offset_kind::kArc; }
  // The ends before joining.
  Point2 MovedStart() const;
  Point2 MovedEnd() const;
  // The joined fields back to the moved geometry: an end that no joint reaches.
  void UnjoinStart();
  void UnjoinEnd();
};

// The whole job: the working copy as a list of survivors, with what the engine needs besides.
struct OffsetJob {
  OffsetJob(Workspace& ws, double distance, bool sharp, bool closed);

  Workspace& ws;
  const double distance;
  const bool sharpCorners;
  const bool closed;
  const double tolerance;      // GeomTolerance of the chaining tolerance
  const int maximumSegments;   // the profile's limit, start included
  std::vector<OffsetEntry> entries;
  int head = -1, tail = -1;
  int survivors = 0;
  int joints = 0;  // for the block counter in the message bar
  OffsetOutcome outcome;

  // Links entries in their order into the survivors' list (a ring when closed); dropped kinds
  // stay out.
  void LinkSurvivors();
  // Takes `index` out of the list and marks it dropped.
  void Drop(int index);
  // Puts `entry` into the list after `after` and returns its index.
  int InsertAfter(int after, const OffsetEntry& entry);
  // Whether another segment may be put in without passing the profile's limit.
  bool RoomForOneMore() const { return survivors + 1 < maximumSegments; }
};

// An arc's sweep in its direction of travel (end to start for a clockwise arc), after
// NormaliseArcAngles: 0 < sweep <= 360, equal angles making a full turn.
double TravelSweep(double startAngle, double endAngle, double radius);
// Direction from `from` to `to` in degrees, rounded to 3 places, 360 counted as 0.
double RoundedLineDegrees(Point2 from, Point2 to);
// Angle in degrees, [0, 360), from `centre` to `point`.
double AngleFrom(Point3 centre, Point2 point);

// The steps of OffsetProfile after the closed test and the corner pass, one file each.
// Step 3: the working copy of segments 2..count, every segment moved (lines of one direction merged).
void MoveSegments(OffsetJob& job, const std::vector<ProfileSegment>& segments, int count);
// Step 4: joins every survivor to the next. False on Escape.
bool JoinAll(OffsetJob& job);
// Joins `first` to its next survivor, dropping, merging or putting in segments after it as the
// joint requires; returns the last survivor whose joint to its next was made. Never touches
// `first`'s joint with the survivor before it.
int JoinFrom(OffsetJob& job, int first);
// Whether a joined segment has turned back against the input it came from: a line whose
// direction changed by more than 0.1 degrees (or that has shrunk to a point), an arc whose sweep
// changed by more than 180 degrees or whose length rounds to 0.00. Alone in a closed profile
// only a full circle is kept.
bool TurnedBack(const OffsetJob& job, const OffsetEntry& entry);
// Step 5: drops what has turned back, joining the neighbours again, until nothing turns back.
// False on Escape.
bool RemoveLoops(OffsetJob& job);
// Step 6: the survivors back into `profile` from entry 2, the start moved to the first one's
// start; count 0 when none survived.
void WriteBack(const OffsetJob& job, Profile& profile);

}  // namespace nvx
