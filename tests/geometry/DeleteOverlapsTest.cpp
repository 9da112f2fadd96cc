// Lines and arcs lying on top of others: the covered ones go, the overhanging ones are shortened.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/DeleteOverlaps.h"
#include "geometry/ElementCreators.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

// One overlap drawing: draw adds its elements through the creators, and the counts and
// descriptions are what DeleteOverlaps must leave.
struct OverlapCase {
  const char* name;
  std::function<void(Workspace&)> draw;
  int deleted, shortened;
  // Every live line or arc left afterwards, as "L x1 y1 x2 y2" or "A cx cy r a1 a2", in slot order.
  std::vector<std::string> left;
};

// Lines print P1, P2, P4 and P5, dropping z. Arcs print the centre P1 and P2, then P4, P5 and P6.
// Each number loses the trailing zeros of to_string's six decimals, so "0.010000" becomes "0.01"
// and "100.000000" becomes "100". The "-0" left from "-0.000000" prints as "0".
std::string Describe(const ElementRecord& r) {
  const auto n = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? std::string("0") : s;
  };
  if (DecodeType(r.code) == element_type::kLine) return "L " + n(r.P[1]) + " " + n(r.P[2]) + " " + n(r.P[4]) + " " + n(r.P[5]);
  return "A " + n(r.P[1]) + " " + n(r.P[2]) + " " + n(r.P[4]) + " " + n(r.P[5]) + " " + n(r.P[6]);
}

const OverlapCase kOverlapCases[] = {
    {"line_on_a_longer_line_run_the_other_way_goes",
     [](Workspace& ws) {
       // The first line is the longer one. The second line lies wholly inside it, from 60 back to
       // 20, so it is deleted even though it runs the other way.
       AddLine(ws, 0, 0, 0, 100, 0, 0);
       AddLine(ws, 60, 0, 0, 20, 0, 0);
     },
     1, 0, {"L 0 0 100 0"}},
    {"line_running_on_beyond_another_keeps_only_its_overhang",
     [](Workspace& ws) {
       AddLine(ws, 0, 0, 0, 100, 0, 0);
       // The expected result keeps the 150..100 overhang: the end at 50 is moved to 100, where the
       // first line ends.
       AddLine(ws, 150, 0, 0, 50, 0, 0);  // runs back over the first from 100 to 50
     },
     0, 1, {"L 0 0 100 0", "L 150 0 100 0"}},
    {"long_line_over_two_halves_stays_and_the_halves_go",
     [](Workspace& ws) {
       AddLine(ws, 0, 5, 0, 50, 5, 0);
       AddLine(ws, 50, 5, 0, 100, 5, 0);
       // The long line is drawn last, yet it stays while the two earlier halves go, so covering is
       // judged by extent, not by drawing order.
       AddLine(ws, 0, 5, 0, 100, 5, 0);
     },
     2, 0, {"L 0 5 100 5"}},
    {"slanted_overlap_is_found_too",
     [](Workspace& ws) {
       AddLine(ws, 0, 0, 0, 30, 40, 0);
       // (3, 4) and (15, 20) lie on the 3:4 slope of the first line, inside it, so the overlap is
       // found off the axes too.
       AddLine(ws, 3, 4, 0, 15, 20, 0);
     },
     1, 0, {"L 0 0 30 40"}},
    {"arc_on_a_circle_goes",
     [](Workspace& ws) {
       AddArc(ws, 10, 10, 0, 5, 0, 360);
       // The 300..60 arc wraps past 0 degrees yet lies on the full circle of the same centre and
       // radius.
       AddArc(ws, 10, 10, 0, 5, 300, 60);  // across 0 degrees
     },
     1, 0, {"A 10 10 5 0 360"}},
    {"parallel_lines_apart_and_lines_end_to_end_stay",
     [](Workspace& ws) {
       AddLine(ws, 0, 0, 0, 100, 0, 0);
       AddLine(ws, 0, 0.01, 0, 100, 0.01, 0);
       AddLine(ws, 100, 0, 0, 200, 0, 0);
       AddArc(ws, 0, 0, 0, 5, 0, 90);
       AddArc(ws, 0, 0, 0, 5, 90, 180);
     },
     0, 0, {"L 0 0 100 0", "L 0 0.01 100 0.01", "L 100 0 200 0", "A 0 0 5 0 90", "A 0 0 5 90 180"}},
};

class DeleteOverlapsTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(DeleteOverlapsTest, CoveredGoOverhangsAreShortened) {
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  // The scratch slots are set to the empty type before anything is drawn. Only slots from
  // kFirstDrawingSlot on are read back.
  for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
  GetParam().draw(ws);
  const OverlapResult result = DeleteOverlaps(ws);
  EXPECT_EQ(result.deleted, GetParam().deleted);
  EXPECT_EQ(result.shortened, GetParam().shortened);
  std::vector<std::string> left;
  // Elements with a negative type are deleted and are not described.
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot)
    if (DecodeType(ws.store[slot].code) >= 0) left.push_back(Describe(ws.store[slot]));
  EXPECT_EQ(left, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Drawings, DeleteOverlapsTest, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nvx
