// The exact measures of the chains: how many are open, the parts and holes among the closed ones,
// the length of them all and the area the closed ones enclose, holes taken away.
#pragma once

#include <map>
#include <string>

#include "chains/ProfileMeasure.h"
#include "core/JobReport.h"

namespace nvx {

struct Workspace;

struct ChainAreaMeasure {
  int chains = 0;
  int openChains = 0;
  int firstOpen = 0;  // the first open chain, counted from 1 in number order; 0 when none
  int parts = 0;      // closed chains inside an even number of closed chains (pieces in holes too)
  int holes = 0;      // closed chains inside an odd number of closed chains
  double boundaryLength = 0;  // of every chain
  // Of the closed chains, each counted by what it lies in: added inside an even number of
  // closed chains (a part, an island in a hole), taken away inside an odd number (a hole).
  double area = 0;
  ProfileExtents extents;  // of every chain
  bool stopped = false;    // Escape while the chains were read
  JobReport report;        // every open chain, with its ends, as a burn would list it
};

// The chains whose chain file texts `texts` holds by number.
ChainAreaMeasure MeasureChainTexts(Workspace& ws, const std::map<int, std::string>& texts);

// Every chain file of the temporary folder.
ChainAreaMeasure MeasureChainFiles(Workspace& ws);

}  // namespace nvx
