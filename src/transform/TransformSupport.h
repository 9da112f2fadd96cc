// What the transforms of chains and groups share: the slots they act on, the checks made before
// anything changes, saving in place, and the chains left as groups afterwards.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "geometry/ElementTransform.h"

namespace nvx {

struct Workspace;
struct ElementRecord;

// A live element that the transforms take: any non-zero tag, but a hatch line only when it is
// grouped (its positive tag is its hatch set, not a chain).
bool InSelection(const ElementRecord& record);

// The slots first..last whose element is in the selection and passes `moves(type)`.
std::vector<int> SelectedSlots(const Workspace& ws, int first, int last, bool (*moves)(int type, ScaleAxisMode mode),
                               ScaleAxisMode mode);

// Whether `added` more elements fit into the store after its last slot: the store stops growing
// a step past its growth limit, and a transform refuses rather than stop half done.
bool RoomFor(const Workspace& ws, long long added);

// Why the store could not keep an element as a transform left it.
enum class Storability {
  Fine,
  OutOfRange,  // a value not finite or beyond the store's coordinate limit
  ZeroLength,  // a line or hand line collapsed to a point, an arc to radius 0
};
Storability CheckStorable(int type, const ElementValues& P);

// Saves ws.CurrentElement back into its own slot. The store refuses a line of zero length by
// taking back the last slot; that is only right for a new element, so the count is kept here.
void SaveInPlace(Workspace& ws, int slot);

// A refusal before anything changed: the warning beep and text `text` under "Modify Geometry".
// Returns the text shown.
std::string RefuseTransform(Workspace& ws, int text);

// After a transform: the chain files are deleted and the chains' members become groups (every
// chain, or only those in `chains`), the group count becomes `highestTag` and Group to Chain is
// enabled. Nothing when `highestTag` is 0.
void ChainsBecomeGroups(Workspace& ws, int highestTag, const std::set<int>* chains);

// Text numbers the transforms show.
inline constexpr int kModifyGeometryTitle = 1119;  // "Modify Geometry"
inline constexpr int kOutsideRangeText = 9;        // "Number outside Range"
inline constexpr int kZeroLengthText = 1185;       // "Zero Length not allowed"
inline constexpr int kTooManyElementsText = 1115;  // "Maximum number of elements exceeded"

}  // namespace nvx
