// Draws the current element by its type, with its layer, colour and line style rules.
#pragma once

#include "display/RenderState.h"

namespace nvx {

struct ElementBuffer;
struct Workspace;

// False for an element on a hidden layer; the pseudo layer 10 always shows, and everything
// shows while a toolpath is displayed.
bool LayerShown(const Workspace& ws, int layer);

// Draws ws.CurrentElement on the target in colour number `colourIndex`. Returns the colour
// number actually used (the paper-colour rule may move it on).
int DrawElement(RenderTarget& target, int colourIndex);

}  // namespace nvx
