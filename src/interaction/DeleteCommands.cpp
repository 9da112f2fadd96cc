// Deleting picked elements: P-, L- and C-Delete and the side button's Delete Elements.
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/DeleteElements.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/Picking.h"

namespace nvx {

namespace {

constexpr int kPickArcToDelete = 45;   // "Pick Arc to delete"
constexpr int kPickLineToDelete = 70;  // "Pick Line to delete"
constexpr int kPickPoint = 78;         // "Pick Point"
constexpr int kSelectToDelete = 95;    // "Select Element to Delete"

// Deletes the picked element of `type`; the command stays at step 1 while any is left.
void DeleteOfType(CommandEngine& e, int type, int index) {
  const DeleteOutcome outcome = DeleteByType(e.ws(), type, index, DeleteMode::Interactive);
  e.EnableMenus();
  if (!outcome.anyLeft) {
    e.ShowPrompt("");
    e.state().CommandStep = 0;
  }
}

void PointDelete(CommandEngine& e) {
  const PickResult pick = PickPoint(e.ws(), e.PickScope());
  const bool pointElement = pick.element > kScratchSlots && pick.element <= e.ws().store.LastSlot() &&
                            DecodeType(e.ws().store[pick.element].code) == element_type::kPoint;
  if (!pointElement) {
    e.Beep();
    return;
  }
  DeleteOfType(e, element_type::kPoint, pick.element);
}

void LineDelete(CommandEngine& e) {
  if (const auto pick = e.PickOfKind(PickKind::Line)) DeleteOfType(e, element_type::kLine, pick->element);
}

void ArcDelete(CommandEngine& e) {
  if (const auto pick = e.PickOfKind(PickKind::Arc)) DeleteOfType(e, element_type::kArc, pick->element);
}

// Any element the picker finds; a chained one is refused. It can be taken back with Undo Last
// Operation, and the command waits for the next pick.
void DeleteElements(CommandEngine& e) {
  const auto pick = e.PickOfKind(PickKind::AnyButPoint);
  if (!pick) return;
  const int type = DecodeType(e.ws().store[pick->element].code);
  DeleteByType(e.ws(), type == element_type::kHandLine ? element_type::kLine : type, pick->element,
               DeleteMode::Interactive);
  e.EnableMenus();
}

const CommandRow kDeleteCommands[] = {
    {command::kPointDelete, "mnuPDelete", kPickPoint, nullptr, PointDelete, nullptr},
    {command::kLineDelete, "mnuLDelete", kPickLineToDelete, nullptr, LineDelete, nullptr},
    {command::kCircleDelete, "mnuCDelete", kPickArcToDelete, nullptr, ArcDelete, nullptr},
    {command::kDeleteElements, "cmdDelete", kSelectToDelete, nullptr, DeleteElements, nullptr},
};

}  // namespace

std::span<const CommandRow> DeleteCommands() { return kDeleteCommands; }

}  // namespace nvx
