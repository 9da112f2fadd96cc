/*
 * Reorders a set of chains so that every chain inside another is cut before the one around it. It
 * loads each chain's text into a nested shape and lets NestChains fill in the parent, depth,
 * closed flag and area read afterwards. A closed chain whose direction disagrees with the parity
 * of its depth is reversed and its text rewritten. A depth-first walk of the containment tree then
 * gives the cutting order, and Renumber hands out the same set of numbers in that order, moving
 * texts, start points and element tags together. `texts` is both input and output: it takes the
 * reversed texts and the new keys.
 */
#include "chains/ChainOrder.h"

#include <algorithm>
#include <map>
#include <string>

#include "chains/ChainFile.h"
#include "chains/ChainNesting.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileMeasure.h"
#include "chains/ProfileReverse.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

// Children before the chain round them, each level in its first order.
void CutOrder(const std::vector<std::vector<int>>& children, int index, std::vector<int>& order) {
  // Post-order walk: for an outline 0 holding chains 1 and 2, the order is 1, 2, 0, so nested
  // chains come before their parent.
  for (const int child : children[static_cast<std::size_t>(index)]) CutOrder(children, child, order);
  order.push_back(index);
}

std::map<int, int> Renumber(Workspace& ws, const std::vector<NestedChain>& shapes, const std::vector<int>& order,
                            std::map<int, std::string>& texts) {
  // The k-th chain in cutting order takes the k-th smallest of the numbers already in use, so the
  // set of numbers never changes.
  std::vector<int> numbers;
  for (const NestedChain& s : shapes) numbers.push_back(s.number);
  std::sort(numbers.begin(), numbers.end());
  std::map<int, int> renamed;  // old number -> new number
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int old = shapes[static_cast<std::size_t>(order[k])].number;
    // Example: numbers 5, 3, 7 with order [2, 0, 1] gives sorted 3, 5, 7; chain 7 becomes 3, chain
    // 5 keeps 5, chain 3 becomes 7, so renamed is {3→7, 7→3}.
    if (old != numbers[k]) renamed[old] = numbers[k];
  }
  // With nothing renamed, texts, starts and tags stay untouched.
  if (renamed.empty()) return renamed;
  // The texts move all at once, as the new numbers are taken by other chains.
  std::map<int, std::string> moved;
  for (const auto& [old, now] : renamed) moved[now] = std::move(texts[old]);
  for (auto& [now, text] : moved) texts[now] = std::move(text);
  ChainTable& table = ws.chains.table;
  // The start points are copied first for the same reason as the texts: in a swap such as 3↔7, the
  // second move would otherwise read a start that has already been overwritten.
  const std::vector<std::array<double, 3>> starts = table.start;
  for (const auto& [old, now] : renamed)
    table.start[static_cast<std::size_t>(now)] = starts[static_cast<std::size_t>(old)];
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    ElementRecord& r = ws.store[slot];
    // Elements with no positive tag belong to no chain; a hatch line's tag holds its hatch set,
    // not a chain number, so it must not be renamed.
    if (r.tag <= 0 || DecodeType(r.code) == element_type::kHatch) continue;
    if (const auto found = renamed.find(r.tag); found != renamed.end()) r.tag = static_cast<std::int32_t>(found->second);
  }
  return renamed;
}

}  // namespace

std::map<int, int> OrderByContainment(Workspace& ws, const std::vector<int>& chains, std::map<int, std::string>& texts) {
  std::vector<NestedChain> shapes(chains.size());
  for (std::size_t i = 0; i < chains.size(); ++i) {
    NestedChain& s = shapes[i];
    s.number = chains[i];
    if (const auto text = texts.find(s.number); text != texts.end())
      LoadNestedChain(ws, s, text->second, ChainFileName(s.number));
  }
  NestChains(shapes);
  std::vector<std::vector<int>> children(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    NestedChain& s = shapes[i];
    if (s.parent >= 0) children[static_cast<std::size_t>(s.parent)].push_back(static_cast<int>(i));
    // Open chains and chains of zero area have no direction to correct.
    if (!s.closed || s.area == 0) continue;
    const bool hole = s.depth % 2 == 1;
    const bool anticlockwise = s.area > 0;
    // Example: an outline (depth 0) with area > 0 runs anticlockwise, so hole is false and
    // anticlockwise is true; they differ, so it is reversed to clockwise. A hole at depth 1 with
    // area > 0 is left as it is.
    if (hole == anticlockwise) continue;
    ReverseProfile(s.profile);
    s.area = -s.area;
    texts[s.number] = ProfileText(s.profile);
  }
  std::vector<int> order;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].parent < 0) CutOrder(children, static_cast<int>(i), order);
  std::map<int, int> renamed = Renumber(ws, shapes, order, texts);
  ws.platform.SetStatusText("");
  return renamed;
}

}  // namespace nvx
