// Tests of the evaluator behind every number field.
#include "core/ExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/NumericLibrary.h"

namespace nvx {
namespace {

// Element 0 as start-up fills it, then two element values.
const std::vector<double> kMemory = {3.14159265358979, 10.0, 2.5};

// One expression and the value PBRVAL must return for it with error number 0.
struct ValueCase {
  std::string text;
  double expected;
};

// One expression and the error number PBRVAL must report for it.
struct ErrorCase {
  std::string text;
  int error;
};

// Checks each case against a relative tolerance of 1e-12 times max(1, |expected|). For 512 the
// window is ±5.12e-10; for 0.025 it stays at the absolute floor of ±1e-12.
void ExpectValues(const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    // Starts at -1, so a call that never writes the error number fails the check against 0.
    int error = -1;
    const double value = PBRVAL(c.text, kMemory, error);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(value, c.expected, 1e-12 * std::max(1.0, std::abs(c.expected)));
  }
}

// Checks each failing case for its exact error number and a returned value of exactly 0.0. The
// trace keeps only 60 characters, as some texts are hundreds or thousands of characters long.
void ExpectErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE("text: \"" + c.text.substr(0, 60) + "\"");
    // Starts at 0, so the case passes only if PBRVAL writes the expected number itself.
    int error = 0;
    const double value = PBRVAL(c.text, kMemory, error);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(value, 0.0);
  }
}

// ^ groups from the right, so 2^3^2 is 2^9 = 512. Unary minus binds looser than ^, so -2^2 is -4,
// yet an exponent may carry its own sign, as in 2^-1. 2^1000 is large but still within double
// range, so the quotient is exactly 2.
TEST(ExpressionTest, ArithmeticAndPrecedence) {
  ExpectValues({
      {"1+2*3", 7},       {"(1+2)*3", 9},   {"7-2*3+1", 2},     {"10-4-3", 3},
      {"100/10/5", 2},    {"10/4", 2.5},    {"2*(3+(4-1)*2)", 18},
      {"2^3^2", 512},     {"-2^2", -4},     {"(-2)^2", 4},      {"2^-1", 0.5},
      {"-2^-2", -0.25},   {"2*-3", -6},     {"--3", 3},         {"+4", 4},
      {"-(1+2)", -3},     {"3*2^2", 12},    {"2^1000/2^999", 2},
      {"((((((((((7))))))))))", 7},
  });
}

// A number may start or end with its point and may carry a signed exponent. Blanks and tabs may
// sit between any two tokens, even between a function name and its parenthesis.
TEST(ExpressionTest, NumbersAndBlanks) {
  ExpectValues({
      {"1e3", 1000},  {"2.5E-2", 0.025}, {".5", 0.5},       {"5.", 5},      {"1.5e+2", 150},
      {"007", 7},     {"1e-3*1e3", 1},   {" 1 +\t2 ", 3},   {"( ( 2 ) )", 2}, {"- 4", -4},
      {"sqrt ( 9 )", 3},
  });
}

// Trigonometric functions take degrees, and the inverse ones return degrees. Angles past 360 wrap,
// and function names match in any letter case.
TEST(ExpressionTest, FunctionsTakeAndGiveDegrees) {
  ExpectValues({
      {"sin(30)", 0.5},    {"cos(60)", 0.5},   {"sin(-90)", -1},  {"cos(180)", -1},
      {"sin(390)", 0.5},   {"tan(45)", 1},     {"tan(-45)", -1},  {"tan(60)", std::sqrt(3.0)},
      {"atan(1)", 45},     {"asin(0.5)", 30},  {"asin(-1)", -90}, {"acos(0)", 90},
      {"acos(-1)", 180},   {"SIN(30)", 0.5},   {"Cos(60)", 0.5},  {"2*sin(45)^2", 1},
  });
}

// int drops the fraction toward zero, so int(-2.7) is -2. log is base 10 and ln is natural.
TEST(ExpressionTest, OtherFunctions) {
  ExpectValues({
      {"sqrt(16)", 4},   {"sqrt(sqrt(16))", 2}, {"abs(-2.5)", 2.5}, {"ABS(3)", 3},
      {"exp(0)", 1},     {"exp(1)", std::exp(1.0)}, {"ln(1)", 0},  {"exp(ln(5))", 5},
      {"log(1000)", 3},  {"LOG(0.01)", -2},     {"int(2.7)", 2},   {"int(-2.7)", -2},
      {"Int(5)", 5},     {"sqrt(3^2+4^2)", 5},
  });
}

// EXPECT_EQ rather than a tolerance: whole-degree angles must give exactly 0, ±0.5 or ±1, with no
// rounding residue.
TEST(ExpressionTest, WholeAnglesGiveExactValues) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"sin(180)", 0}, {"sin(-360)", 0},  {"cos(90)", 0},   {"cos(270)", 0},  {"sin(30)", 0.5},
      {"sin(150)", 0.5}, {"cos(60)", 0.5}, {"cos(-120)", -0.5}, {"tan(45)", 1}, {"tan(135)", -1},
  };
  for (const auto& c : cases) {
    int error = -1;
    EXPECT_EQ(PBRVAL(c.text, kMemory, error), c.expected) << c.text;
    EXPECT_EQ(error, 0) << c.text;
  }
}

// V followed by an index reads that memory element, in either letter case. PI and V0 read the same
// element 0.
TEST(ExpressionTest, MemoryVariablesAndPi) {
  ExpectValues({
      {"V1", 10},   {"v2*2", 5},   {"V1+V2", 12.5},  {"-V2^2", -6.25},
      // PI reads element 0, which start-up fills with a shortened pi.
      {"V0", 3.14159265358979}, {"PI", 3.14159265358979}, {"2*pi", 6.28318530717958},
  });

  int error = -1;
  // With an empty memory, PI falls back to kPi, while V0 has no element to read and fails with
  // kExprInvalid.
  EXPECT_EQ(PBRVAL("pi", {}, error), kPi) << "without a memory PI is the constant";
  EXPECT_EQ(error, 0);
  EXPECT_EQ(PBRVAL("V0", {}, error), 0.0);
  EXPECT_EQ(error, kExprInvalid);
}

// Error 104 covers text that is not a well-formed expression. This includes empty or blank text,
// dangling operators, unbalanced parentheses, juxtaposition without an operator, and unknown
// names. It also includes a memory index past the memory's three elements, bytes outside plain
// ASCII, and a NUL anywhere in the string. 250 open parentheses plus "1" is 251 characters, so
// that case reaches the parser and fails as unbalanced rather than as too long.
TEST(ExpressionTest, InvalidText) {
  ExpectErrors({
      {"", 104},        {"   ", 104},      {"\t", 104},      {"+", 104},        {"-", 104},
      {"1+", 104},      {"*2", 104},       {"2^", 104},      {"^2", 104},       {"2**3", 104},
      {"(1+2", 104},    {"1+2)", 104},     {"()", 104},      {"2(3)", 104},     {"2 3", 104},
      {"2pi", 104},     {"pi2", 104},      {"1..2", 104},    {".", 104},        {"1e", 104},
      {"1e+", 104},     {"1,5", 104},      {"1 . 5", 104},   {"nan", 104},      {"inf", 104},
      {"foo(1)", 104},  {"sin 30", 104},   {"sin()", 104},   {"sin(30", 104},   {"sinx(3)", 104},
      {"V", 104},       {"V3", 104},       {"V-1", 104},     {"V+1", 104},      {"Vx", 104},
      {"V99999999999999999999999", 104},   {"0x10", 104},    {"\xff", 104},     {"2\xb0", 104},
      {std::string("1\0+2", 4), 104},      {std::string("\0", 1), 104},
      {std::string("12\0", 3), 104},
      {std::string(250, '(') + "1", 104},
  });
}

// Error 105 covers any result or intermediate value outside double range, and any argument outside
// a function's domain. Examples are a negative base with a fractional exponent, sqrt or ln of a
// negative number, and tan at 90 plus any multiple of 180.
TEST(ExpressionTest, NumbersOutsideTheRange) {
  ExpectErrors({
      {"1e400", 105},     {"-1e400", 105},     {"1e308*10", 105},  {"1e308+1e308", 105},
      {"-1e308-1e308", 105}, {"2^1024", 105},  {"0^-1", 105},      {"(-8)^(1/3)", 105},
      {"sqrt(-1)", 105},  {"ln(0)", 105},      {"ln(-1)", 105},    {"log(-5)", 105},
      {"asin(2)", 105},   {"acos(-1.5)", 105}, {"exp(1000)", 105}, {"tan(90)", 105},
      {"tan(-270)", 105}, {"1+tan(90)", 105},
  });
}

// Error 106 includes divisors that only become zero on evaluation. 1e-200*1e-200 underflows to 0,
// and sin(180) is exactly 0 by the whole-angle rule.
TEST(ExpressionTest, DivisionByZero) {
  ExpectErrors({
      {"1/0", 106}, {"0/0", 106}, {"5/(2-2)", 106}, {"2/-0", 106}, {"1/sin(180)", 106},
      {"1/(1e-200*1e-200)", 106},
  });
}

TEST(ExpressionTest, LengthLimit) {
  // Grows by "+1" until the length reaches kExprMaximumLength. The assertion pins the result at
  // 255 characters: 128 ones summing to 128.
  std::string longest = "1";
  while (longest.size() < kExprMaximumLength) longest += "+1";
  ASSERT_EQ(longest.size(), 255u);
  ExpectValues({{longest, 128}});

  // One character beyond the 255, even a blank, gives 107. The 10000 and 401 character nesting
  // cases also give 107, not 104, so length is judged before syntax.
  ExpectErrors({
      {longest + " ", 107},
      {std::string(256, ' '), 107},
      {std::string(10000, '('), 107},
      {std::string(200, '(') + "1" + std::string(200, ')'), 107},
  });
}

// A successful call overwrites any error number the caller left in the variable.
TEST(ExpressionTest, ErrorNumberIsClearedOnSuccess) {
  int error = kExprDivisionByZero;
  EXPECT_EQ(PBRVAL("2+2", kMemory, error), 4);
  EXPECT_EQ(error, 0);
}

// A zero result is returned as +0, so text that displays the value never shows "-0".
TEST(ExpressionTest, ZeroResultIsNotNegative) {
  int error = -1;
  EXPECT_FALSE(std::signbit(PBRVAL("-0", kMemory, error)));
  EXPECT_FALSE(std::signbit(PBRVAL("-2*0", kMemory, error)));
}

}  // namespace
}  // namespace nvx
