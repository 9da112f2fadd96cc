// Offering the answers of a construction and turning the chosen one into a real element.
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/DeleteElements.h"
#include "geometry/ElementCreators.h"
#include "geometry/Trim.h"
#include "interaction/CommandEngine.h"
#include "interaction/Picking.h"

namespace nvx {

namespace {

// Maps the offered kind to the element type a pick must hit; None falls through to the empty type.
int CandidateType(CandidateKind kind) {
  switch (kind) {
    case CandidateKind::Point: return element_type::kPoint;
    case CandidateKind::Line: return element_type::kLine;
    case CandidateKind::Arc: return element_type::kArc;
    case CandidateKind::None: break;
  }
  return element_type::kEmpty;
}

bool SamePoint(const PickPoint3& a, const PickPoint3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// An empty list does nothing. One point, or a first two that are equal, needs no choice: the point
// is added and the command completes at the current row's first prompt, or 0 with no row.
// Otherwise each point is written as a candidate and offered.
void CommandEngine::OfferPoints(const std::vector<PickPoint3>& points, int promptNumber) {
  if (points.empty()) return;
  if (points.size() == 1 || SamePoint(points[0], points[1])) {
    AddPoint(ws_, points[0].x, points[0].y, points[0].z);
    const CommandRow* row = Current();
    CompleteCommand(row ? row->firstPrompt : 0);
    return;
  }
  CandidateResult result;
  {
    CandidateWriter writer(ws_);
    for (const PickPoint3& p : points) writer.AddPointCandidate({p.x, p.y, p.z});
    result = writer.Result();
  }
  OfferCandidates(result, CandidateKind::Point, promptNumber);
}

void CommandEngine::ChooseCandidate(int restartPrompt) {
  CommandState& s = state();
  const CandidateKind kind = s.candidateKind;
  const PickResult pick = kind == CandidateKind::Point ? PickPoint(ws_, PickScope()) : PickElement(ws_, PickScope());
  const int slot = pick.element;
  // Only a scratch slot (1 to kScratchSlots) of the offered kind is accepted; any other pick beeps
  // and leaves the choice waiting.
  if (slot < 1 || slot > kScratchSlots || DecodeType(ws_.store[slot].code) != CandidateType(kind)) {
    Beep();
    return;
  }
  s.lastPick = pick;
  LoadElem(ws_, slot);
  // The chosen values are copied before the candidates are deleted, so the deletion cannot touch
  // them.
  const auto P = ws_.CurrentElement.P;
  DeleteCandidates();
  switch (kind) {
    case CandidateKind::Point:
      AddPoint(ws_, P[1], P[2], P[3]);
      break;
    case CandidateKind::Line:
      AddLine(ws_, P[1], P[2], P[3], P[4], P[5], P[6]);
      break;
    case CandidateKind::Arc: {
      // After a point pick (Point Arc) the arc is the only element: undo starts from the
      // first modified element, so it goes first.
      if (s.firstPick > kScratchSlots) {
        // A firstPick beyond the scratch slots was an element pick, so both picks are snapshotted.
        TakeUndoSnapshot(ws_, s.firstPick, s.secondPick);
      } else {
        TakeUndoSnapshot(ws_, s.secondPick, 0);
      }
      const AddArcResult added = AddArc(ws_, P[1], P[2], P[3], P[4], P[5], P[6]);
      // On failure the error is reported and CompleteCommand is skipped, so the command keeps its
      // step.
      if (added.error != GeometryError::None) {
        ReportGeometryError(added.error);
        return;
      }
      RememberCreated(ws_, added.index);
      // Trimming runs only with AutoTrim on and a positive new slot.
      if (s.toggles.AutoTrim && added.index > 0) TrimToNewArc(added.index);
      break;
    }
    case CandidateKind::None:
      break;
  }
  CompleteCommand(restartPrompt);
}

}  // namespace nvx
