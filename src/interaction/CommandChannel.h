// What the main window does with a text a sibling program sends it: "command|argument".
#pragma once

#include <functional>
#include <string_view>

namespace nvx {

struct Workspace;

enum class ChannelOutcome {
  Done,         // acted on (or ignored with a message); nothing more for the window to do
  CloseWindow,  // "End": bring the main window to the top and close it, which ends the program
};

// A source of new group numbers: a free chain/group number already counted as a group, or 0
// when none is free.
using GroupNumberSource = std::function<int()>;

// Acts on one received text. "LoadShape" reads "Shape.nvx" from the temporary folder into the
// drawing as an insertion: with a group number from `newGroup` the shape becomes that group and
// the file's view is ignored; without one (or when it gives 0) the elements join the drawing
// free, as Open does when the drawing is kept. Then the menus are updated, and the view is
// fitted when AutoFit is on and something was read. A missing file gives the reader's own
// message. "End" returns CloseWindow. Any other command, and a text without "|", is ignored
// with a message on the status line. Trailing blanks and line ends do not count; the argument
// is not used. Either way the window then clears its field and focuses the first viewport.
ChannelOutcome RunChannelCommand(Workspace& ws, std::string_view text, const GroupNumberSource& newGroup = {});

}  // namespace nvx
