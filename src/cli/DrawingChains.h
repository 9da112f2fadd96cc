// The chaining both burn and measure do: a drawing read as info reads it, one group of every
// line and arc, and Group to Chain on its own, as a user does it with the menus.
#pragma once

#include <string>
#include <vector>

#include "groups/GroupToChain.h"

namespace nvx::cli {

class CliSession;

// The drawing's layers to chain, by name (the block-aware reader keeps the drawing's layer
// names; the plain reader's layers are the numbers 0 to 9): every shown layer, or only those of
// `only`; never those of `skip`. Names compare without regard to case.
struct LayerChoice {
  std::vector<std::string> only;
  std::vector<std::string> skip;
};

struct DrawingChains {
  bool read = false;  // false when nothing was read from the file (a message went to stderr)
  GroupToChainResult result;
  // What was left out before chaining (elements lying on top of others, construction lines,
  // layers hidden or not chosen) and what chaining reported (gaps closed, a stop for want of
  // chain numbers).
  JobReport report;
  std::string problem;  // a layer named in the choice that the drawing does not have
};

// Reads `path` into the session and chains it with `options`. Lines and arcs lying on top of
// others are deleted first, and lines running on beyond others shortened (a line drawn twice
// would be cut twice). Lines and arcs only: the
// points of a drawing mark centres, and a chain of points would join them as straight cuts.
// `command` names the command in the failure message.
DrawingChains ReadAndChain(CliSession& session, const std::string& path, const GroupToChainOptions& options,
                           const char* command, const LayerChoice& layers = {});

}  // namespace nvx::cli
