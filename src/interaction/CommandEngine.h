// The interactive command machine that the window, the command-line tool and the tests drive.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/CommandState.h"
#include "geometry/Candidates.h"
#include "geometry/GeometryError.h"
#include "groups/Groups.h"
#include "interaction/CommandTable.h"
#include "interaction/Picking.h"

namespace nvx {

struct Workspace;
class SurfaceSet;

enum class MouseButton { Left, Right, Middle };

// Keys of the drawing viewports: letters and symbols as their upper-case character, the rest
// as these codes (above the character range, so that Insert and "-" differ).
namespace key {
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kInsert = 0x100;
inline constexpr int kDelete = 0x101;
}  // namespace key

// What an element pick accepts.
enum class PickKind {
  Line,         // lines and hand-rough lines
  Arc,          // arcs and circles
  LineOrArc,    // any of the above
  AnyButPoint,  // every element the element picker finds
};

// The entries of the right-button popup.
enum class PopupChoice { Escape, Continue, Redraw, Calculator };

class CommandEngine {
 public:
  // Takes over the command hooks of `ws` (Escape, menu enabling) until destroyed.
  CommandEngine(Workspace& ws, SurfaceSet& surfaces);
  ~CommandEngine();
  CommandEngine(const CommandEngine&) = delete;
  CommandEngine& operator=(const CommandEngine&) = delete;

  Workspace& ws() { return ws_; }
  SurfaceSet& surfaces() { return surfaces_; }
  CommandState& state();

  // ---- What the window and the script send ----

  // A menu item or a side button; false when the id is none of the commands built here.
  bool RunItem(const std::string& id);
  // A top-level menu was opened: a pending typed input is withdrawn.
  void MenuOpened();
  void MouseMove(int viewport, double px, double py);
  void MouseDown(int viewport, MouseButton button, bool shift, double px, double py);
  void KeyPress(int viewport, int keyCode, bool ctrl);
  void KeyUp(int viewport, int keyCode);
  void Popup(PopupChoice choice);
  // The open value dialog: its fields' texts and the chosen option ("Accept"), or its Esc.
  void AcceptDialog(const std::vector<std::string>& fields, int option);
  // A check box of the open dialog changed; the command may show or hide parts of the dialog.
  void SetDialogCheck(std::size_t index, bool checked);
  // The second option group's choice, or the list's, changed.
  void SetDialogSecondOption(int option);
  void SetDialogListChoice(int choice);
  void CloseDialog();
  // Enter in the message bar's typed-input line with its text; Esc there.
  void InputLineEnter(const std::string& text);
  void InputLineEscape();
  // A text from a sibling program ("LoadShape|...", "End"); true when the window must close.
  bool ChannelText(const std::string& text);

  // ---- The command flow the command rows use ----

  void StartCommand(int code, int promptNumber);
  void CancelCommand();
  void CompleteCommand(int restartPrompt);
  void ReportGeometryError(GeometryError error);
  void ShowPrompt(const std::string& text);
  void ShowPromptText(int number);
  // The prompt of the next step, which becomes CommandStep + 1.
  void Advance(int promptNumber);
  void Beep();
  bool RepeatLast() const;

  // What the pickers need beyond the workspace (the surfaces that measure texts).
  PickContext PickScope() const;
  // An element pick into pick 1 or 2; beeps and returns false when nothing of `kind` was hit.
  bool PickElementInto(int which, PickKind kind);
  // An element pick that is not kept as pick 1 or 2 (commands that act on every click).
  std::optional<PickResult> PickOfKind(PickKind kind);
  // A point pick; the point is appended to state().points and returned.
  PickPoint3 PickPointInto(int which);
  // The element in pick 1 or 2 drawn normally again and forgotten.
  void ReleasePick(int which);

  // Candidates the construction just wrote; step 3 with `promptNumber`, or the error reported.
  void OfferCandidates(const CandidateResult& result, CandidateKind kind, int promptNumber);
  // Point candidates of an intersection: one point is made at once, two are offered.
  void OfferPoints(const std::vector<PickPoint3>& points, int promptNumber);
  // Step 3: the clicked candidate becomes a real element; then the command completes.
  void ChooseCandidate(int restartPrompt);
  // Every candidate erased and its slot marked deleted.
  void DeleteCandidates();

  // Opens `dialog` for the current command (the message bar's input line in Dos-style input).
  void OpenDialog(ValueDialog dialog);
  // The values a dialog of the current command holds, as text.
  static std::string FieldText(double value);

  // The snap grid (> 0), the guide grid (< 0) or none (0); the menu checks follow.
  void SetGrid(double value);
  // Rebuilds the enabled state of the construction items from the element counters.
  void EnableMenus();
  // The first corner of a zoom window in pixels, while one waits for its second corner.
  bool WindowCorner(double& px, double& py) const;
  // A group window: the two corners are asked for as a zoom window's are, and the free
  // elements inside that pass `filter` become a new group.
  void StartGroupWindow(int code, const GroupFilter& filter, const std::string& prompt);

 private:
  const CommandRow* Current() const;
  void OnClick(bool shift);
  bool WindowClick(int viewport, MouseButton button, double px, double py);
  void ToggleItem(const std::string& id);
  void SetToggle(int button);
  void ShortcutKey(int keyCode, bool ctrl);
  bool RunFileOrViewItem(const std::string& id);
  void UndoLast();
  // Automatic trimming: both picked elements trimmed to the accepted tangent arc.
  void TrimToNewArc(int arc);
  void AskNextTypedValue();
  void TypedCoordinates(const std::string& text);
  void AcceptValues(DialogValues values);
  void ToggleAnalysisLog();
  void SaveViewportImage();

  Workspace& ws_;
  SurfaceSet& surfaces_;
  bool hasWindowCorner_ = false;
  double windowCornerX_ = 0, windowCornerY_ = 0;
  std::vector<std::string> typedFields_;  // Dos-style: the values typed so far for the dialog
  std::optional<GroupFilter> groupWindow_;  // the window being asked for makes a group
};

}  // namespace nvx
