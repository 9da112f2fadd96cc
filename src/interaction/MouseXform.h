// By Mouse: the chains and groups carried by the cursor, turned and mirrored by keys and the
// command buttons, and left where the right button puts them.
#pragma once

#include <string>

namespace nvx {

class CommandEngine;
struct Workspace;
enum class MouseButton;

// While the carried geometry follows the mouse, the engine hands over what belongs to it.
// Each returns true when it took the event.

// A mouse move: the carried geometry follows the cursor (on the snap grid) unless anchored.
bool MouseXformTakesMove(CommandEngine& e);
// Left: anchors the geometry at the clicked point (a second click lets it follow again);
// right: puts the geometry down. No popup opens.
bool MouseXformTakesClick(CommandEngine& e, int viewport, MouseButton button, double px, double py);
// "+" and "-" turn by the angular step, Enter mirrors, Escape puts the geometry down.
bool MouseXformTakesKey(CommandEngine& e, int keyCode);
// The relabelled command buttons (Angle, CCW, CW, Mirror) and the Copy/Move toggle.
bool MouseXformTakesItem(CommandEngine& e, const std::string& id);

// Another command, New or Open ends the mode: the carried geometry is dropped and the drawing
// stays as it was before the mode began.
void DropMouseXform(CommandEngine& e);

// The tool tip a command column button shows while the geometry is carried; empty otherwise.
std::string MouseXformButtonTip(const Workspace& ws, const std::string& id);

// The message-bar prompt of the mode: "Mouse Xform [Copy]  Rotation Angle:90".
std::string MouseXformPrompt(const Workspace& ws);

}  // namespace nvx
