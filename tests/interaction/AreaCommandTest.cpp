// Calculate Area from the menu: the exact area of the chained parts, or only the boundary
// length when a chain is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/CommandFixture.h"

namespace nvx {
namespace {

using test::ArcAt;
using test::LineFrom;

class AreaCommandTest : public test::CommandFixture {
 protected:
  // Everything in one group, chained on its own (Branch is on at start).
  void ChainEverything() {
    Menu("mnuMGroupAll");
    Click(-100, -100);
    Click(100, 100);
    Menu("mnuMGroupToChain");
  }
};

TEST_F(AreaCommandTest, APlateWithAHoleShowsItsExactAreaAndBoundary) {
  // 40 x 20 less a circle of radius 5: 800 - 25π = 721.4602; 120 + 10π = 151.4159.
  Draw({LineFrom(0, 0, 40, 0), LineFrom(40, 0, 40, 20), LineFrom(40, 20, 0, 20), LineFrom(0, 20, 0, 0),
        ArcAt(10, 10, 5, 0, 360)});
  ChainEverything();
  ASSERT_TRUE(ws.menus.Find("mnuDCalculateArea")->Enabled());
  Menu("mnuDCalculateArea");
  EXPECT_EQ(platform.LastStatus(), " Area:721.4602  -  Boundary Length:151.4159");
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(AreaCommandTest, AnOpenChainGivesOnlyTheBoundaryLength) {
  Draw({LineFrom(0, 0, 10, 0), LineFrom(10, 0, 10, 10)});
  ChainEverything();
  const int beeps = platform.Beeps();
  Menu("mnuDCalculateArea");
  EXPECT_EQ(platform.Beeps(), beeps + 1);
  EXPECT_EQ(platform.LastStatus(), "Chain [1] not closed");
  ASSERT_EQ(platform.Messages().size(), 1U);
  EXPECT_EQ(platform.Messages()[0].text, "Boundary Length:20.0");
}

}  // namespace
}  // namespace nvx
