// Recursive-descent evaluation of the arithmetic typed into number fields.
#include "core/ExpressionEvaluator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>

#include "core/NumericLibrary.h"

namespace nvx {

namespace {

// A balanced text within the length limit nests at most 127 deep; this bound only keeps the
// recursion safe on malformed text and should the length limit ever grow.
constexpr int kMaximumDepth = 200;

// Every failure in the parse is thrown as this, carrying one of the kExpr numbers, and PBRVAL
// turns it into its errorNumber.
struct ExpressionError {
  int number;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Each arithmetic step goes through here, so an overflow to infinity or a NaN (SQRT(-1), LN(0),
// ASIN(2)) is reported as kExprOutOfRange instead of flowing on.
double Checked(double value) {
  if (!std::isfinite(value)) throw ExpressionError{kExprOutOfRange};
  return value;
}

// Sine of an angle in [0, 90) degrees, exact where the result is a simple fraction.
double SineOfAcute(double degrees) {
  if (degrees == 0.0) return 0.0;
  // So SIN(30) and SIN(150) give exactly 0.5. In the second case Reduce gives quarter 1 and rest
  // 60, and 90 - 60 is 30.
  if (degrees == 30.0) return 0.5;
  return std::sin(PBDEGTORAD(degrees));
}

// Sine of quarter * 90 + rest degrees, rest in [0, 90).
double SineOfQuarters(int quarter, double rest) {
  switch (quarter % 4) {
    case 0: return SineOfAcute(rest);
    case 1: return SineOfAcute(90.0 - rest);
    case 2: return -SineOfAcute(rest);
    default: return -SineOfAcute(90.0 - rest);
  }
}

// Splits an angle into whole quarter turns and the rest, so that whole multiples of 90 degrees
// give exact 0 and 1.
struct QuarterTurns {
  int quarter;
  double rest;
};

QuarterTurns Reduce(double degrees) {
  double angle = std::fmod(degrees, 360.0);
  if (angle < 0.0) angle += 360.0;
  if (angle >= 360.0) angle = 0.0;
  // fmod keeps the sign, so -30 becomes 330, which is quarter 3 with rest 60. The min keeps the
  // quarter at 3 should a division just below 360 round up to 4.
  const int quarter = std::min(3, static_cast<int>(angle / 90.0));
  return {quarter, angle - 90.0 * quarter};
}

double SinDegrees(double degrees) {
  const QuarterTurns turns = Reduce(degrees);
  return SineOfQuarters(turns.quarter, turns.rest);
}

double CosDegrees(double degrees) {
  const QuarterTurns turns = Reduce(degrees);
  // cos(x) = sin(x + 90); the % 4 in SineOfQuarters wraps quarter 3 + 1 back to 0.
  return SineOfQuarters(turns.quarter + 1, turns.rest);
}

double TanDegrees(double degrees) {
  const double cosine = CosDegrees(degrees);
  // At 90 or 270 the cosine is exactly 0 (or -0, which compares equal), so TAN refuses instead of
  // giving a huge quotient.
  if (cosine == 0.0) throw ExpressionError{kExprOutOfRange};
  return SinDegrees(degrees) / cosine;
}

struct Function {
  std::string_view name;
  double (*apply)(double);
};

// Looked up by the whole upper-cased letter run, so "sin" matches SIN but "SINX" is refused.
constexpr Function kFunctions[] = {
    {"SIN", SinDegrees},
    {"COS", CosDegrees},
    {"TAN", TanDegrees},
    {"ASIN", [](double v) { return PBRADTODEG(std::asin(v)); }},
    {"ACOS", [](double v) { return PBRADTODEG(std::acos(v)); }},
    {"ATAN", [](double v) { return PBRADTODEG(std::atan(v)); }},
    {"SQRT", [](double v) { return std::sqrt(v); }},
    {"ABS", [](double v) { return std::abs(v); }},
    {"EXP", [](double v) { return std::exp(v); }},
    {"LN", [](double v) { return std::log(v); }},
    {"LOG", [](double v) { return std::log10(v); }},
    {"INT", [](double v) { return std::trunc(v); }},
};

// expression := term { (+|-) term }
// term       := signed { (*|/) signed }
// signed     := { +|- } power
// power      := primary [ ^ signed ]          (right-associative, above the sign)
// primary    := number | ( expression ) | PI | V<digits> | function ( expression )
class Parser {
 public:
  Parser(std::string_view text, const std::vector<double>& memory)
      : text_(text), memory_(memory) {}

  double Evaluate() {
    const double value = Expression();
    // The whole text must be used up: "2 3" is refused here once 2 has been read.
    if (Peek() != End()) throw ExpressionError{kExprInvalid};
    // This also catches a non-finite value taken straight from memory, which no arithmetic step
    // checked.
    return Checked(value);
  }

 private:
  // Index of the next token after blanks.
  std::size_t Peek() {
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
    return position_;
  }
  std::size_t End() const { return text_.size(); }
  bool Next(char c) {
    if (Peek() == End() || text_[position_] != c) return false;
    ++position_;
    return true;
  }
  void Expect(char c) {
    if (!Next(c)) throw ExpressionError{kExprInvalid};
  }

  double Expression();
  double Term();
  double Signed();
  double Power();
  double Primary();
  double Number();
  double Name();
  double Variable();

  std::string_view text_;
  const std::vector<double>& memory_;
  std::size_t position_ = 0;
  int depth_ = 0;
};

double Parser::Expression() {
  double value = Term();
  for (;;) {
    if (Next('+')) {
      value = Checked(value + Term());
    } else if (Next('-')) {
      value = Checked(value - Term());
    } else {
      return value;
    }
  }
}

double Parser::Term() {
  double value = Signed();
  for (;;) {
    if (Next('*')) {
      value = Checked(value * Signed());
    } else if (Next('/')) {
      const double divisor = Signed();
      if (divisor == 0.0) throw ExpressionError{kExprDivisionByZero};
      value = Checked(value / divisor);
    } else {
      return value;
    }
  }
}

double Parser::Signed() {
  // All nesting (parentheses, function arguments, exponents) passes through Signed, so counting
  // here alone bounds the recursion.
  if (++depth_ > kMaximumDepth) throw ExpressionError{kExprInvalid};
  bool negative = false;
  for (;;) {
    if (Next('-')) {
      // Signs may repeat: "--3" gives 3. They apply after Power, so -2^2 gives -4.
      negative = !negative;
    } else if (!Next('+')) {
      break;
    }
  }
  const double value = Power();
  --depth_;
  return negative ? -value : value;
}

double Parser::Power() {
  const double base = Primary();
  if (!Next('^')) return base;
  // The exponent is parsed by Signed, which recurses into Power. So 2^3^2 is 2^9 = 512 and 2^-1 is
  // 0.5.
  return Checked(std::pow(base, Signed()));
}

double Parser::Primary() {
  if (Peek() == End()) throw ExpressionError{kExprInvalid};
  const char c = text_[position_];
  if (IsDigit(c) || c == '.') return Number();
  if (IsLetter(c)) return Name();
  Expect('(');
  const double value = Expression();
  Expect(')');
  return value;
}

double Parser::Number() {
  const std::size_t start = position_;
  std::size_t digits = 0;
  while (position_ < End() && IsDigit(text_[position_])) ++position_, ++digits;
  if (position_ < End() && text_[position_] == '.') {
    ++position_;
    while (position_ < End() && IsDigit(text_[position_])) ++position_, ++digits;
  }
  // Digits are counted on both sides of the point, so ".5" and "5." are accepted but a lone "." is
  // not.
  if (digits == 0) throw ExpressionError{kExprInvalid};
  if (position_ < End() && Upper(text_[position_]) == 'E') {
    std::size_t next = position_ + 1;
    if (next < End() && (text_[next] == '+' || text_[next] == '-')) ++next;
    // An E is taken as an exponent only when digits follow. "2E" stops before the E, and Evaluate
    // then refuses the leftover text.
    if (next < End() && IsDigit(text_[next])) {
      while (next < End() && IsDigit(text_[next])) ++next;
      position_ = next;
    }
  }
  double value = 0.0;
  const char* first = text_.data() + start;
  const char* last = text_.data() + position_;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // A number too large for a double, such as 1e999, is a range error, not a syntax error.
  if (error == std::errc::result_out_of_range) throw ExpressionError{kExprOutOfRange};
  if (error != std::errc() || end != last) throw ExpressionError{kExprInvalid};
  return value;
}

double Parser::Name() {
  std::string name;
  while (position_ < End() && IsLetter(text_[position_])) name += Upper(text_[position_++]);
  // PI is memory slot 0 whenever the memory holds any value; kPi is used only with an empty
  // memory.
  if (name == "PI") return memory_.empty() ? kPi : memory_[0];
  // Name stops at the first non-letter, so in "V12" the name is "V" and Variable reads the 12.
  if (name == "V") return Variable();
  for (const Function& function : kFunctions) {
    if (function.name != name) continue;
    // Expect skips blanks first, so "SIN (30)" is accepted.
    Expect('(');
    const double argument = Expression();
    Expect(')');
    return Checked(function.apply(argument));
  }
  throw ExpressionError{kExprInvalid};
}

// The memory number written straight after the V.
double Parser::Variable() {
  const char* first = text_.data() + position_;
  const char* last = text_.data() + End();
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(first, last, index);
  // "V" with no digits, or an index at or past the memory's size, is refused.
  if (error != std::errc() || index >= memory_.size()) throw ExpressionError{kExprInvalid};
  position_ += static_cast<std::size_t>(end - first);
  return memory_[index];
}

}  // namespace

double PBRVAL(std::string_view text, const std::vector<double>& memory, int& errorNumber) {
  errorNumber = 0;
  // The length is checked before any parsing, which with kMaximumDepth keeps the recursion
  // bounded.
  if (text.size() > kExprMaximumLength) {
    errorNumber = kExprTooLong;
    return 0.0;
  }
  try {
    const double value = Parser(text, memory).Evaluate();
    // A result of -0.0 compares equal to 0.0 and so is returned as +0.0.
    return value == 0.0 ? 0.0 : value;  // no "-0"
  } catch (const ExpressionError& error) {
    errorNumber = error.number;
    // Every failure returns 0.0; only errorNumber tells it apart from a real 0.
    return 0.0;
  }
}

}  // namespace nvx
