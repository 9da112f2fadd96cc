// Building a chain: started at a picked element, followed along connected elements, ended.
#pragma once

#include <string>
#include <vector>

#include "core/CommandState.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// How a run of FollowChain ended.
enum class FollowEnd {
  Target,     // the target element was taken
  Closed,     // the chain came back to its first element (or, in Group to Chain, its start)
  NotClosed,  // nothing more connects
  Waiting,    // several elements connect: they are offered in ws.chains.follow.branches
  Aborted,    // Escape: the chain ends where it is
};

// What a follow is asked to do.
struct FollowRequest {
  int target = 0;      // follow until this element is taken; 0 with `close`
  bool close = false;  // follow until the chain returns to its first element
  bool groupToChain = false;
  int groupTag = 0;    // with groupToChain: the members' tag
  // At a branch the first candidate is taken instead of asking (Group to Chain on its own).
  bool takeFirstBranch = false;
};

// Begins a chain at the picked element: a number, the element tagged and drawn in the chain
// colour, the chain file created with its start record and the element's record. False, with a
// beep and a message and nothing begun, for an element that is in a chain or group already, or
// when every number is in use or the file cannot be written. Group to Chain starts chains at
// members of a group, whose tag it passes as `memberTag`.
bool StartChain(Workspace& ws, const PickResult& pick, int memberTag = 0);

// Begins a chain that no pick starts (a chain read from a file): the chain in progress ended,
// a number, its start point in the table and the chain file with its start record. False, with
// a beep and a message, when every number is in use or the file cannot be written.
bool OpenChainAt(Workspace& ws, Point3 start, int startColour, int layer);

// The line or arc `element` joins the chain in progress, travelled from its first point to its
// second, or the other way when `reverse`: tagged, drawn as chained and written as a record.
void AppendElementToChain(Workspace& ws, int element, bool reverse);

// Append mode: a point element joins the chain in progress as a point record.
void AppendChainPoint(Workspace& ws, int element);

// Follows the chain in progress. Shows "Hit ESC to Abort chaining" while it scans.
FollowEnd FollowChain(Workspace& ws, const FollowRequest& request);

// The user chose `element` among the offered branches: it is taken and following goes on.
// Waiting again (with a beep) when `element` is not one of them.
FollowEnd TakeBranch(Workspace& ws, int element);

// A right click at a branch: the chain ends where it is, without a message.
void StopAtBranch(Workspace& ws);

// Closes the chain file and ends the chain in progress, if any; the Chain button reads "Chain".
void EndChain(Workspace& ws);

// Ends any chain, frees every number, deletes every chain file of the temporary folder.
void ResetChains(Workspace& ws);

// Whether a chain file exists in the temporary folder.
bool AnyChainFile(const Workspace& ws);

// Every chain file of the temporary folder, in ascending name order.
std::vector<std::string> ChainFilesInOrder(const Workspace& ws);

}  // namespace nvx
