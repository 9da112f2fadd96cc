// The Transform menu's commands: Rotation Centre and Set as Datum picks, the Xform Chain and
// Mirror dialogs as shown and accepted (typed in the message bar too), and a script of them.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandFixture.h"
#include "chains/ChainFile.h"
#include "chains/ChainNumbers.h"
#include "interaction/ScriptRunner.h"

namespace nvx::test {
namespace {

// Adds helpers that address drawn elements by their index from kFirstDrawingSlot rather than by
// slot number.
class TransformCommandsTest : public CommandFixture {
 protected:
  // Gives drawn element `drawn` (0 the first) the membership `tag`, its number from the pool.
  void Tag(int drawn, int tag) {
    while (ws.chains.table.inUse < std::abs(tag)) AllocateChainNumber(ws);
    // The loop above draws chain numbers from the pool until inUse reaches |tag|, so tag -1 or 1
    // needs one number to exist; the tag is stored as a 16-bit value.
    ws.store[kFirstDrawingSlot + drawn].tag = static_cast<std::int16_t>(tag);
    // Run after the tag is set, so menu enablement is worked out again from the new tags.
    engine->EnableMenus();
  }
  int TagOf(int drawn) const { return ws.store[kFirstDrawingSlot + drawn].tag; }
  // Every record from the first drawing slot through ElementCount is listed, deleted ones
  // included, so indexes match the drawing order.
  std::vector<int> Tags() const {
    std::vector<int> tags;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.ElementCount; ++slot) tags.push_back(ws.store[slot].tag);
    return tags;
  }
};

TEST_F(TransformCommandsTest, RotationCentreTakesTheSnapPointAndTheOverlayRingsIt) {
  Draw({LineFrom(0, 0, 10, 0)});
  Menu("mnuTRotationCentre");
  EXPECT_EQ(Prompt(), "Pick Rotation Centre");
  // Snaps to the line's end at (10, 0).
  Click(10.2, 0.1);  // near the line's end
  EXPECT_EQ(ws.transform.RotationCentreX, 10);
  EXPECT_EQ(ws.transform.RotationCentreY, 0);
  // The ring sits on the centre's pixel: 400 + 10 * 10 across, 300 down.
  bool ringed = false;
  // Looks through every circle primitive drawn on the surface for one centred on the expected
  // pixel.
  for (const Primitive& circle : surface.Of(Primitive::Kind::Circle))
    ringed = ringed || (circle.x1 == 500 && circle.y1 == 300);
  EXPECT_TRUE(ringed);
}

TEST_F(TransformCommandsTest, XformDialogShowsItsEntriesTheCopyToggleAndTheCentre) {
  Draw({LineFrom(0, 0, 10, 0)});
  Tag(0, -1);
  ws.transform.RotationCentreX = 2.5;
  // With copy mode off, the dialog's option below is 1, "Move"; index 0 is "Copy".
  ws.command.toggles.CopyMode = false;
  Menu("mnuTXform");
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& dialog = *ws.command.dialog;
  EXPECT_EQ(dialog.kind, DialogKind::Xform);
  EXPECT_EQ(dialog.caption, "Xform Chain");
  ASSERT_EQ(dialog.fields.size(), 6u);
  EXPECT_EQ(dialog.fields[0].label, "X Offset ");
  EXPECT_EQ(dialog.fields[5].label, "Repetitions ");
  // Only the scale field is free text, since it takes axis letters such as "2x"; its default is
  // "1".
  EXPECT_EQ(dialog.fields[3].text, "1");
  EXPECT_TRUE(dialog.fields[3].isText);
  EXPECT_FALSE(dialog.fields[0].isText);
  EXPECT_EQ(dialog.options, (std::vector<std::string>{"Copy", "Move"}));
  EXPECT_EQ(dialog.option, 1);
  EXPECT_EQ(dialog.infoTitle, "Rotation Centre");
  ASSERT_EQ(dialog.info.size(), 2u);
  // The info rows show the rotation centre: X as set to 2.5, and Y at 0.
  EXPECT_EQ(dialog.info[0].text, "2.5");
  EXPECT_EQ(dialog.info[1].text, "0");
}

TEST_F(TransformCommandsTest, XformAcceptCopiesAndRemembersItsEntries) {
  Draw({LineFrom(0, 0, 10, 0)});
  Tag(0, -1);
  Menu("mnuTXform");
  // Option 0 is Copy; "5*2" evaluates to an offset of 10 and three repetitions place copies at
  // 10–20, 20–30 and 30–40, each tagged 0, while the original group moves last and keeps -1; the
  // entries are remembered as evaluated, "10" not "5*2".
  Values({"5*2", "0", "0", "0", "0", "3"}, 0);  // scale 0 acts as 1
  EXPECT_SHAPES(Live(), LineFrom(10, 0, 20, 0), LineFrom(20, 0, 30, 0), LineFrom(30, 0, 40, 0), LineFrom(0, 0, 10, 0));
  EXPECT_EQ(Tags(), (std::vector<int>{0, 0, 0, -1}));
  EXPECT_EQ(ws.transform.xformEntries, (std::array<std::string, 6>{"10", "0", "0", "0", "0", "3"}));
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());
}

TEST_F(TransformCommandsTest, MoveWithRepetitionsIsRefusedAndTheDialogStays) {
  Draw({LineFrom(0, 0, 10, 0)});
  Tag(0, -1);
  Menu("mnuTXform");
  // Option 1 is Move; with 2 repetitions the request is refused, nothing moves, and the dialog
  // keeps the typed entries.
  Values({"10", "0", "0", "1", "0", "2"}, 1);
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Move selected with Multiple Repetitions"}));
  EXPECT_EQ(platform.Messages()[0].title, "Error");
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->fields[5].text, "2");
  // Copy mode ends off, matching the chosen Move even though the move was refused.
  EXPECT_FALSE(ws.command.toggles.CopyMode);
}

// The scale's letter picks the axis, in either case: "2x" doubles y distances from the centre's y.
TEST_F(TransformCommandsTest, ScaleLettersScaleOneAxisAndAnXAloneActsAsOne) {
  Draw({LineFrom(1, 1, 1, 3)});
  Tag(0, -1);
  Menu("mnuTXform");
  // Worked case: "2x" doubles the y values 1 and 3 to 2 and 6, and x stays at 1.
  Values({"7", "0", "0", "2x", "0", "1"}, 1);
  EXPECT_SHAPES(Live(), LineFrom(1, 2, 1, 6));  // x untouched: only y is scaled and offset
  EXPECT_EQ(ws.transform.xformEntries[3], "2x");
  Menu("mnuTXform");
  // "X" alone scales by one, so the y offset of -2 only lowers (1, 2)-(1, 6) to (1, 0)-(1, 4), and
  // x again stays at 1.
  Values({"7", "-2", "0", "X", "0", "1"}, 1);
  EXPECT_SHAPES(Live(), LineFrom(1, 0, 1, 4));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TransformCommandsTest, DosStyleAsksTheSixValuesInTheMessageBar) {
  Draw({LineFrom(0, 1, 0, 3)});
  Tag(0, -1);
  // With DOS style checked, the dialog's fields are asked in turn on the input line instead of
  // being shown.
  ws.menus.SetChecked("mnuHDosStyle", true);
  Menu("mnuTXform");
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_TRUE(ws.command.dialog->typedInput);
  EXPECT_EQ(ws.command.input.label, "X Offset ");
  // Five entries each advance the input label one field, leaving Repetitions to ask; "3X" triples
  // the y values 1 and 3 to 3 and 9.
  for (const char* value : {"1", "0", "0", "3X", "0"}) engine->InputLineEnter(value);
  EXPECT_EQ(ws.command.input.label, "Repetitions ");
  engine->InputLineEnter("1");
  // Copy, as the toggle stands: the scaled copy is free and the original group moves to the end.
  EXPECT_SHAPES(Live(), LineFrom(0, 3, 0, 9), LineFrom(0, 1, 0, 3));
  EXPECT_EQ(ws.transform.xformEntries[3], "3X");
  EXPECT_FALSE(ws.command.dialog.has_value());
}

TEST_F(TransformCommandsTest, MirrorDialogChoosesAxisAndCopyOrMove) {
  Draw({ArcAt(0, 0, 1, 0, 90)});
  Tag(0, 1);
  // A file for chain 1 is written so the test can show that moving the chain removes it.
  const std::filesystem::path chainFile = ChainFilePath(ws, 1);
  std::ofstream(chainFile) << "9,1,0,0,0,0\r\n";
  // The mirror axis passes through this centre: mirroring in X only about x = 5 sends the arc
  // centred at (0, 0), 0–90 degrees, to centre (10, 0), 90–180 degrees.
  ws.transform.RotationCentreX = 5;
  Menu("mnuTMirror");
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& dialog = *ws.command.dialog;
  EXPECT_EQ(dialog.caption, "Mirror");
  EXPECT_EQ(dialog.options, (std::vector<std::string>{"Mirror in X and Y", "Mirror in X Only", "Mirror in Y Only"}));
  EXPECT_EQ(dialog.secondOptions, (std::vector<std::string>{"Copy", "Move"}));
  EXPECT_EQ(dialog.secondOption, 0);
  EXPECT_EQ(dialog.info[0].text, "5");
  // Second option 1 is Move, so the original is changed in place and untagged (-1) rather than
  // copied.
  engine->SetDialogSecondOption(1);
  // Option 1 picks "Mirror in X Only".
  Values({}, 1);
  EXPECT_SHAPES(Live(), ArcAt(10, 0, 1, 90, 180));
  EXPECT_EQ(TagOf(0), -1);
  EXPECT_FALSE(ws.command.toggles.CopyMode);
  EXPECT_EQ(ws.transform.mirrorChoice, 1);
  // Moving the chain's elements removes its file.
  EXPECT_FALSE(std::filesystem::exists(chainFile));
}

TEST_F(TransformCommandsTest, SetAsDatumMovesTheWholeDrawingToThePickedPoint) {
  Draw({LineFrom(2, 3, 12, 3), PointAt(5, 5), LineFrom(0, 0, 4, 4), LineFrom(7, 7, 9, 9)});
  Tag(0, 1);
  const std::filesystem::path chainFile = ChainFilePath(ws, 1);
  std::ofstream(chainFile) << "9,2,3,0,0,0\r\n";
  // The third element becomes a hatch line of set 6, so the test can show that hatch tags survive
  // the move.
  ws.store[kFirstDrawingSlot + 2].code = EncodeCode(element_type::kHatch, 0);
  ws.store[kFirstDrawingSlot + 2].tag = 6;  // a hatch line of set 6
  // The fourth element is deleted before the pick.
  DeleteDrawn({3});
  ws.transform.RotationCentreX = 4;
  ws.transform.RotationCentreY = 4;
  Menu("mnuTSetDatum");
  EXPECT_EQ(Prompt(), "Pick Point");
  // The pick snaps to (2, 3), so everything shifts by (-2, -3): (2, 3)-(12, 3) becomes (0, 0)-(10,
  // 0), the point (5, 5) becomes (3, 2), the hatch (0, 0)-(4, 4) becomes (-2, -3)-(2, 1), and the
  // centre (4, 4) becomes (2, 1).
  Click(2.1, 3.1);  // snaps to the line's start
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0), PointAt(3, 2), (Shape{element_type::kHatch, {-2, -3, 0, 2, 1, 0}}));
  EXPECT_EQ(Tags()[0], -1);
  // The chain tag becomes -1, but the hatch keeps its set number 6.
  EXPECT_EQ(Tags()[2], 6);
  // The deleted line moved too, so that undeleting brings it back in its place.
  EXPECT_EQ(ws.store[kFirstDrawingSlot + 3].P[1], 5);
  // The deleted line's start (7, 7) shifted to (5, 4).
  EXPECT_EQ(ws.store[kFirstDrawingSlot + 3].P[2], 4);
  EXPECT_EQ(ws.transform.RotationCentreX, 2);
  EXPECT_EQ(ws.transform.RotationCentreY, 1);
  EXPECT_FALSE(std::filesystem::exists(chainFile));
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());
}

// The script's host over the scripted platform.
class Host : public ScriptHost {
 public:
  explicit Host(ScriptedPlatform& platform) : platform_(platform) {}
  void QueueAnswer(Answer answer) override { platform_.answers.push_back(answer); }
  // The path is dropped and nothing is queued, so the transform script cannot answer a file dialog
  // through this host.
  void QueueFile(const std::string&) override {}
  void AnswerYes(bool on) override { platform_.answerYes = on; }
  void ResizeViewport(int, int) override {}

 private:
  ScriptedPlatform& platform_;
};

// Only x and y of the expected line's two ends are used, tried both ways round.
bool SameLineEitherWay(const Shape& actual, const Shape& expected) {
  const auto& P = expected.P;
  return SameShape(actual, expected) || SameShape(actual, LineFrom(P[3], P[4], P[0], P[1]));
}

TEST_F(TransformCommandsTest, AScriptGroupsCopiesAndMirrorsAPlate) {
  Host host(platform);
  ScriptRunner runner(*engine, host);
  std::ifstream file(std::string(NVX_TEST_DATA) + "/transform-copies.script");
  ASSERT_TRUE(file.good());
  const std::optional<ScriptFailure> failure = runner.Run(file);
  ASSERT_FALSE(failure.has_value()) << failure->line << ": " << failure->reason;
  // The rectangle from (0, 0) to (20, 10), side by side.
  const auto plate = [](double x0, double x1) {
    // For x0 < x1 the sides run (x0, 0) → (x1, 0) → (x1, 10) → (x0, 10) → back; passing x0 > x1
    // reverses the turn.
    return std::vector<Shape>{LineFrom(x0, 0, x1, 0), LineFrom(x1, 0, x1, 10), LineFrom(x1, 10, x0, 10),
                              LineFrom(x0, 10, x0, 0)};
  };
  std::vector<Shape> expected;
  // Two plates at 30–50 and 60–80, and a third built as plate(160, 140) so that its sides run the
  // reversed way a mirrored plate takes.
  for (const auto& part : {plate(30, 50), plate(60, 80), plate(160, 140)})
    expected.insert(expected.end(), part.begin(), part.end());
  const std::vector<Shape> live = Live();
  ASSERT_EQ(live.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(SameLineEitherWay(live[i], expected[i])) << i << ": " << live[i] << " expected " << expected[i];
  // The first eight lines carry tag 0 and the last four carry -1.
  EXPECT_EQ(Tags(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1}));
  EXPECT_TRUE(platform.Messages().empty()) << platform.Messages().front().text;
  // "accept" is a known line, but it fails because the script left no dialog open.
  EXPECT_EQ(runner.RunLine("accept"), "no value dialog is open");
}

}  // namespace
}  // namespace nvx::test
