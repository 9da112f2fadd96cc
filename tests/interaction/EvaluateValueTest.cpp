// Value fields: expressions with the value memory, how bad input is reported, and the number
// format a value is written back in.
#include "interaction/EvaluateValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using Kind = test::ShownEvent::Kind;

class EvaluateValueTest : public ::testing::Test {
 protected:
  EvaluateValueTest() {
    ws.messages.SetFirstDefaults();
    ws.valueMemory[0] = kPi;
    ws.valueMemory[3] = 7;
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_F(EvaluateValueTest, ReadsExpressionsWithTheValueMemory) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"10/4", 2.5},
      {" 12.5 ", 12.5},
      {"V3*2", 14},
      {"2*PI", 2 * kPi},  // PI is memory 0
      {"-(3+V3)/2", -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(EvaluateValue(ws, c.text), c.expected);
  }
  EXPECT_TRUE(platform.events.empty());
}

// A field the user emptied is 0, and no reason for a message.
TEST_F(EvaluateValueTest, EmptyOrBlankFieldIsZeroWithoutMessage) {
  EXPECT_EQ(EvaluateValue(ws, ""), 0);
  EXPECT_EQ(EvaluateValue(ws, "   "), 0);
  EXPECT_TRUE(platform.events.empty());
}

TEST_F(EvaluateValueTest, UnreadableTextShowsItsErrorUnderGeometryErrorAndGivesZero) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"1/0", "Division by zero"},
      {"((", "Invalid Math Function"},
      {"2I", "Invalid Math Function"},  // unit letters belong to the input line, not to fields
      {"V99", "Invalid Math Function"},  // beyond the memory
      {"1e999", "Number outside Range"},
      {std::string(300, '1'), "String to long!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    platform.events.clear();
    EXPECT_EQ(EvaluateValue(ws, c.text), 0);
    ASSERT_EQ(platform.events.size(), 3u);
    EXPECT_EQ(platform.events[1].kind, Kind::Beep);
    EXPECT_EQ(platform.events[2].kind, Kind::Message);
    EXPECT_EQ(platform.events[2].title, "Geometry Error");
    EXPECT_EQ(platform.events[2].text, c.message);
    EXPECT_EQ(platform.events[2].icon, Icon::Warning);
  }
}

TEST_F(EvaluateValueTest, ErrorTextComesFromTheMessageTable) {
  ws.messages.Set(106, "Teilung durch Null");
  EvaluateValue(ws, "1/0");
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "Teilung durch Null");
}

TEST(FormatValueTest, WritesFifteenSignificantDigitsWithoutLeadingBlank) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12.5, "12.5"},
      {-0.25, "-0.25"},
      {0.0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {1.0 / 3.0, "0.333333333333333"},
      {0.1 + 0.2, "0.3"},  // the 16th digit of the sum is noise
      {1e20, "1e+20"},
      {std::numeric_limits<double>::infinity(), "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value), c.text) << c.value;
}

// What a field is given back must read as the same value when the dialog is accepted.
TEST_F(EvaluateValueTest, FormattedValueReadsBackUnchanged) {
  for (const double value : {25.4, -1234.5678, 1e-7, 6.02e23, 360.0}) {
    EXPECT_EQ(EvaluateValue(ws, FormatValue(value)), value) << FormatValue(value);
  }
  EXPECT_TRUE(platform.events.empty());
}

}  // namespace
}  // namespace nvx
