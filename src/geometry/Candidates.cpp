/*
 * Writes a construction's candidate answers as highlighted elements into the store's scratch
 * slots. A CandidateWriter sets the drawing's element count aside when it is built and puts it
 * back when it is destroyed, so candidates are written only during its lifetime. Each Add or Write
 * call fills CurrentElement, and WriteCurrent saves it into the next slot and draws it. Result
 * reports how many candidates were written or the last error that was kept with Fail.
 */
#include "geometry/Candidates.h"

#include <cmath>
#include <utility>

#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "geometry/ArcAngles.h"
#include "geometry/Tolerance.h"

namespace nvx {

namespace {

// ElementCount while candidates are written: the first one then lands in slot 2.
constexpr int kCountBeforeFirstCandidate = 1;
// The slot that the first candidate takes: 2.
constexpr int kFirstCandidateSlot = kCountBeforeFirstCandidate + 1;

// Two coordinates are one place when their difference rounds to zero at kComparisonPlaces.
bool SamePlace(double a, double b) { return PBROUND(a - b, kComparisonPlaces) == 0; }

// Resets every field that a candidate does not set itself, so nothing left in CurrentElement from
// earlier work is saved with it.
void StartCandidate(ElementBuffer& e, int type, int colour) {
  e.type = type;
  e.layer = kHighlightLayer;
  e.tag = 0;
  e.colour = colour;
  e.extraValue = 0;
  e.text.clear();
}

}  // namespace

// Orders the angles and takes the shorter way round. For example, 350 and 10 become 10 and 350, a
// span of 340, so the end drops to -10 and the pair swaps to -10 and 10, which is the 20-degree
// arc. With `arcOver180` the swap gives the other arc, from 10 round to -10.
ArcSpan ArcBetween(double first, double second, bool arcOver180) {
  double start = first;
  double end = second;
  if (end < start) std::swap(start, end);
  if (end - start > 180) {
    end -= 360;
    if (end < start) std::swap(start, end);
  }
  if (arcOver180) std::swap(start, end);
  NormaliseArcAngles(start, end);
  return {start, end};
}

CandidateWriter::CandidateWriter(Workspace& ws) : ws_(ws) {
  ElementStore& store = ws_.store;
  // A writer opened while another keeps the count aside must not take the scratch count
  // for the drawing's.
  if (store.SavedCount <= kScratchSlots) store.SavedCount = store.ElementCount;
  // The drawing's count, held until the destructor writes it back.
  drawingCount_ = store.SavedCount;
  store.ElementCount = kCountBeforeFirstCandidate;
}

CandidateWriter::~CandidateWriter() {
  ws_.store.ElementCount = drawingCount_;
  // kScratchSlots in SavedCount marks that no count is kept aside, so the next writer saves
  // ElementCount afresh.
  ws_.store.SavedCount = kScratchSlots;
}

bool CandidateWriter::AddArcCandidate(const Point3& centre, double r, double firstAngle, double secondAngle,
                                      bool arcOver180) {
  // The span is worked out before the duplicate test. A dropped duplicate does not call Fail, so
  // it adds no error to Result.
  const ArcSpan span = ArcBetween(firstAngle, secondAngle, arcOver180);
  if (HasCentre(centre.x, centre.y)) return false;
  return WriteArcCandidate(centre, r, span);
}

bool CandidateWriter::AddLineCandidate(const Point3& start, const Point3& end) {
  ElementBuffer& e = ws_.CurrentElement;
  StartCandidate(e, element_type::kLine, ws_.layers.CurrentColour);
  e.P = {0, start.x, start.y, start.z, end.x, end.y, end.z};
  return WriteCurrent();
}

bool CandidateWriter::AddPointCandidate(const Point3& point) {
  ElementBuffer& e = ws_.CurrentElement;
  StartCandidate(e, element_type::kPoint, ws_.layers.CurrentColour);
  e.P = {0, point.x, point.y, point.z, 0, 0, 0};
  return WriteCurrent();
}

CandidateResult CandidateWriter::Result() const {
  if (count_ > 0) return {count_, GeometryError::None};
  const bool explained = lastError_ != GeometryError::None;
  return {0, explained ? lastError_ : GeometryError::OperationImpossible};
}

bool CandidateWriter::HasCentre(double x, double y) const {
  // Only the slots this writer has filled are compared, and only by the centre's x and y. The
  // radius and the angles take no part.
  for (int slot = kFirstCandidateSlot; slot < kFirstCandidateSlot + count_; ++slot) {
    const ElementRecord& record = ws_.store[slot];
    if (SamePlace(record.P[1], x) && SamePlace(record.P[2], y)) return true;
  }
  return false;
}

bool CandidateWriter::WriteArcCandidate(const Point3& centre, double r, const ArcSpan& span) {
  ElementBuffer& e = ws_.CurrentElement;
  StartCandidate(e, element_type::kArc, ws_.layers.CurrentColour);
  // P holds the centre, the radius and the two angles. The angles are normalised again here
  // because a caller's span, such as one raised by 180 degrees, may be out of range.
  e.P = {0, centre.x, centre.y, centre.z, std::fabs(r), span.start, span.end};
  NormaliseArcAngles(e.P[5], e.P[6]);
  return WriteCurrent();
}

bool CandidateWriter::WriteCurrent() {
  ElementStore& store = ws_.store;
  // A full scratch area refuses the candidate before a slot is taken.
  if (store.ElementCount >= kScratchSlots) return false;
  NewSlot(ws_);
  const int slot = store.ElementCount;
  SaveElem(ws_, slot);
  if (store.ElementCount != slot) return false;
  // A coordinate beyond the store's limit or a zero radius leaves a slot with a negative type:
  // no answer to offer, and the next candidate may take the slot.
  if (ws_.CurrentElement.type < 0) {
    // Gives the slot back, so the count again ends at the last candidate that was kept.
    store.ElementCount = slot - 1;
    return false;
  }
  // Counted before drawing, so a candidate that was saved counts even when neither hook is set.
  ++count_;
  // Offered answers show highlighted, as they do again after every redraw.
  if (ws_.hooks.highlightCurrentElement) {
    ws_.hooks.highlightCurrentElement();
  } else if (ws_.hooks.drawCurrentElement) {
    ws_.hooks.drawCurrentElement();
  }
  return true;
}

}  // namespace nvx
