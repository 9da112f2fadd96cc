// Geometry error codes name their message texts, and how a failure is shown.
#include <gtest/gtest.h>

#include "core/Workspace.h"
#include "geometry/GeometryError.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

// Checks each error code against its default message text; each mismatch fails on its own, so one
// wrong mapping does not hide the others.
TEST(GeometryErrorTest, EachCodeNamesItsDefaultText) {
  test::ScriptedPlatform platform;
  Workspace ws(platform);
  // The expected texts are the defaults, so the message table is filled with them first.
  ws.messages.SetFirstDefaults();
  const struct {
    GeometryError error;
    const char* text;
  } cases[] = {
      {GeometryError::ParallelLines, "Parallel Lines"},
      {GeometryError::LineMissesCircle, "Line and Circle not intersecting"},
      {GeometryError::CirclesApart, "Circles not intersecting"},
      {GeometryError::PointsCollinear, "Points make a Line"},
      {GeometryError::TangencyImpossible, "Tangency not possible"},
      {GeometryError::ConcentricCircles, "Concentric circles"},
      {GeometryError::OperationImpossible, "Operation not possible"},
      {GeometryError::ZeroLength, "Zero Length not allowed"},
      {GeometryError::OffsetBeyondRadius, "Offset Greater than Radius"},
      {GeometryError::RadiusAboveMaximum, "Radius Greater than Maximum Rad"},
  };
  // The text is looked up in ws.messages rather than fixed, which the next test relies on when it
  // replaces entry 6.
  for (const auto& c : cases) EXPECT_EQ(GeometryErrorText(ws.messages, c.error), c.text);
}

TEST(GeometryErrorTest, ShownAsWarningAfterClearingTheMessageBarAndBeeping) {
  test::ScriptedPlatform platform;
  Workspace ws(platform);
  ws.messages.SetFirstDefaults();
  ws.messages.Set(6, "Centres coincide");  // a translated text file replaces the default
  // ConcentricCircles is the sixth code listed above, so it picks up the replaced entry 6 instead
  // of "Concentric circles".
  ShowGeometryError(ws, GeometryError::ConcentricCircles);
  using Kind = test::ShownEvent::Kind;
  // The assertion stops the test before the indexed checks below could read past the end of the
  // events.
  ASSERT_EQ(platform.events.size(), 3u);
  EXPECT_EQ(platform.events[0].kind, Kind::Status);
  EXPECT_EQ(platform.events[0].text, "");
  // The beep comes after the status bar is cleared and before the warning box.
  EXPECT_EQ(platform.events[1].kind, Kind::Beep);
  EXPECT_EQ(platform.events[2].kind, Kind::Message);
  EXPECT_EQ(platform.events[2].title, "Geometry Error");
  EXPECT_EQ(platform.events[2].text, "Centres coincide");
  EXPECT_EQ(platform.events[2].icon, Icon::Warning);
}

}  // namespace
}  // namespace nvx
