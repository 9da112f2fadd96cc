// Candidate answers of a construction, written as highlighted elements into the scratch slots.
#pragma once

#include "geometry/GeometryError.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// Start and end angle (degrees) of an arc, in normal form.
struct ArcSpan {
  double start = 0;
  double end = 0;
};

// The arc between two points of a circle seen at `first` and `second` degrees from its
// centre: the one of at most 180 degrees, or with `arcOver180` the complementary one.
ArcSpan ArcBetween(double first, double second, bool arcOver180);

// What a construction offered: `count` candidates in slots 2 .. count + 1, or, when it
// produced none, the error that explains why.
struct CandidateResult {
  int count = 0;
  GeometryError error = GeometryError::None;
};

// Writes candidates while the drawing's element count is kept aside in SavedCount:
// ElementCount runs from 1 so that the candidates land in slots 2 to 10. Each candidate goes on
// the highlight layer in the current colour and is drawn through the drawCurrentElement hook.
// The destructor puts the drawing's count back.
class CandidateWriter {
 public:
  explicit CandidateWriter(Workspace& ws);
  ~CandidateWriter();
  CandidateWriter(const CandidateWriter&) = delete;
  CandidateWriter& operator=(const CandidateWriter&) = delete;

  // The arc rule, the duplicate-centre test, then the arc of radius |r| into the next slot.
  // False when it was dropped as a duplicate or could not be written.
  bool AddArcCandidate(const Point3& centre, double r, double firstAngle, double secondAngle,
                       bool arcOver180);
  // An arc of radius |r| over `span` (normalised here) into the next slot, with neither the arc
  // rule nor the duplicate test: for answers that share a centre.
  bool WriteArcCandidate(const Point3& centre, double r, const ArcSpan& span);
  // A line into the next slot (lines have no duplicate test).
  bool AddLineCandidate(const Point3& start, const Point3& end);
  // A point into the next slot (the two crossings of an intersection).
  bool AddPointCandidate(const Point3& point);

  // Keeps the error of a failed attempt; it is reported only when nothing was written.
  void Fail(GeometryError error) { lastError_ = error; }

  int Count() const { return count_; }
  // The count with the last error; OperationImpossible when nothing was written and no
  // attempt failed with an error of its own (every answer was unrepresentable).
  CandidateResult Result() const;

 private:
  bool HasCentre(double x, double y) const;
  // Saves CurrentElement into the next slot; false when there is no room or it was refused.
  bool WriteCurrent();

  Workspace& ws_;
  int drawingCount_ = 0;
  int count_ = 0;
  GeometryError lastError_ = GeometryError::None;
};

}  // namespace nvx
