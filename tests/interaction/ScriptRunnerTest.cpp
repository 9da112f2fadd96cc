// Drawing scripts run through the command machine: a whole part, and every way a line can fail.
#include <fstream>
#include <sstream>

#include "CommandFixture.h"
#include "files/GeometryFileReader.h"
#include "interaction/ScriptRunner.h"

namespace nvx::test {
namespace {

// The script's host over the scripted platform; the viewport has no pixels to resize.
class TestHost : public ScriptHost {
 public:
  // The host keeps a reference to the fixture's platform, so the platform must outlive it; each
  // override only sets or queues state that the scripted platform hands back when a command later
  // asks.
  explicit TestHost(ScriptedPlatform& platform) : platform_(platform) {}
  // Answers are appended behind any already queued, so a script's "answer" lines stack up in the
  // order they were written.
  void QueueAnswer(Answer answer) override { platform_.answers.push_back(answer); }
  // Only the path of the dialog result is filled in; every other field keeps its default.
  void QueueFile(const std::string& path) override {
    FileDialogResult result;
    result.path = path;
    platform_.fileAnswers.push_back(result);
  }
  void AnswerYes(bool on) override { platform_.answerYes = on; }
  // Does nothing, because the scripted platform has no pixels to resize.
  void ResizeViewport(int, int) override {}

 private:
  ScriptedPlatform& platform_;
};

class ScriptRunnerTest : public CommandFixture {
 protected:
  // Wraps inline script text in a stream so that each test can pass its script as a string
  // literal; the result is empty when every line ran, else the failing line and its reason.
  std::optional<ScriptFailure> Run(const std::string& script) {
    std::istringstream in(script);
    return runner.Run(in);
  }

  // Declared before `runner` so that it is built first; the runner keeps a reference to it, and
  // `*engine` comes from the fixture base, which is built before both.
  TestHost host{platform};
  ScriptRunner runner{*engine, host};
};

// A line compared without regard to its direction, anything else as it is.
bool SameElement(const Shape& actual, const Shape& expected) {
  // An exact match is tried first; only when both shapes are lines is the expected line tried
  // again with its first three values and its last three swapped, so the expected (0, 90)-(0, 10)
  // also accepts (0, 10)-(0, 90).
  if (SameShape(actual, expected)) return true;
  if (actual.type != element_type::kLine || expected.type != element_type::kLine) return false;
  const auto& P = expected.P;
  return SameShape(actual, {element_type::kLine, {P[3], P[4], P[5], P[0], P[1], P[2]}});
}

TEST_F(ScriptRunnerTest, APlateWithFilletedCornersHolesAndASlotIsDrawnSavedAndReadBack) {
  // NVX_TEST_DATA names the folder of test data; the assertion stops the test at once if the
  // script is missing.
  std::ifstream file(std::string(NVX_TEST_DATA) + "/plate-with-slot.script");
  ASSERT_TRUE(file.good());
  const std::optional<ScriptFailure> failure = runner.Run(file);
  // The streamed message is evaluated only when the assertion fails, which is exactly when
  // `failure` holds a value, so the dereference is reached only then.
  ASSERT_FALSE(failure.has_value()) << failure->line << ": " << failure->reason;
  const std::filesystem::path saved = folder / "plate.nvx";
  // RunLine gives back no value on success and the reason text on failure, so success is compared
  // against nullopt.
  ASSERT_EQ(runner.RunLine("save " + saved.string()), std::nullopt);

  // Read back into a fresh workspace, as the next user of the file would.
  ScriptedPlatform otherPlatform;
  // A separate platform and workspace, so nothing the running engine holds in memory can make the
  // read-back pass.
  Workspace other(otherPlatform);
  other.messages.SetFirstDefaults();
  ASSERT_TRUE(ReadGeometryFile(other, saved.string()));
  std::vector<Shape> read;
  // Walks every record from the first drawing slot through ElementCount inclusive, skipping any
  // record whose decoded type is negative; the record's coordinates start at P[1], while a Shape's
  // start at P[0].
  for (int slot = kFirstDrawingSlot; slot <= other.store.ElementCount; ++slot) {
    const ElementRecord& r = other.store[slot];
    if (DecodeType(r.code) >= 0) read.push_back({DecodeType(r.code), {r.P[1], r.P[2], r.P[3], r.P[4], r.P[5], r.P[6]}});
  }
  // Each side is cut back by the fillet radius at both ends; each fillet arc is the quarter of
  // radius 10 centred 10 inside its corner; the slot's half circles are centred on its ends.
  const std::vector<Shape> expected = {
      LineFrom(10, 0, 190, 0),      LineFrom(200, 10, 200, 90),  LineFrom(190, 100, 10, 100),
      LineFrom(0, 90, 0, 10),       ArcAt(190, 10, 10, 270, 360), ArcAt(190, 90, 10, 0, 90),
      ArcAt(10, 90, 10, 90, 180),   ArcAt(10, 10, 10, 180, 270),  ArcAt(30, 50, 8, 0, 360),
      ArcAt(170, 50, 8, 0, 360),    LineFrom(80, 44, 120, 44),    LineFrom(120, 56, 80, 56),
      ArcAt(120, 50, 6, 270, 450),  ArcAt(80, 50, 6, 90, 270),
  };
  // The sizes are asserted first so that the indexed comparisons below stay in range.
  ASSERT_EQ(read.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(SameElement(read[i], expected[i])) << "element " << i << ": " << read[i] << " expected " << expected[i];
  // The first message is streamed only on failure, when the list is known to be non-empty.
  EXPECT_TRUE(platform.Messages().empty()) << platform.Messages().front().text;
}

// One failing script: the line it must stop at, counted from 1, and the text the reason must begin
// with.
struct BadLine {
  const char* name;
  const char* script;
  int line;
  const char* reason;  // the start of the reason
};

const BadLine kBadLines[] = {
    {"unknown_line", "fit\nextrude 10\n", 2, "unknown line \"extrude\""},
    {"values_without_a_dialog", "values 1 2\n", 1, "no value dialog is open"},
    {"values_without_values", "menu Points>Values...\nvalues\n", 2, "values needs at least one value"},
    {"too_many_values", "menu Points>Values\nvalues 1 2 3 4\n", 2, "the dialog \"Point Values\" has 3 field(s)"},
    {"click_while_a_dialog_waits", "menu Points>Values\nclick 1 1\n", 2, "the dialog \"Point Values\" is open"},
    {"disabled_item", "menu Lines>Chamfer\n", 1, "\"Lines>Chamfer\" is disabled"},
    {"no_such_item", "menu Lines>Spline\n", 1, "no menu item \"Spline\""},
    {"submenu_named", "menu Lines>Rectangle\n", 1, "\"Lines>Rectangle\" is a submenu"},
    {"hidden_item", "menu Lines>Hand Rough\n", 1, "\"Lines>Hand Rough\" is not offered"},
    {"click_without_numbers", "click ten 5\n", 1, "click takes X Y"},
    {"click_far_away", "click 1e30 0\n", 1, "click at 1e30 0 lies too far outside the viewport"},
    {"unknown_key", "key Hyper\n", 1, "unknown key \"Hyper\""},
    {"unknown_button", "button Do It\n", 1, "no button \"Do It\""},
    {"bad_answer", "answer maybe\n", 1, "answer takes yes, no, cancel or ok"},
    {"bad_option", "menu Lines>Rectangle>by Values\noption Middle\n", 2, "the dialog \"Rectangle by Values\" has no option"},
    {"bad_viewport", "viewport 10 10\n", 1, "viewport takes a width and a height"},
    {"missing_file", "open /nonexistent/part.nvx\n", 1, "cannot open"},
};

// The fixture supplies the engine and runner, and the parameter supplies one row of kBadLines.
class ScriptBadLineTest : public ScriptRunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptBadLineTest, StopsAtTheLineWithItsReason) {
  const BadLine& bad = GetParam();
  const std::optional<ScriptFailure> failure = Run(bad.script);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->line, bad.line);
  // A prefix match lets a reason carry trailing detail; "cannot open", for example, leaves room
  // for the path and its cause.
  EXPECT_TRUE(failure->reason.starts_with(bad.reason)) << failure->reason;
}

// Each case is named after its row's name, so names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptBadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptRunnerTest, AThousandCharacterLineIsRefusedWithoutHarm) {
  // 1005 characters, which is under the 4096 limit checked below, so this line fails as an
  // ordinary bad menu line rather than for its length.
  const std::string longLine = "menu " + std::string(1000, 'x');
  const std::optional<ScriptFailure> failure = Run("# a comment\n\n" + longLine + "\n");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->line, 3);
  const std::string garbage(5000, '(');
  // 5000 characters exceed 4096, so RunLine refuses the line with this exact reason.
  EXPECT_EQ(runner.RunLine(garbage), "line longer than 4096 characters");
  // Only the scratch slots remain, so no refused line added anything to the drawing.
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
}

TEST_F(ScriptRunnerTest, OptionsAnswersKeysAndButtonsReachTheCommands) {
  const std::optional<ScriptFailure> failure = Run(
      "menu Points>Sketch\n"
      "click -5 -5\n"
      "menu Lines>Values\n"
      "click 1 1\n"
      "option incremental\n"
      "values 10 0\n"
      "values 10 0\n"
      "key esc\n"
      "button Copy/Move\n"
      "menu Lines>Offset\n"
      "click 5 1\n"
      "click 5 5\n"
      "values 3\n"
      "answer no\n"
      "new\n");
  ASSERT_FALSE(failure.has_value()) << failure->line << ": " << failure->reason;
  // After the Copy/Move button, copy mode is off.
  EXPECT_FALSE(ws.command.toggles.CopyMode);
  // New asked with the File command's Yes, not the queued No, so the drawing is empty.
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  // The queued "no" is still the one answer waiting, since New never took it.
  EXPECT_EQ(platform.answers.size(), 1u);
}

TEST_F(ScriptRunnerTest, TheMovedLineAndThePolylineLandWhereTheScriptSays) {
  // The same script as the test above, without "answer" and "new", so the drawing survives to be
  // checked; "Incremental" and "Esc" here against "incremental" and "esc" there show that option
  // and key names are matched regardless of case.
  const std::optional<ScriptFailure> failure = Run(
      "menu Points>Sketch\n"
      "click -5 -5\n"
      "menu Lines>Values\n"
      "click 1 1\n"
      "option Incremental\n"
      "values 10 0\n"
      "values 10 0\n"
      "key Esc\n"
      "button Copy/Move\n"
      "menu Lines>Offset\n"
      "click 5 1\n"
      "click 5 5\n"
      "values 3\n");
  // Incremental values add to the last point: from the click at (1, 1), "10 0" reaches (11, 1) and
  // the next "10 0" reaches (21, 1).
  ASSERT_FALSE(failure.has_value()) << failure->line << ": " << failure->reason;
  // The first line of the polyline moved up by 3; the second stayed.
  EXPECT_SHAPES(Live(), PointAt(-5, -5), LineFrom(1, 4, 11, 4), LineFrom(11, 1, 21, 1));
}

}  // namespace
}  // namespace nvx::test
