// The chaining both burn and measure do: a drawing read as info reads it, one group of every
// line and arc, and Group to Chain on its own, as a user does it with the menus.
#pragma once

#include <string>

#include "groups/GroupToChain.h"

namespace nvx::cli {

class CliSession;

struct DrawingChains {
  bool read = false;  // false when nothing was read from the file (a message went to stderr)
  GroupToChainResult result;
  // What was left out before chaining (elements lying on top of others) and what chaining
  // reported (gaps closed, a stop for want of chain numbers).
  JobReport report;
};

// Reads `path` into the session and chains it with `options`. Lines and arcs lying on top of
// others are deleted first, and lines running on beyond others shortened (a line drawn twice
// would be cut twice). Lines and arcs only: the
// points of a drawing mark centres, and a chain of points would join them as straight cuts.
// `command` names the command in the failure message.
DrawingChains ReadAndChain(CliSession& session, const std::string& path, const GroupToChainOptions& options,
                           const char* command);

}  // namespace nvx::cli
