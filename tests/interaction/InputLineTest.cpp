// The typed-input line: the coordinate grammar of point and circle values, bracketed terms and
// unit letters, the radius asked for separately, and single values.
#include "interaction/InputLine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/CommandState.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using Action = InputLineAction;
constexpr int kPoint = input_kind::kPointValues;
constexpr int kCircle = input_kind::kCircleValues;
constexpr int kSingle = input_kind::kSingleValue;

constexpr double kInch = 25.4;

class InputLineTest : public ::testing::Test {
 protected:
  InputLineTest() {
    ws.messages.SetFirstDefaults();
    ws.valueMemory[0] = kPi;
    ws.valueMemory[3] = 7.5;
  }

  InputLineResult Enter(const std::string& entry, int kind, const std::string& partial = "") {
    return ProcessInputLine(ws, entry, kind, partial);
  }

  // The texts of the error boxes shown so far.
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const test::ShownEvent& e : platform.Messages()) texts.push_back(e.text);
    return texts;
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

struct PointCase {
  const char* entry;
  std::array<double, 3> expected;
};

TEST_F(InputLineTest, PointValuesFollowTheCoordinateGrammar) {
  const PointCase cases[] = {
      {"10,20", {10, 20, 0}},
      {"X10Z5", {10, 0, 5}},
      {"x10 y20", {10, 20, 0}},        // upper-cased, blanks do not count
      {"10,,5", {10, 0, 5}},           // the third comma field is Z
      {"Y5,10", {0, 5, 10}},           // a bare value after Y takes the next label
      {"X1Y2Z3R4S5E6", {1, 2, 3}},     // circle letters mean nothing to a point
      {"X-3.5,Y.5", {-3.5, 0.5, 0}},
      {"(1)I,0", {kInch, 0, 0}},
      {"2I,1M", {2 * kInch, 1 / kInch, 0}},
      {"4T,4D", {0.25, 2, 0}},
      {"0T", {0, 0, 0}},               // no reciprocal of 0
      {"(10/4),(V3)", {2.5, 7.5, 0}},
      {"(2*-3),(7-10)", {-6, -3, 0}},
      {"( 10 + 4 )D", {7, 0, 0}},
      {"((1+2)*3)D", {4.5, 0, 0}},     // inner term first: (3*3) = 9, halved
      {"(-2)T", {-0.5, 0, 0}},
      {"-(-4)", {4, 0, 0}},
      {"(2^3),(PI)", {8, kPi, 0}},     // other contents go to the expression evaluator
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.entry);
    const InputLineResult r = Enter(c.entry, kPoint);
    ASSERT_EQ(r.action, Action::MakePoint);
    EXPECT_DOUBLE_EQ(r.x, c.expected[0]);
    EXPECT_DOUBLE_EQ(r.y, c.expected[1]);
    EXPECT_DOUBLE_EQ(r.z, c.expected[2]);
  }
  EXPECT_TRUE(platform.events.empty());
}

// After X and Y were given by letter the radius asked for follows: the bare value after them
// is R, whatever comma field it stands in.
TEST_F(InputLineTest, CommaFieldAndPreviousLabelBothPlaceABareValue) {
  const InputLineResult r = Enter("Y1X2,10", kCircle);
  ASSERT_EQ(r.action, Action::MakeArc);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.y, 1);
  EXPECT_EQ(r.radius, 10);
}

TEST_F(InputLineTest, PointEntryWithoutCoordinatesOrOutsideTheGrammarIsRefused) {
  for (const char* entry : {"", "  ", "R5", "S1E2", "10;20", "10,20,30,40", "Z5,10", "X", "X,10", "1.2.3",
                            "10-5", ")10", "10Q", "2II"}) {
    SCOPED_TRACE(entry);
    const InputLineResult r = Enter(entry, kPoint);
    EXPECT_EQ(r.action, Action::Refuse);
    EXPECT_EQ(r.promptText, 908);  // "Need X and or Y and or Z"
    EXPECT_EQ(r.lineText, entry);  // the entry stays for correcting
  }
  EXPECT_TRUE(platform.events.empty());  // the command layer beeps and shows the prompt
}

TEST_F(InputLineTest, MadePointAsksForTheNextEntry) {
  const InputLineResult r = Enter("10,20", kPoint);
  EXPECT_EQ(r.promptText, 912);  // "Hit Esc to End Input"
  EXPECT_EQ(r.lineText, "10,20");
  EXPECT_EQ(r.labelText, 0);
}

// The whole entry stops at an unclosed bracket, before any term is evaluated: even a term
// that cannot be read shows nothing.
TEST_F(InputLineTest, UnclosedBracketStopsTheEntry) {
  for (const char* entry : {"(10,20", "((1),5", "(1/0),("}) {
    SCOPED_TRACE(entry);
    const InputLineResult r = Enter(entry, kPoint);
    EXPECT_EQ(r.action, Action::Unclosed);
    EXPECT_EQ(r.promptText, 0);
    EXPECT_EQ(r.lineText, entry);
  }
  const InputLineResult circle = Enter("(10", kCircle, "50,50");
  EXPECT_EQ(circle.action, Action::Unclosed);
  EXPECT_EQ(circle.partialCircle, "50,50");
  EXPECT_TRUE(platform.events.empty());
}

// A term the evaluator cannot read is reported and counts 0; the entry goes on.
TEST_F(InputLineTest, UnreadableTermIsReportedAndCountsZero) {
  const InputLineResult r = Enter("(1/0),5,(SIN)", kPoint);
  ASSERT_EQ(r.action, Action::MakePoint);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 5);
  EXPECT_EQ(r.z, 0);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Division by zero", "Invalid Math Function"}));
}

TEST_F(InputLineTest, TermOutOfRangeIsReportedAndCountsZero) {
  // 1e200 * 1e200 is beyond the largest double (about 1.8e308).
  const std::string huge = "1" + std::string(200, '0');
  const InputLineResult r = Enter("(" + huge + "*" + huge + "),1", kPoint);
  ASSERT_EQ(r.action, Action::MakePoint);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Number outside Range"});
}

// Values found inside terms are put back exactly and never in exponent form, whose E would
// be read as the end angle.
TEST_F(InputLineTest, TermValuesKeepEveryDigitAndNeverBecomeAnEndAngle) {
  const InputLineResult r = Enter("(1/3)T,(1000000/0.000001)", kPoint);
  ASSERT_EQ(r.action, Action::MakePoint);
  EXPECT_DOUBLE_EQ(r.x, 3);
  EXPECT_DOUBLE_EQ(r.y, 1e12);
  // 1e-20 written as "1E-20" would give X = 1 and an end angle.
  const InputLineResult tiny = Enter("(1/100000000000000000000)", kPoint);
  ASSERT_EQ(tiny.action, Action::MakePoint);
  EXPECT_DOUBLE_EQ(tiny.x, 1e-20);
}

struct ArcCase {
  const char* entry;
  std::array<double, 6> expected;  // x, y, z, radius, start, end
};

TEST_F(InputLineTest, CircleValuesMakeArcsWithAdjustedAngles) {
  const ArcCase cases[] = {
      {"0,0,10,90,0", {0, 0, 0, 10, 90, 360}},      // an end of 0 is a full turn
      {"50,50,10", {50, 50, 0, 10, 0, 360}},        // missing end angle: 360
      {"0,0,5,-90,0", {0, 0, 0, 5, 270, 360}},      // end 0 -> 360, start -90 -> 270
      {"0,0,5,300,60", {0, 0, 0, 5, 300, 420}},     // end below start goes round once more
      {"0,0,5,10,-30", {0, 0, 0, 5, 10, 330}},      // end -30 -> 330
      {"1,2,-5", {1, 2, 0, 5, 0, 360}},             // the radius counts without its sign
      {"X1Y2Z3R4S10E20", {1, 2, 3, 4, 10, 20}},
      {"R2", {0, 0, 0, 2, 0, 360}},                 // the radius alone is enough
      {"(1)I,0,(2)D", {kInch, 0, 0, 1, 0, 360}},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.entry);
    const InputLineResult r = Enter(c.entry, kCircle);
    ASSERT_EQ(r.action, Action::MakeArc);
    EXPECT_DOUBLE_EQ(r.x, c.expected[0]);
    EXPECT_DOUBLE_EQ(r.y, c.expected[1]);
    EXPECT_DOUBLE_EQ(r.z, c.expected[2]);
    EXPECT_DOUBLE_EQ(r.radius, c.expected[3]);
    EXPECT_DOUBLE_EQ(r.start, c.expected[4]);
    EXPECT_DOUBLE_EQ(r.end, c.expected[5]);
    EXPECT_EQ(r.labelText, 909);   // "Enter Values >"
    EXPECT_EQ(r.promptText, 912);  // "Hit Esc to End Input"
    EXPECT_EQ(r.partialCircle, "");
  }
}

TEST_F(InputLineTest, CircleWithoutRadiusAsksForItAndTheNextEntryCompletesIt) {
  const InputLineResult first = Enter("50,50", kCircle);
  ASSERT_EQ(first.action, Action::AskRadius);
  EXPECT_EQ(first.labelText, 907);  // "Enter Radius >"
  EXPECT_EQ(first.lineText, "0");
  EXPECT_EQ(first.promptText, 0);
  EXPECT_FALSE(first.partialCircle.empty());

  const InputLineResult second = Enter("10", kCircle, first.partialCircle);
  ASSERT_EQ(second.action, Action::MakeArc);
  EXPECT_EQ(second.x, 50);
  EXPECT_EQ(second.y, 50);
  EXPECT_EQ(second.radius, 10);
  EXPECT_EQ(second.start, 0);
  EXPECT_EQ(second.end, 360);
  EXPECT_EQ(second.partialCircle, "");
  EXPECT_EQ(second.lineText, "10");
}

// Whatever the partial entry held, a bare value typed after the question is the radius; the
// values after it are the angles.
TEST_F(InputLineTest, RadiusAnsweredAfterAnyPartialEntry) {
  const struct {
    const char* partial;
    const char* answer;
    std::array<double, 5> expected;  // x, y, radius, start, end
  } cases[] = {
      {"X50Y60", "10", {50, 60, 10, 0, 360}},
      {"50,60,0", "10", {50, 60, 10, 0, 360}},  // a radius of 0 was given: asked again
      {"50,60", "10,0,90", {50, 60, 10, 0, 90}},
      {"50,60", "(1)I", {50, 60, kInch, 0, 360}},
      {"50,60", "R3S45", {50, 60, 3, 45, 360}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.partial) + " then " + c.answer);
    const InputLineResult asked = Enter(c.partial, kCircle);
    ASSERT_EQ(asked.action, Action::AskRadius);
    const InputLineResult r = Enter(c.answer, kCircle, asked.partialCircle);
    ASSERT_EQ(r.action, Action::MakeArc);
    EXPECT_DOUBLE_EQ(r.x, c.expected[0]);
    EXPECT_DOUBLE_EQ(r.y, c.expected[1]);
    EXPECT_DOUBLE_EQ(r.radius, c.expected[2]);
    EXPECT_DOUBLE_EQ(r.start, c.expected[3]);
    EXPECT_DOUBLE_EQ(r.end, c.expected[4]);
  }
}

TEST_F(InputLineTest, ZeroRadiusAnswerAsksAgainAndKeepsTheCentre) {
  const InputLineResult first = Enter("50,50", kCircle);
  const InputLineResult again = Enter("0", kCircle, first.partialCircle);
  ASSERT_EQ(again.action, Action::AskRadius);
  const InputLineResult done = Enter("10", kCircle, again.partialCircle);
  ASSERT_EQ(done.action, Action::MakeArc);
  EXPECT_EQ(done.x, 50);
  EXPECT_EQ(done.y, 50);
  EXPECT_EQ(done.radius, 10);
}

// The kept entry holds the values of its terms, so a term's error is not shown a second time.
TEST_F(InputLineTest, PartialEntryTermsAreEvaluatedOnce) {
  const InputLineResult first = Enter("(V3),(1/0)", kCircle);
  ASSERT_EQ(first.action, Action::AskRadius);
  EXPECT_EQ(Errors().size(), 1u);
  const InputLineResult done = Enter("10", kCircle, first.partialCircle);
  ASSERT_EQ(done.action, Action::MakeArc);
  EXPECT_EQ(done.x, 7.5);
  EXPECT_EQ(done.y, 0);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(InputLineTest, CircleEntryWithoutCentreOrRadiusIsRefused) {
  for (const char* entry : {"", "S10E20", "Z5", "10,20,30,40,50,60", "1,2,R"}) {
    SCOPED_TRACE(entry);
    const InputLineResult r = Enter(entry, kCircle);
    EXPECT_EQ(r.action, Action::Refuse);
    EXPECT_EQ(r.promptText, 910);  // "Need X and or Y and or R"
    EXPECT_EQ(r.partialCircle, "");
  }
  // A mistyped radius keeps the centre for the next try.
  const InputLineResult r = Enter("1O", kCircle, "50,50");
  EXPECT_EQ(r.action, Action::Refuse);
  EXPECT_EQ(r.partialCircle, "50,50");
}

TEST_F(InputLineTest, SingleValueGoesToTheExpressionEvaluatorUnchanged) {
  const InputLineResult sum = Enter("(10/4)+v3", kSingle);
  ASSERT_EQ(sum.action, Action::SingleValue);
  EXPECT_EQ(sum.value, 10.0);
  EXPECT_TRUE(platform.events.empty());

  // No unit letters for a single value: the evaluator does not know "2I".
  const InputLineResult inches = Enter("2I", kSingle);
  ASSERT_EQ(inches.action, Action::SingleValue);
  EXPECT_EQ(inches.value, 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Invalid Math Function"});
}

TEST_F(InputLineTest, InputOfOtherCommandsIsLeftToThem) {
  const InputLineResult r = Enter("10,20", 57, "50,50");
  EXPECT_EQ(r.action, Action::OtherKind);
  EXPECT_EQ(r.partialCircle, "50,50");
  EXPECT_TRUE(platform.events.empty());
}

// Whatever is typed, the line survives it.
TEST_F(InputLineTest, LongAndStrangeEntriesNeverBreakTheLine) {
  const std::string longEntry = std::string(2000, '(') + "1" + std::string(2000, ')');
  const InputLineResult nested = Enter(longEntry, kPoint);
  ASSERT_EQ(nested.action, Action::MakePoint);
  EXPECT_EQ(nested.x, 1);
  for (const std::string& entry : {std::string(400, '9'), std::string(300, ','), std::string("\x01\xff,5"),
                                   std::string(500, '-')}) {
    EXPECT_EQ(Enter(entry, kPoint).action, Action::Refuse);
    EXPECT_NE(Enter(entry, kCircle).action, Action::MakeArc);
  }
}

}  // namespace
}  // namespace nvx
