// Dimension > Points, Element and Angle, Annotate and Select Font, driven by clicks and dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/DimensionGeometry.h"
#include "interaction/CommandFixture.h"

namespace nvx::test {
namespace {

// Radians in one degree; the view angles further down are given in radians, so 315 * kDegree turns
// a value in degrees into what the view holds.
constexpr double kDegree = 3.14159265358979323846 / 180;

// The fixture's view at 2 pixels a unit, so that (0, 0) .. (100, 50) and their labels show.
class DimensionCommandsTest : public CommandFixture {
 protected:
  // The pick radius comes from the options' GravityField, halved and cast to float, so how near a
  // click must fall to an element follows that option rather than a fixed number of pixels.
  DimensionCommandsTest() {
    ws.views[0].scale = 2;
    ws.views[0].pickRadius = static_cast<float>(ws.options.GravityField / 2);
  }

  // Copies of the fields the tests compare from one drawing record. Only P[1]..P[6] are checked,
  // so P[0] plays no part.
  struct Annotation {
    int type;
    int colour;
    std::array<double, 7> P;
    std::string text;
  };
  // The dimensions and texts of the drawing, in slot order.
  std::vector<Annotation> Annotations() const {
    // Runs from kFirstDrawingSlot through LastSlot inclusive. Points and lines are skipped, so
    // index 0 is the first dimension or text made, index 1 the second.
    std::vector<Annotation> found;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
      const ElementRecord& r = ws.store[slot];
      const int type = DecodeType(r.code);
      if (type == element_type::kDimension || type == element_type::kDimension2 || type == element_type::kText)
        found.push_back({type, r.colour, r.P, r.text});
    }
    return found;
  }
};

// Compares P[1] to P[6] within 1e-9 and skips index 0, so the leading 0 of every expected array
// below is never checked. In these arrays P1, P2 are the first point, centre or vertex; P5, P6
// hold the label or the angle's radius and marker.
void ExpectValues(const std::array<double, 7>& actual, const std::array<double, 7>& expected) {
  for (std::size_t k = 1; k <= 6; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-9) << "P" << k;
}

TEST_F(DimensionCommandsTest, PointsRefuseALabelOutsideBothSpansThenStoreTheMidpointLabel) {
  Draw({PointAt(0, 0), PointAt(100, 0)});
  ws.layers.CurrentColour = 4;
  Menu("mnuDPoints");
  EXPECT_EQ(Prompt(), "Pick First Dimension Point");
  Click(0, 0);
  EXPECT_EQ(Prompt(), "Pick Second Point");
  Click(100, 0);
  EXPECT_EQ(Prompt(), "Pick Dimension location");

  // x = 140 lies beyond the span 0..100, and y = 20 is off the zero-height Y span of the two
  // points. No measuring direction fits, so the pick is refused.
  Click(140, 20);
  EXPECT_EQ(Prompt(), "Please re-try, position not valid!");
  // The refusal beeps once. The count is still 1 after the dimension is stored, so a success adds
  // no beep.
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Step(), 3) << "the label is asked again";
  EXPECT_TRUE(Annotations().empty());

  // x = 40 is inside 0..100, so the dimension measures along X. P5 becomes the midpoint (0 + 100)
  // / 2 = 50 instead of the click's 40, and P6 keeps the click's y of 20.
  Click(40, 20);
  const auto made = Annotations();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].type, element_type::kDimension);
  EXPECT_EQ(made[0].colour, 4);
  ExpectValues(made[0].P, {0, 0, 0, 100, 0, 50, 20});
  EXPECT_EQ(ws.counts.AnnotationCount, 1);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Prompt(), "Pick First Dimension Point") << "Repeat Last is on";
  EXPECT_EQ(Step(), 1);
}

TEST_F(DimensionCommandsTest, WithoutRepeatLastTheCommandEndsAfterOneDimension) {
  Draw({PointAt(0, 0), PointAt(0, 50)});
  // The menu entry toggles Repeat Last. The assert checks that it ended up off after starting on.
  Menu("mnuWRepeatLast");
  ASSERT_FALSE(ws.menus.Checked("mnuWRepeatLast"));
  Menu("mnuDPoints");
  Perform({Gesture::At(0, 0), Gesture::At(0, 50), Gesture::At(-20, 10)});
  ASSERT_EQ(Annotations().size(), 1u);
  ExpectValues(Annotations()[0].P, {0, 0, 0, 0, 50, -20, 25});  // measured along Y, label y to the middle
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(Step(), 0);
  // With no command running, the click adds nothing to the collected points.
  Click(0, 0);
  EXPECT_EQ(ws.command.points.size(), 0u) << "clicks do nothing until a command is chosen";
}

// Each case starts a new drawing. P1, P2 are the centre or the line's start. P3, P4 are 0 and the
// radius for an arc, or the angle and length for a line. P5, P6 are the label at (30, 30).
TEST_F(DimensionCommandsTest, ElementMakesRadiusAndLengthLeaders) {
  struct Case {
    const char* name;
    Shape element;
    bool arcOver180;
    Gesture pick;
    int type;
    std::array<double, 7> P;
  };
  // The line (0, 0) to (30, 40) runs at atan2(40, 30) radians and is 50 long.
  const Case cases[] = {
      {"arc: radius leader", ArcAt(0, 0, 20, 0, 360), false, Gesture::At(20, 0), element_type::kDimension,
       {0, 0, 0, 0, 20, 30, 30}},
      {"arc, more than 180 on: the far side", ArcAt(0, 0, 20, 0, 360), true, Gesture::At(20, 0),
       element_type::kDimension, {0, 0, 0, 0, -20, 30, 30}},
      {"line: length leader", LineFrom(0, 0, 30, 40), false, Gesture::At(15, 20), element_type::kDimension2,
       {0, 0, 0, std::atan2(40.0, 30.0), 50, 30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu("mnuFNew");
    // The toggle is set before the command starts, so the arc's leader is placed against it.
    ws.command.toggles.ArcOver180 = c.arcOver180;
    ws.layers.CurrentColour = 2;
    Draw({c.element});
    Menu("mnuDElement");
    EXPECT_EQ(Prompt(), "Pick Element to Dimension");
    Perform(c.pick);
    EXPECT_EQ(Prompt(), "Pick Dimension Line location");
    Click(30, 30);
    const auto made = Annotations();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].type, c.type);
    // With current colour 2 the stored colour is 1002, so the flag adds 1000 to the colour.
    EXPECT_EQ(made[0].colour, 1002) << "the leader flag on the current colour";
    ExpectValues(made[0].P, c.P);
    EXPECT_EQ(ws.command.firstPick, 0) << "the highlight is taken off";
  }
}

// The click lands on the point, not the line. The point is refused with a beep and the command
// stays at its first pick.
TEST_F(DimensionCommandsTest, ElementBeepsAtAnythingButALineOrArc) {
  Draw({PointAt(10, 10), LineFrom(0, 0, 30, 0)});
  Menu("mnuDElement");
  Click(10, 10);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Pick Element to Dimension");
}

// The angle comes from which side of the vertex each pick lies on. An end below the start gets 360
// added. A sweep over 180 degrees, or the ArcOver180 toggle, makes the radius negative.
TEST_F(DimensionCommandsTest, AngleTakesItsDirectionsFromThePicksAndSignsTheRadiusBySweep) {
  // Lines crossing at (0, 0); the label 20 right and 20 up is sqrt(800) from the vertex.
  const double r = std::sqrt(800.0);
  struct Case {
    const char* name;
    Gesture first, second;
    bool arcOver180;
    double a1, a2, radius;
  };
  // Last case traced: the pick at (-30, 0) gives 180 and the pick at (0, 30) gives 90. Since 90 <
  // 180, the end becomes 450. The sweep 450 - 180 = 270 is over half a turn, so the radius is -r.
  const Case cases[] = {
      {"0 to 90: the quarter", Gesture::At(30, 0), Gesture::At(0, 30), false, 0, 90, r},
      // 90 round to 360 is 270, more than half a turn: the quarter clockwise instead.
      {"90 to 0: the quarter, clockwise", Gesture::At(0, 30), Gesture::At(30, 0), false, 90, 360, -r},
      {"0 to 90 with more than 180 on: the other three quarters", Gesture::At(30, 0), Gesture::At(0, 30), true, 0, 90,
       -r},
      // Picked left of the vertex on the horizontal line: from 180 degrees.
      {"180 to 90", Gesture::At(-30, 0), Gesture::At(0, 30), false, 180, 450, -r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu("mnuFNew");
    ws.command.toggles.ArcOver180 = c.arcOver180;
    Draw({LineFrom(-50, 0, 50, 0), LineFrom(0, -50, 0, 50)});
    Menu("mnuDAngle");
    EXPECT_EQ(Prompt(), "Pick First Line");
    Perform(c.first);
    EXPECT_EQ(Prompt(), "Pick Second Line");
    Perform(c.second);
    EXPECT_EQ(Prompt(), "Pick Dimension location");
    Click(20, 20);
    const auto made = Annotations();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].type, element_type::kDimension2);
    // P1, P2 hold the vertex (0, 0), P3, P4 the two angles in degrees, P5 the signed radius and P6
    // the marker that sets an angle apart from other kDimension2 records.
    ExpectValues(made[0].P, {0, 0, 0, c.a1, c.a2, c.radius, kAngleDimensionMarker});
    EXPECT_EQ(Prompt(), "Pick First Line");
  }
}

// Lines at y = 0 and y = 10 never meet. The error box replaces the label pick, the command goes
// back to its first step and nothing is stored.
TEST_F(DimensionCommandsTest, AngleOfParallelLinesIsAGeometryError) {
  Draw({LineFrom(0, 0, 50, 0), LineFrom(0, 10, 50, 10)});
  Menu("mnuDAngle");
  Perform({Gesture::At(20, 0), Gesture::At(20, 10)});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Parallel Lines"});
  EXPECT_EQ(Step(), 1);
  EXPECT_TRUE(Annotations().empty());
}

TEST_F(DimensionCommandsTest, EscapeAtAnyStepLeavesNothingHalfMade) {
  ExpectEscapeAtEveryStep({"points", {PointAt(0, 0), PointAt(100, 0)}, "mnuDPoints", {Gesture::At(0, 0), Gesture::At(100, 0)}},
                          Gesture::At(40, 20), Gesture::At(60, 20));
  // A new drawing between the runs, so the angle run starts from an empty store.
  Menu("mnuFNew");
  platform.events.clear();  // the question about the drawing's changes
  ExpectEscapeAtEveryStep({"angle", {LineFrom(0, 0, 50, 0), LineFrom(0, 0, 0, 50)}, "mnuDAngle",
                           {Gesture::At(30, 0), Gesture::At(0, 30)}},
                          Gesture::At(20, 20), Gesture::At(25, 25));
}

TEST_F(DimensionCommandsTest, MeasuringEntriesWaitForGeometryAndTheXYView) {
  // Before any geometry exists only Annotate is offered. The entries that measure become live once
  // lines are drawn.
  EXPECT_FALSE(ws.menus.Find("mnuDPoints")->Enabled());
  EXPECT_FALSE(ws.menus.Find("mnuDAngle")->Enabled());
  EXPECT_TRUE(ws.menus.Find("mnuDAnnotate")->Enabled());
  Draw({LineFrom(0, 0, 50, 0), LineFrom(0, 0, 0, 50)});
  EXPECT_TRUE(ws.menus.Find("mnuDPoints")->Enabled());
  EXPECT_TRUE(ws.menus.Find("mnuDElement")->Enabled());
  EXPECT_TRUE(ws.menus.Find("mnuDAngle")->Enabled());
  // In a rotated view a dimension could not be placed: the command does not start.
  ws.views[0].Xangle = 315 * kDegree;
  ws.views[0].Yangle = 60 * kDegree;
  Menu("mnuDAngle");
  // In the rotated view the command does not start: CommandCode stays 0 and the refusal is one
  // beep.
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_EQ(platform.Beeps(), 1);
}

TEST_F(DimensionCommandsTest, AnnotatePlacesTheTextAndRemembersIt) {
  Menu("mnuDAnnotate");
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& dialog = *ws.command.dialog;
  EXPECT_EQ(dialog.kind, DialogKind::Annotate);
  EXPECT_EQ(dialog.caption, "Annotate");
  ASSERT_EQ(dialog.fields.size(), 2u);
  EXPECT_EQ(dialog.fields[0].label, "Text String ");
  EXPECT_TRUE(dialog.fields[0].isText);
  EXPECT_EQ(dialog.fields[0].text, "");
  EXPECT_EQ(dialog.fields[1].label, "Text Height ");
  EXPECT_EQ(dialog.fields[1].text, "10") << "DimHeight before any height was entered";
  EXPECT_FALSE(dialog.fields[1].enabled) << "AnnotateHeights is off";

  // "25" is typed into the disabled height field and is not used, so the stored height P3 is 0.
  Values({"PLATE 1+2", "25"});
  EXPECT_EQ(Prompt(), "Select Text Position");
  Click(10, 5);
  auto made = Annotations();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].type, element_type::kText);
  EXPECT_EQ(made[0].text, "PLATE 1+2") << "taken as typed, not evaluated";
  ExpectValues(made[0].P, {0, 10, 5, 0, 0, 0, 0});  // height 0: the text follows DimHeight
  EXPECT_EQ(ws.counts.AnnotationCount, 1);
  EXPECT_EQ(Prompt(), "Select Text Position") << "Repeat Last: the next click places it again";
  Key(key::kEscape);

  // With heights of their own the field is live and its value is kept.
  ws.options.AnnotateHeights = 1;
  Menu("mnuDAnnotate");
  EXPECT_EQ(ws.command.dialog->fields[0].text, "PLATE 1+2");
  EXPECT_TRUE(ws.command.dialog->fields[1].enabled);
  Values({"B", "12.5"});
  Click(-10, -5);
  made = Annotations();
  ASSERT_EQ(made.size(), 2u);
  // P1, P2 are the click (-10, -5) and P3 the typed height 12.5.
  ExpectValues(made[1].P, {0, -10, -5, 12.5, 0, 0, 0});
  Menu("mnuDAnnotate");
  EXPECT_EQ(ws.command.dialog->fields[1].text, "12.5");
}

TEST_F(DimensionCommandsTest, SelectFontOffersTheScreenFontsAndKeepsTheChoice) {
  ws.options.FontName = "liberation serif";
  ws.hooks.screenFonts = [] { return std::vector<std::string>{"DejaVu Sans", "Liberation Serif"}; };
  Draw({PointAt(0, 0), PointAt(10, 0)});
  Menu("mnuDSelectFont");
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& dialog = *ws.command.dialog;
  EXPECT_EQ(dialog.kind, DialogKind::FontStyle);
  EXPECT_EQ(dialog.caption, "Set Font Style");
  EXPECT_EQ(dialog.list, (std::vector<std::string>{"DejaVu Sans", "Liberation Serif"}));
  // FontName is lower-case while the list entry is not, so the face is matched without regard to
  // case and index 1 is chosen.
  EXPECT_EQ(dialog.listChoice, 1) << "the current face, whatever its case";
  ASSERT_EQ(dialog.fields.size(), 2u);
  EXPECT_EQ(dialog.fields[0].label, "Height ");
  EXPECT_EQ(dialog.fields[0].text, "10");
  EXPECT_EQ(dialog.fields[1].label, "Decimal Places ");
  EXPECT_EQ(dialog.fields[1].text, "3");

  engine->SetDialogListChoice(0);
  // The height "6*2" is evaluated to 12. The places "-2.6" become 2.6 and round to 3.
  Values({"6*2", "-2.6"});
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.options.FontName, "DejaVu Sans");
  // The font is read back through ReadSetting and the dimension values through GetUserSetting, so
  // both stores are checked.
  EXPECT_EQ(ReadSetting(ws, "Options", "FontName"), "DejaVu Sans");
  EXPECT_EQ(ws.user.annotation.DimHeight, 12);
  EXPECT_EQ(ws.user.annotation.DimPlaces, 3) << "made positive and rounded";
  EXPECT_EQ(GetUserSetting(ws, "Options", "DimHeight"), "12");
  EXPECT_EQ(GetUserSetting(ws, "Options", "DimPlaces"), "3");
  EXPECT_EQ(ws.command.CommandCode, 0);
}

TEST_F(DimensionCommandsTest, SelectFontRedrawsOnlyADrawingWithAnnotations) {
  Draw({PointAt(0, 0), PointAt(100, 0)});
  // The count of presented frames is noted before the change. A font change on a drawing of points
  // alone must not raise it.
  const int presented = surface.presented;
  Menu("mnuDSelectFont");
  EXPECT_EQ(ws.command.dialog->list, std::vector<std::string>{"Arial"}) << "no window fonts: the current face alone";
  Values({"10", "3"});
  EXPECT_EQ(surface.presented, presented);

  Menu("mnuDPoints");
  // One dimension is added, so the next font change has an annotation to draw again at the new
  // height of 14.
  Perform({Gesture::At(0, 0), Gesture::At(100, 0), Gesture::At(40, 20)});
  Menu("mnuDSelectFont");
  Values({"14", "1"});
  EXPECT_GT(surface.presented, presented) << "the dimension is drawn again in the new size";
}

}  // namespace
}  // namespace nvx::test
