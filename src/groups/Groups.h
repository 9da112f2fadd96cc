// Groups: free elements taken by a window, optionally of one kind or colour.
#pragma once

namespace nvx {

struct Workspace;

// What a group window takes.
struct GroupFilter {
  enum class Kind { All, Points, Lines, Arcs, LinesAndArcs };
  Kind kind = Kind::All;
  int colour = 0;          // 0 filters nothing
  bool notColour = false;  // every colour but `colour`
  // Lines and arcs drawn dotted or dash-dot (construction, centre lines) are not taken.
  bool leaveOutConstruction = false;
};

struct GroupWindow {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // any order; normalised when taken
};

// Takes every free element strictly inside the window as a new group: its members get the
// tag -n, are drawn in the group colour, and the group counter rises. Returns n, or 0 when no
// number was free or nothing was taken (the number is then released). Escape (ws.AbortFlag)
// stops the visit and keeps what was taken.
int MakeGroupFromWindow(Workspace& ws, GroupWindow window, const GroupFilter& filter);

// The window over the whole plane: every free element that a window could take.
int MakeGroupOfEverything(Workspace& ws, const GroupFilter& filter = {});

}  // namespace nvx
