// Changes to a picked chain or group as a whole, or to one picked element: colour, layer, stop,
// line style, and the membership of a group.
#pragma once

namespace nvx {

struct Workspace;

// Every element of the picked element's chain or group (or hatch set) takes the current
// colour; a free element alone. Returns how many changed.
int ChangeColourOfMembers(Workspace& ws, int picked);

// The same with the current layer: each is drawn highlighted, or erased when its new layer is
// hidden.
int ChangeLayerOfMembers(Workspace& ws, int picked);

// The picked element becomes a stop (the stop colour), or, when it is one, takes the current
// colour again.
void ToggleStop(Workspace& ws, int picked);

// The picked line or arc steps through the line styles: solid, dotted, dash-dot, thick.
void ToggleLineStyle(Workspace& ws, int picked);

// Modify Group: a free element joins `group`; a member of any group leaves it. False (and
// nothing changed) for a chained element.
bool AddOrRemoveFromGroup(Workspace& ws, int picked, int group);

}  // namespace nvx
