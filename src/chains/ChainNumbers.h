// The pool of chain and group numbers and their start points.
#pragma once

namespace nvx {

struct Workspace;

// Every number 1..MaximumChains free and both counters 0; the table takes the setting's size.
void ClearChainTable(Workspace& ws);

// The lowest free number, its x set to 0 and the in-use counter raised; 0 when none is free.
int AllocateChainNumber(Workspace& ws);

// Gives `number` back to the pool; a group's number lowers the group counter too.
void FreeChainNumber(Workspace& ws, int number, bool group);

}  // namespace nvx
