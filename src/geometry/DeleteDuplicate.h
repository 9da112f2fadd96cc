// Delete Duplicate: removes elements that lie exactly on top of earlier ones.
#pragma once

namespace nvx {

struct Workspace;

// Decimal places to which two elements' parameters must agree to be duplicates.
inline constexpr int kDuplicatePlaces = 5;

// PBROUND(value, kDuplicatePlaces), with the same result, but without its decimal conversion
// wherever that cannot change the outcome.
double RoundedForDuplicates(double value);

struct DuplicateResult {
  int deleted = 0;
  bool aborted = false;  // stopped by the abort flag (right button or Escape) at a pause
};

// For each live element j on a visible layer, in slot order, every later live element i of the
// same type on a visible layer is deleted (with the restore mark) when its six parameters
// equal j's after rounding to kDuplicatePlaces, or, for a line, when it runs exactly from j's
// end to j's start. An element deleted this way takes no further part. At the turn of each j
// in slot 11 + 5k the message bar and the progress bar show how far the pass is, pending events
// run, and an abort flag of -1 stops the pass (the flag is cleared at the start and after
// stopping). A completed pass ends with "Deleted N Duplicate(s)" in the message bar.
//
// The outcome is that of comparing every pair in that order; hashing only finds, for each
// element, the first earlier survivor it duplicates.
//
// With `apartByStyle` a line drawn dotted or dash-dot is no duplicate of one drawn solid: a
// construction line over an outline leaves the outline whole.
DuplicateResult DeleteDuplicates(Workspace& ws, bool apartByStyle = false);

}  // namespace nvx
