#include "geometry/DeleteElements.h"

#include <array>
#include <functional>

#include "core/CommandState.h"
#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Platform.h"
#include "core/Workspace.h"

namespace nvx {

FullLoading::FullLoading(Workspace& ws) : ws_(ws), before_(ws.LoadDeleted) { ws_.LoadDeleted = true; }
FullLoading::~FullLoading() { ws_.LoadDeleted = before_; }

namespace {

constexpr int kChainedText = 993;       // "Can't Delete Element while Chained"
constexpr int kChainErrorTitle = 1053;  // "Chain Error"
constexpr int kGroupColour = 18;        // colour number in which group members are drawn

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The commands treat both kinds of line as one.
int Kind(int type) { return type == element_type::kHandLine ? element_type::kLine : type; }

const char* UnDeleteItem(int type) {
  switch (Kind(type)) {
    case element_type::kPoint: return "mnuPUnDelete";
    case element_type::kLine: return "mnuLUnDelete";
    case element_type::kArc: return "mnuCUnDelete";
    default: return nullptr;
  }
}

const char* DeleteItem(int type) {
  switch (Kind(type)) {
    case element_type::kPoint: return "mnuPDelete";
    case element_type::kLine: return "mnuLDelete";
    case element_type::kArc: return "mnuCDelete";
    default: return nullptr;
  }
}

void SetItem(Workspace& ws, const char* id, bool available) {
  if (id != nullptr) ws.menus.SetAvailable(id, available);
}

// The counter that holds elements of `type`.
int Remaining(const ElementCounts& counts, int type) {
  switch (type) {
    case element_type::kPoint: return counts.PointCount;
    case element_type::kLine:
    case element_type::kHandLine: return counts.LineCount;
    case element_type::kArc: return counts.ArcCount;
    case element_type::kHatch: return counts.HatchCount;
    case element_type::kDimension:
    case element_type::kDimension2:
    case element_type::kText: return counts.AnnotationCount;
    default: return 0;
  }
}

// Slots of the drawing that really exist; an undo record may outlive a save that compacted
// the store.
bool InDrawing(const Workspace& ws, int index) {
  return index > kScratchSlots && index <= ws.store.LastSlot() && index <= ws.store.Capacity();
}

int StoredType(const Workspace& ws, int index) { return DecodeType(ws.store[index].code); }

// A hatch line's tag is its hatch set, not a chain.
bool Chained(int type, int tag) { return tag > 0 && type != element_type::kHatch; }

void RefuseChained(Workspace& ws) {
  ws.platform.Tell(ws.Text(kChainErrorTitle), ws.Text(kChainedText), Icon::Information);
}

void DrawInColour(Workspace& ws, int colour) {
  ElementBuffer& e = ws.CurrentElement;
  const int own = e.colour;
  e.colour = colour;
  Call(ws.hooks.drawCurrentElement);
  e.colour = own;
}

// Brings back the deleted element loaded in CurrentElement from `index`: its type, its
// membership without the restore mark, saved, counted and drawn.
void RestoreLoaded(Workspace& ws, int index) {
  ElementBuffer& e = ws.CurrentElement;
  e.type = DeletedType(e.type);
  if (HasRestoreMark(e.tag)) e.tag += kRestoreMarkOffset;
  SaveElem(ws, index);
  if (e.type < 0) return;
  CountElement(ws.counts, e.type, +1);
  Call(ws.hooks.drawCurrentElement);
}

// Undo of a created element: deleted without the restore mark, unless something else already
// deleted it (the mark would then bring it back).
void DeleteCreated(Workspace& ws, int index) {
  if (!InDrawing(ws, index) || StoredType(ws, index) < 0) return;
  LoadElem(ws, index);
  DeleteLoadedElement(ws, index, false);
}

// Undo of a trim, chamfer or fillet: the element regains the parameters it had. One deleted
// since keeps its mark and is not drawn.
void RestoreParameters(Workspace& ws, int index, const std::array<double, 7>& snapshot) {
  if (!InDrawing(ws, index)) return;
  FullLoading full(ws);
  LoadElem(ws, index);
  ElementBuffer& e = ws.CurrentElement;
  const bool live = e.type >= 0;
  if (live) Call(ws.hooks.eraseCurrentElement);
  for (std::size_t k = 1; k <= 6; ++k) e.P[k] = snapshot[k];
  SaveElem(ws, index);
  if (live && e.type >= 0) Call(ws.hooks.drawCurrentElement);
}

// Undo of a single delete; an element brought back meanwhile (UnDelete) stays as it is.
void RestoreDeleted(Workspace& ws, int index) {
  if (!InDrawing(ws, index) || !IsDeletedType(StoredType(ws, index))) return;
  FullLoading full(ws);
  LoadElem(ws, index);
  RestoreLoaded(ws, index);
}

}  // namespace

void DeleteLoadedElement(Workspace& ws, int index, bool restoreMark) {
  ElementBuffer& e = ws.CurrentElement;
  Call(ws.hooks.eraseCurrentElement);
  const int type = e.type;
  if (restoreMark) e.tag -= kRestoreMarkOffset;
  e.type = DeletedType(type);
  SaveElem(ws, index);
  CountElement(ws.counts, type, -1);
}

DeleteOutcome DeleteByType(Workspace& ws, int type, int index, DeleteMode mode) {
  DeleteOutcome outcome;
  const bool candidate = InDrawing(ws, index) && StoredType(ws, index) >= 0 && Kind(StoredType(ws, index)) == Kind(type);
  if (candidate) {
    LoadElem(ws, index);
    if (Chained(ws.CurrentElement.type, ws.CurrentElement.tag)) {
      WarningBeep(ws);
      RefuseChained(ws);
    } else {
      DeleteLoadedElement(ws, index, mode == DeleteMode::CurrentElement);
      UndoRecord& undo = ws.command.undo;
      undo.deletedElement = index;
      undo.modified1 = 0;
      undo.modified2 = 0;
      SetItem(ws, UnDeleteItem(type), true);
      outcome.deleted = true;
    }
  }
  outcome.anyLeft = Remaining(ws.counts, type) > 0;
  if (outcome.deleted) {
    if (!outcome.anyLeft) SetItem(ws, DeleteItem(type), false);
    Call(ws.hooks.enableMenus);
  }
  return outcome;
}

DeleteAllOutcome DeleteAllOfType(Workspace& ws, int type) {
  DeleteAllOutcome outcome;
  if (type < 0) return outcome;
  for (int index = kFirstDrawingSlot; InDrawing(ws, index); ++index) {
    if (StoredType(ws, index) != type) continue;
    LoadElem(ws, index);
    if (Chained(type, ws.CurrentElement.tag)) {
      ++outcome.skippedChained;
      continue;
    }
    DeleteLoadedElement(ws, index, false);
    ++outcome.deleted;
  }
  if (outcome.skippedChained > 0) RefuseChained(ws);
  outcome.anyLeft = Remaining(ws.counts, type) > 0;
  if (outcome.deleted > 0) {
    SetItem(ws, UnDeleteItem(type), true);
    if (!outcome.anyLeft) SetItem(ws, DeleteItem(type), false);
    Call(ws.hooks.enableMenus);
  }
  return outcome;
}

int UnDeleteType(Workspace& ws, int type) {
  if (type < 0) return 0;
  const int deletedForm = DeletedType(type);
  FullLoading full(ws);
  int restored = 0;
  for (int index = kFirstDrawingSlot; InDrawing(ws, index); ++index) {
    if (StoredType(ws, index) != deletedForm) continue;
    LoadElem(ws, index);
    RestoreLoaded(ws, index);
    ++restored;
  }
  SetItem(ws, UnDeleteItem(type), false);
  if (restored > 0) Call(ws.hooks.enableMenus);
  return restored;
}

int UndeleteLastDelete(Workspace& ws) {
  if (ws.views.ViewBusy) return 0;
  FullLoading full(ws);
  int restored = 0;
  bool textRestored = false;
  for (int index = kFirstDrawingSlot; InDrawing(ws, index); ++index) {
    if (!HasRestoreMark(ws.store[index].tag)) continue;
    LoadElem(ws, index);
    ElementBuffer& e = ws.CurrentElement;
    const int type = DeletedType(e.type);
    // A live element (a group numbered above 1000) only looks marked: it is left alone.
    if (type < 0) continue;
    e.type = type;
    e.tag += kRestoreMarkOffset;
    SaveElem(ws, index);
    if (e.type < 0) continue;
    CountElement(ws.counts, type, +1);
    const bool member = e.tag != 0 && type != element_type::kHatch;
    DrawInColour(ws, member ? kGroupColour : e.colour);
    textRestored = textRestored || type == element_type::kText;
    ++restored;
  }
  // Texts are laid out by the full redraw of the first viewport.
  if (textRestored && ws.views.hooks.redraw) ws.views.hooks.redraw(0);
  if (restored > 0) Call(ws.hooks.enableMenus);
  return restored;
}

bool RestoreDeletedElement(Workspace& ws, int index) {
  if (!InDrawing(ws, index) || !IsDeletedType(StoredType(ws, index))) return false;
  FullLoading full(ws);
  LoadElem(ws, index);
  RestoreLoaded(ws, index);
  return ws.CurrentElement.type >= 0;
}

bool UndoLastOperation(Workspace& ws) {
  if (ws.views.ViewBusy) return false;
  UndoRecord& undo = ws.command.undo;
  const bool recorded = undo.modified1 != 0 || undo.deletedElement != 0 || undo.deletedChain != 0;
  if (undo.modified1 != 0) {
    if (undo.created != 0) DeleteCreated(ws, undo.created);
    RestoreParameters(ws, undo.modified1, undo.snapshot1);
    if (undo.modified2 != 0) RestoreParameters(ws, undo.modified2, undo.snapshot2);
  }
  if (undo.deletedElement != 0) RestoreDeleted(ws, undo.deletedElement);
  const int chain = undo.deletedChain;
  undo = UndoRecord{};
  if (chain != 0 && ws.hooks.restoreChain) ws.hooks.restoreChain(chain);
  if (recorded) Call(ws.hooks.enableMenus);
  return recorded;
}

void TakeUndoSnapshot(Workspace& ws, int element1, int element2) {
  UndoRecord& undo = ws.command.undo;
  // A new operation: what an earlier one created or deleted is no longer undone.
  undo = UndoRecord{};
  if (InDrawing(ws, element1)) {
    undo.modified1 = element1;
    undo.snapshot1 = ws.store[element1].P;
  }
  if (InDrawing(ws, element2)) {
    undo.modified2 = element2;
    undo.snapshot2 = ws.store[element2].P;
  }
}

void RememberCreated(Workspace& ws, int index) { ws.command.undo.created = index; }

}  // namespace nvx
