// The one-level view history behind "Last".
#pragma once

namespace nvx {

struct Workspace;

// Keeps the viewport's angles, scale and offsets as its last view.
void SaveLastView(Workspace& ws, int viewport);
// Exchanges the viewport's view with its last view; viewport 0's angles become the current ones.
void SwapLastView(Workspace& ws, int viewport);

}  // namespace nvx
