// The calculator's keys as a state machine over the readout, the waiting operation and the
// value memory.
#include "interaction/Calculator.h"

#include <cmath>

#include "core/ExpressionEvaluator.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "interaction/EvaluateValue.h"

namespace nvx {

namespace {

// More digits than a double holds would only show digits that mean nothing.
constexpr std::size_t kMaximumDigits = 15;

std::size_t DigitCount(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) count += c >= '0' && c <= '9';
  return count;
}

}  // namespace

bool Calculator::Press(std::string_view key) {
  if (key == "C") {
    Clear();
  } else if (key == "CE") {
    ClearEntry();
  } else if (error_) {
    return false;
  } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
    Digit(key[0]);
  } else if (key == ".") {
    Point();
  } else if (key == "+") {
    Operate(Operator::Add);
  } else if (key == "-") {
    Operate(Operator::Subtract);
  } else if (key == "X") {
    Operate(Operator::Multiply);
  } else if (key == "/") {
    Operate(Operator::Divide);
  } else if (key == "=") {
    Equals();
  } else if (key == "%") {
    Percent();
  } else {
    return false;
  }
  return true;
}

bool Calculator::Recall(std::size_t index) {
  if (error_ || index >= ws_.valueMemory.size()) return false;
  ShowEntry(ws_.valueMemory[index]);
  typing_ = false;
  newEntry_ = true;
  return true;
}

bool Calculator::Store(std::size_t index) {
  if (error_ || index == 0 || index >= ws_.valueMemory.size()) return false;
  ws_.valueMemory[index] = Value();
  return true;
}

void Calculator::Digit(char digit) {
  if (!typing_) readout_ = "0";
  if (DigitCount(readout_) >= kMaximumDigits) return;
  if (readout_ == "0") {
    readout_ = digit;
  } else {
    readout_ += digit;
  }
  entry_ = NumericPrefix(readout_).value_or(0);
  typing_ = true;
  newEntry_ = true;
}

void Calculator::Point() {
  if (!typing_) readout_ = "0";
  if (readout_.find('.') == std::string::npos) readout_ += '.';
  entry_ = NumericPrefix(readout_).value_or(0);
  typing_ = true;
  newEntry_ = true;
}

// A second operator in a row only replaces the first.
void Calculator::Operate(Operator next) {
  if (waiting_ == Operator::None) {
    operand_ = Value();
  } else if (newEntry_) {
    if (!Execute()) return;
  }
  waiting_ = next;
  typing_ = false;
  newEntry_ = false;
}

// With no new entry the waiting operation takes the readout again: 2 + = gives 4.
void Calculator::Equals() {
  if (waiting_ != Operator::None && !Execute()) return;
  waiting_ = Operator::None;
  typing_ = false;
  newEntry_ = false;
}

void Calculator::Percent() {
  const double entry = Value();
  const bool ofOperand = waiting_ == Operator::Add || waiting_ == Operator::Subtract;
  ShowEntry((ofOperand ? operand_ : 1.0) * entry / 100);
  if (error_) return;
  typing_ = false;
  newEntry_ = true;
}

void Calculator::Clear() {
  readout_ = "0";
  entry_ = 0;
  operand_ = 0;
  waiting_ = Operator::None;
  typing_ = false;
  newEntry_ = false;
  error_ = false;
}

// The waiting operation stays; the entry starts again from 0.
void Calculator::ClearEntry() {
  readout_ = "0";
  entry_ = 0;
  typing_ = false;
  newEntry_ = false;
  error_ = false;
}

bool Calculator::Execute() {
  const double entry = Value();
  double result = 0;
  switch (waiting_) {
    case Operator::Add: result = operand_ + entry; break;
    case Operator::Subtract: result = operand_ - entry; break;
    case Operator::Multiply: result = operand_ * entry; break;
    case Operator::Divide:
      if (entry == 0) {
        ShowError(kExprDivisionByZero);
        return false;
      }
      result = operand_ / entry;
      break;
    case Operator::None: result = entry; break;
  }
  ShowEntry(result);
  if (error_) return false;
  operand_ = result;
  return true;
}

void Calculator::ShowEntry(double value) {
  if (!std::isfinite(value)) {
    ShowError(kExprOutOfRange);
    return;
  }
  entry_ = value;
  readout_ = FormatValue(value);
}

// The readout shows the error's text; the operation is dropped, as C would do after it.
void Calculator::ShowError(int text) {
  readout_ = ws_.Text(text);
  entry_ = 0;
  operand_ = 0;
  waiting_ = Operator::None;
  typing_ = false;
  newEntry_ = false;
  error_ = true;
}

}  // namespace nvx
