// The chain numbers, their start points and the chain being built: state shared by chaining,
// groups and every stage that reads chains.
#pragma once

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nvx {

// The x of a chain table entry whose number is free.
inline constexpr double kFreeChainMarker = 98765.56789;

// Start points of chains and groups by number, 1..MaximumChains; entry 0 is unused.
struct ChainTable {
  std::vector<std::array<double, 3>> start;
  // By number: the chain's start was not picked by the user (Group to Chain on its own chose
  // it), so burning may start the chain wherever its lead fits best. Unset for a free number.
  std::vector<char> movableStart;
  int inUse = 0;        // chains and groups holding a number
  int groupsInUse = 0;  // of those, groups
  int firstMaybeFree = 1;  // no number below it is free: the search for a free one starts here

  int Size() const { return start.empty() ? 0 : static_cast<int>(start.size()) - 1; }
  bool Free(int number) const { return start[static_cast<std::size_t>(number)][0] == kFreeChainMarker; }
  bool MovableStart(int number) const {
    return number >= 1 && static_cast<std::size_t>(number) < movableStart.size() &&
           movableStart[static_cast<std::size_t>(number)] != 0;
  }
  void SetMovableStart(int number, bool movable) {
    if (number < 1 || number > Size()) return;
    if (movableStart.size() < start.size()) movableStart.resize(start.size(), 0);
    movableStart[static_cast<std::size_t>(number)] = movable ? 1 : 0;
  }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenTextFile = std::unique_ptr<std::FILE, FileCloser>;

// The one chain being built, while it is.
struct ChainInProgress {
  bool active = false;
  int number = 0;        // 0 when no number was free
  int firstElement = 0;  // for closure
  double x = 0, y = 0, z = 0;  // the current end point
  double lastArcRadius = 0;    // signed radius of the last arc record written
  int lastColour = 0, lastLayer = 0;  // of the last record written
  std::string path;            // its chain file
  OpenTextFile file;
  std::string* heldText = nullptr;  // where its records go instead while chain files are held
};

// A connected element that may come next: travelled forward (first point to second) or in
// reverse.
struct ChainBranch {
  int element = 0;
  bool reverse = false;
};

// Following a chain, kept between the scans so that a branch choice can wait for the user.
struct ChainFollow {
  bool waiting = false;       // branches are offered and the user chooses
  int target = 0;             // the element to follow to; 0 when following to close
  bool close = false;
  bool groupToChain = false;  // only members of group `groupTag` are taken
  int groupTag = 0;
  bool takeFirstBranch = false;  // at a branch, the first candidate without asking
  int scans = 0;              // the scan counter
  int scanStart = 0;          // where the next scan begins
  bool secondSeries = false;  // the one extra series of scans has begun
  std::vector<ChainBranch> branches;
  // When the chain closed across a gap within the chaining tolerance: the gap's size and the
  // point it was closed to (the chain's start). 0 when it closed exactly or did not close.
  double closedGap = 0;
  double gapX = 0, gapY = 0;
};

// Group to Chain with a start picked for each chain: the groups to go through, the one whose
// chains are being picked and how many it has given so far.
struct GroupToChainPicks {
  std::vector<int> groups;
  std::size_t group = 0;
  int chainsOfGroup = 0;
  // The group's number written beside its first member while its start is picked.
  int labelGroup = 0;  // 0 while no label shows
  double labelX = 0, labelY = 0;
};

// The ends of the chainable elements by grid cell, while Group to Chain runs, so that following
// a chain looks at the elements near its end instead of scanning the whole store.
struct ChainEndIndex {
  bool built = false;
  double cellSize = 1;
  std::unordered_map<long long, std::vector<int>> cells;  // slots with an end in the cell
};

struct ChainState {
  ChainTable table;
  ChainInProgress building;
  ChainFollow follow;
  GroupToChainPicks picks;
  ChainEndIndex endIndex;
  int modifiedGroup = 0;  // the group Modify Group adds free elements to
  bool sectionPending = false;  // a CHAIN section of a file is being read; its chain not yet begun
  // While set, chains begun keep their chain file's text here by number instead of on disk
  // (Group to Chain writes each file once, after it has settled their turning and order).
  std::map<int, std::string>* held = nullptr;
};

}  // namespace nvx
