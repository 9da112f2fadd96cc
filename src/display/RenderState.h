// What the renderer carries from one primitive to the next, and the target it draws on.
#pragma once

#include "core/ViewState.h"
#include "display/DrawingSurface.h"

namespace nvx {

struct Workspace;

// Renderer state that lives for one drawing operation (a redraw, a highlight, an erase).
struct RenderState {
  Rgb24 lastColour = 0;      // the colour resolved last; indices 24..99 keep it
  bool erasing = false;      // drawing in the paper colour on purpose: no paper-colour skip
  bool printing = false;     // the printer page: white is drawn black, larger margins
  // Printer units per screen pixel on the printed page (1 on screen): annotation sized in
  // screen pixels grows with the picture.
  double pageRatio = 1;
  bool writingToolpath = false;  // points show as one dot in the Feed colour
  PenStyle defaultStyle = PenStyle::Solid;  // style of unstyled elements (a toolpath has its own)
  // Style of the element being drawn, from its `extra` value.
  bool styledThick = false;
  bool styledBroken = false;  // dotted or dash-dot: arcs get half the chords so the pattern shows
  // The annotation font made last; kept when a new one would be taller than the limit.
  FontSpec font;
  bool fontMade = false;
};

// One viewport being drawn: the workspace, the surface, the viewport's view and the state.
struct RenderTarget {
  Workspace& ws;
  DrawingSurface& surface;
  const ViewState& view;
  int viewport;
  RenderState& state;

  double Width() const { return surface.Width(); }
  double Height() const { return surface.Height(); }
  bool PlanView() const { return view.Yangle == 0; }
  bool XYView() const { return view.Xangle == 0 && view.Yangle == 0; }
};

}  // namespace nvx
