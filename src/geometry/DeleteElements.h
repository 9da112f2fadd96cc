// Deleting elements by type, bringing them back, and the one-level undo of edits and deletes.
#pragma once

namespace nvx {

struct Workspace;

// A deletion that "Undelete Last Delete" may take back lowers the element's membership by this
// much, so that any membership below kRestoreMarkLimit marks such an element. Both lie far
// beyond the most chains and groups there may be (kMostChainsAllowed).
inline constexpr int kRestoreMarkOffset = 1 << 26;
inline constexpr int kRestoreMarkLimit = -(1 << 25);

constexpr bool HasRestoreMark(int tag) { return tag < kRestoreMarkLimit; }

// A stored type that is the deleted form -(t + 10) of some type t.
constexpr bool IsDeletedType(int type) { return type <= -10; }

// LoadElem copies deleted records in full while this lives (they keep their places when the
// whole store is worked over).
class FullLoading {
 public:
  explicit FullLoading(Workspace& ws);
  ~FullLoading();
  FullLoading(const FullLoading&) = delete;
  FullLoading& operator=(const FullLoading&) = delete;

 private:
  Workspace& ws_;
  bool before_;
};

// Erases the element just loaded into CurrentElement from slot `index`, gives it the delete
// mark (and with `restoreMark` lowers its membership by kRestoreMarkOffset), saves it and takes
// it off the counters. The caller has checked that the element is live.
void DeleteLoadedElement(Workspace& ws, int index, bool restoreMark);

// How DeleteByType was called.
enum class DeleteMode {
  Interactive = 0,     // P-, L- or C-Delete on a picked element
  CurrentElement = 1,  // the layer and colour dialogs: the deletion carries the restore mark
};

struct DeleteOutcome {
  bool deleted = false;  // false: chained (refused with a message) or not a live element of the type
  bool anyLeft = false;  // elements of the type remain; false disables its Delete item
};

// Deletes the element at `index` for P-Delete (type 0), L-Delete (type 1 or 3: both kinds of
// line) or C-Delete (type 2). A chained element is refused with a beep and "Can't Delete
// Element while Chained". Otherwise it becomes the undo record's deleted element, the
// record's modified elements are cleared, and the type's UnDelete item is enabled.
DeleteOutcome DeleteByType(Workspace& ws, int type, int index, DeleteMode mode);

struct DeleteAllOutcome {
  int deleted = 0;
  int skippedChained = 0;  // refused once with a message at the end
  bool anyLeft = false;
};

// Ctrl+A in P-Delete and L-Delete: every element whose stored type is exactly `type`, except
// chained ones (a hatch line's tag is its hatch set, not a chain). The undo record is untouched.
DeleteAllOutcome DeleteAllOfType(Workspace& ws, int type);

// P-, L- and C-UnDelete: every deleted element whose stored type was `type` comes back, and the
// type's UnDelete item is disabled. Returns how many came back.
int UnDeleteType(Workspace& ws, int type);

// Brings back every element that carries the restore mark (Delete Duplicate, the layer and
// colour dialogs' deletes, ...). Nothing while a view operation is busy. Returns how many.
int UndeleteLastDelete(Workspace& ws);

// Brings back the deleted element at `index`: its type restored, the counters raised, drawn.
// False when the slot holds no deleted element.
bool RestoreDeletedElement(Workspace& ws, int index);

// Takes back the last trim, chamfer or fillet (the created element is deleted, the modified
// ones regain their parameters), the last single delete, and the last deleted chain (through
// ws.hooks.restoreChain). Then the record is empty. Nothing while a view operation is busy;
// false when nothing was recorded.
bool UndoLastOperation(Workspace& ws);

// Before a trim, chamfer or fillet changes them: remembers the elements (0 for none) and their
// parameters, and starts a new record (no deleted element, chain or created element).
void TakeUndoSnapshot(Workspace& ws, int element1, int element2);

// The fillet arc or chamfer line the operation added, which undo deletes.
void RememberCreated(Workspace& ws, int index);

}  // namespace nvx
