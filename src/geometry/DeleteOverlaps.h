// Lines and arcs lying on top of others without being their exact copies: removed or shortened.
#pragma once

namespace nvx {

struct Workspace;

// How far apart two elements may lie and still be taken as one on top of the other (drawing
// units): the drawing's own coincidence tests round to 4 or 5 decimals.
inline constexpr double kOverlapTolerance = 1e-4;

struct OverlapResult {
  int deleted = 0;    // lines and arcs wholly covered by others
  int shortened = 0;  // lines of which only the part beyond the others is kept
};

// On the visible layers, lines and arcs drawn solid, longest first: a line that lies on a longer collinear line (or on the
// lines kept along it, end to end) is deleted with the restore mark; a line that runs on beyond
// them at one end only keeps that end's part. An arc wholly covered by the arcs kept on its
// circle is deleted. Exact copies are Delete Duplicate's; run it first.
OverlapResult DeleteOverlaps(Workspace& ws);

}  // namespace nvx
