// The pop-up calculator: immediate execution of its keys, percent, clearing, errors and the
// memory variables the expression evaluator reads.
#include "interaction/Calculator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "interaction/EvaluateValue.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

class CalculatorTest : public ::testing::Test {
 protected:
  CalculatorTest() {
    ws.messages.SetFirstDefaults();
    ws.valueMemory[0] = kPi;
  }

  // Presses the keys written with blanks between them; every key must be taken.
  void Keys(const std::string& keys) {
    std::istringstream in(keys);
    std::string key;
    while (in >> key) ASSERT_TRUE(calculator.Press(key)) << key;
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  Calculator calculator{ws};
};

TEST_F(CalculatorTest, KeysWorkAsOnAHandCalculator) {
  const struct {
    const char* keys;
    const char* readout;
  } cases[] = {
      {"", "0"},
      {"1 2 + 3 =", "15"},
      {"1 + 2 X 3 =", "9"},        // each operation as its operator is pressed, not 1 + 6
      {"1 0 / 4 =", "2.5"},
      {"7 - 1 0 =", "-3"},
      {"1 + 2 +", "3"},            // the second operator shows the first result
      {"2 + =", "4"},              // no second entry: the readout is taken again
      {"2 + X 3 =", "6"},          // an operator straight after another replaces it
      {"2 + 3 = X 4 =", "20"},     // a result goes on as the first operand
      {"2 + 3 = 4 X 2 =", "8"},    // a digit after = starts afresh
      {"2 0 0 + 1 0 %", "20"},     // 10 % of 200
      {"2 0 0 + 1 0 % =", "220"},
      {"2 0 0 - 1 0 % =", "180"},
      {"5 0 X 1 0 % =", "5"},      // 10 % of 1, times 50
      {"5 0 %", "0.5"},
      {". 5 + . 2 5 =", "0.75"},
      {"1 . . 5", "1.5"},          // a second point is ignored
      {"0 0 7", "7"},              // no leading zeros
      {"1 / 3 X 3 =", "1"},        // results keep the digits the readout drops
      {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7", "123456789012345"},  // 15 digits at most
      {"5 + 3 CE 4 =", "9"},       // CE clears the entry only
      {"5 + 3 CE", "0"},
      {"5 + 3 C 2 =", "2"},        // C forgets the waiting addition
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Calculator fresh(ws);
    std::istringstream in(c.keys);
    std::string key;
    while (in >> key) ASSERT_TRUE(fresh.Press(key)) << key;
    EXPECT_EQ(fresh.Readout(), c.readout);
    EXPECT_FALSE(fresh.HasError());
  }
}

TEST_F(CalculatorTest, ValueIsWhatTheReadoutShows) {
  Keys("1 2 . 5 X 2 =");
  EXPECT_EQ(calculator.Value(), 25);
  Keys("- 0 . 5");
  EXPECT_EQ(calculator.Value(), 0.5);  // the entry typed so far
  EXPECT_FALSE(calculator.Press("Q"));
  EXPECT_FALSE(calculator.Press(""));
  EXPECT_EQ(calculator.Readout(), "0.5");
}

TEST_F(CalculatorTest, DivisionByZeroShowsItsTextUntilCleared) {
  Keys("8 / 0 =");
  EXPECT_TRUE(calculator.HasError());
  EXPECT_EQ(calculator.Readout(), "Division by zero");
  EXPECT_EQ(calculator.Value(), 0);
  EXPECT_FALSE(calculator.Press("5"));
  EXPECT_FALSE(calculator.Press("+"));
  EXPECT_FALSE(calculator.Store(1));
  EXPECT_EQ(calculator.Readout(), "Division by zero");
  Keys("C 4 + 1 =");
  EXPECT_EQ(calculator.Readout(), "5");

  Keys("3 / 0 + CE");  // the operator after the entry divides at once
  EXPECT_FALSE(calculator.HasError());
  Keys("2 =");
  EXPECT_EQ(calculator.Readout(), "2");  // the failed division is gone
}

TEST_F(CalculatorTest, ResultBeyondTheRangeOfNumbersIsAnError) {
  // 15 nines is about 1e15; squaring five times gives about 1e480, beyond the largest double.
  Keys("9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 X = X = X = X =");
  EXPECT_FALSE(calculator.HasError());
  Keys("X =");
  EXPECT_TRUE(calculator.HasError());
  EXPECT_EQ(calculator.Readout(), "Number outside Range");
}

TEST_F(CalculatorTest, MemoryVariablesAreTheValuesTheEvaluatorReads) {
  Keys("1 2 . 5");
  ASSERT_TRUE(calculator.Store(3));
  EXPECT_EQ(ws.valueMemory[3], 12.5);
  EXPECT_EQ(EvaluateValue(ws, "V3*2"), 25);

  ws.valueMemory[4] = 0.25;
  Keys("C");
  ASSERT_TRUE(calculator.Recall(4));
  EXPECT_EQ(calculator.Readout(), "0.25");
  Keys("+ 1 =");
  EXPECT_EQ(calculator.Readout(), "1.25");

  ASSERT_TRUE(calculator.Recall(0));
  EXPECT_EQ(calculator.Value(), kPi);
  Keys("7");  // a recalled value is a finished entry: a digit starts a new one
  EXPECT_EQ(calculator.Readout(), "7");
}

TEST_F(CalculatorTest, PiAndVariablesBeyondTheMemoryAreNotStored) {
  Keys("5");
  EXPECT_FALSE(calculator.Store(0));
  EXPECT_EQ(ws.valueMemory[0], kPi);
  EXPECT_FALSE(calculator.Store(ws.valueMemory.size()));
  EXPECT_FALSE(calculator.Recall(ws.valueMemory.size()));
  EXPECT_EQ(calculator.Readout(), "5");
}

}  // namespace
}  // namespace nvx
