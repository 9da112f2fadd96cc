// The pop-up four-function calculator: keys, readout and memory variables, without its window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nvx {

struct Workspace;

// Executes each operation as its operator or "=" is pressed, as a hand calculator does:
// 1 + 2 X 3 = gives 9. The memory variables are the value memory the expression evaluator reads
// as V0, V1, ...; V0 holds pi and cannot be overwritten.
class Calculator {
 public:
  explicit Calculator(Workspace& ws) : ws_(ws) {}

  // One key by its caption: "0" to "9", ".", "+", "-", "X", "/", "=", "%", "C" (clear all) or
  // "CE" (clear the entry). False, and nothing changes, for any other text and, while an
  // error is shown, for every key but C and CE.
  // "%" turns the entry into a percentage: of the first operand while + or - waits (200 + 10 %
  // shows 20, then = gives 220), else of 1 (50 X 10 % = gives 5).
  // After a division by zero or a result out of range the readout shows that error's text.
  bool Press(std::string_view key);

  // Clicking memory variable `index`: its value becomes the entry. False when there is none.
  bool Recall(std::size_t index);
  // Stores the readout's value in memory variable `index` (1 up). False for 0 (pi), a number
  // beyond the memory and while an error is shown.
  bool Store(std::size_t index);

  // What the readout shows.
  const std::string& Readout() const { return readout_; }
  // The value the readout shows, unrounded; what "Accept" puts into the field (through
  // FormatValue). 0 while an error is shown.
  double Value() const { return error_ ? 0 : entry_; }
  bool HasError() const { return error_; }

 private:
  enum class Operator { None, Add, Subtract, Multiply, Divide };

  void Digit(char digit);
  void Point();
  void Operate(Operator next);
  void Equals();
  void Percent();
  void Clear();
  void ClearEntry();
  // Carries out the waiting operation with the entry; false after an error.
  bool Execute();
  void ShowEntry(double value);
  void ShowError(int text);

  Workspace& ws_;
  std::string readout_ = "0";
  double entry_ = 0;    // the readout's value; results keep every digit the readout drops
  double operand_ = 0;  // the first operand of the waiting operation
  Operator waiting_ = Operator::None;
  bool typing_ = false;    // digits extend the readout rather than start a new entry
  bool newEntry_ = false;  // an entry was made since the last operator
  bool error_ = false;
};

}  // namespace nvx
