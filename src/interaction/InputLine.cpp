// The Enter key of the typed-input line: bracketed terms, unit letters, coordinate letters and
// the point, arc or single value they make.
#include "interaction/InputLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/CommandState.h"
#include "core/ExpressionEvaluator.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "interaction/EvaluateValue.h"

namespace nvx {

namespace {

constexpr int kEnterRadiusText = 907;        // "Enter Radius >"
constexpr int kNeedPointValuesText = 908;    // "Need X and or Y and or Z"
constexpr int kEnterValuesText = 909;        // "Enter Values >"
constexpr int kNeedCircleValuesText = 910;   // "Need X and or Y and or R"
constexpr int kEndInputText = 912;           // "Hit Esc to End Input"

constexpr double kMillimetresPerInch = 25.4;

// The coordinate letters, in the order of the value slots.
constexpr std::string_view kLetters = "XYZRSE";
enum Slot : std::size_t { kX, kY, kZ, kR, kS, kE, kSlotCount };

// The slots bare values fill, in turn.
constexpr std::array<Slot, 3> kPointOrder = {kX, kY, kZ};
constexpr std::array<Slot, 5> kCircleOrder = {kX, kY, kR, kS, kE};

using Coordinates = std::array<std::optional<double>, kSlotCount>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// `value` converted by the unit letter `letter`; nothing when it is no unit letter.
std::optional<double> Converted(double value, char letter) {
  switch (letter) {
    case 'I': return value * kMillimetresPerInch;
    case 'M': return value / kMillimetresPerInch;
    case 'T': return value != 0 ? 1 / value : value;
    case 'D': return value / 2;
    default: return std::nullopt;
  }
}

struct ScannedNumber {
  double value;
  std::size_t length;
};

// The number at `at`: any signs, then digits with an optional decimal point. No exponent, as
// "E" introduces the end angle. Nothing when there is no number there or it is out of range.
std::optional<ScannedNumber> ScanNumber(std::string_view text, std::size_t at) {
  std::size_t i = at;
  bool negative = false;
  while (i < text.size() && (text[i] == '-' || text[i] == '+')) negative ^= text[i++] == '-';
  const std::size_t first = i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + i, value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + i || !std::isfinite(value)) return std::nullopt;
  return ScannedNumber{negative ? -value : value, i - at};
}

// The shortest fixed form that reads back as exactly `value`. Never an exponent, whose "E"
// would be read as the end angle.
std::string ExactText(double value) {
  if (value == 0) return "0";
  char text[400];  // the longest fixed forms (largest and smallest doubles) take about 330
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// A computed value that left the range of doubles is reported as the evaluator reports it.
double InRange(Workspace& ws, double value) {
  if (std::isfinite(value)) return value;
  ShowValueError(ws, kExprOutOfRange);
  return 0;
}

// The grammar's own forms of a term: V and a memory number, or a number optionally followed by
// an operator and a second number. Nothing for any other content and for a division by 0.
std::optional<double> SimpleTerm(const Workspace& ws, std::string_view content) {
  if (content.size() > 1 && content.front() == 'V' &&
      std::all_of(content.begin() + 1, content.end(), IsDigit)) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(content.data() + 1, content.data() + content.size(), index);
    if (error != std::errc() || index >= ws.valueMemory.size()) return std::nullopt;
    return ws.valueMemory[index];
  }
  const std::optional<ScannedNumber> first = ScanNumber(content, 0);
  if (!first) return std::nullopt;
  if (first->length == content.size()) return first->value;
  const char op = content[first->length];
  const std::optional<ScannedNumber> second = ScanNumber(content, first->length + 1);
  if (!second || first->length + 1 + second->length != content.size()) return std::nullopt;
  switch (op) {
    case '+': return first->value + second->value;
    case '-': return first->value - second->value;
    case '*': return first->value * second->value;
    case '/':
      if (second->value == 0) return std::nullopt;
      return first->value / second->value;
    default: return std::nullopt;
  }
}

// The value of a bracketed term's content. What the simple forms do not cover (and a division
// by 0) goes to the expression evaluator, which reports what it cannot read and gives 0.
double TermValue(Workspace& ws, std::string content) {
  content = PBREMOVE(content, ' ');
  if (const std::optional<double> value = SimpleTerm(ws, content)) return InRange(ws, *value);
  return EvaluateValue(ws, content.empty() ? "0" : content);
}

// Checked before any term is evaluated, so that an entry an unclosed bracket stops shows no
// error of its terms either. A ")" with no "(" before it is left to the coordinate reader.
bool EveryBracketCloses(std::string_view text) {
  int open = 0;
  for (const char c : text) {
    if (c == '(') ++open;
    if (c == ')' && open > 0) --open;
  }
  return open == 0;
}

// Replaces every bracketed term, with the unit letter that may follow it, by the exact text of
// its value. A closing bracket always ends the innermost open term, so terms are evaluated
// innermost first and an outer term sees the values of the inner ones. False when an "(" is
// never closed.
bool ReplaceTerms(Workspace& ws, std::string& text) {
  if (!EveryBracketCloses(text)) return false;
  std::string out;
  std::vector<std::size_t> opened;  // where the open terms start in `out`
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ')' && !opened.empty()) {
      const std::size_t start = opened.back();
      opened.pop_back();
      double value = TermValue(ws, out.substr(start + 1));
      out.resize(start);
      if (i + 1 < text.size()) {
        if (const std::optional<double> converted = Converted(value, text[i + 1])) {
          value = InRange(ws, *converted);
          ++i;
        }
      }
      out += ExactText(value);
      continue;
    }
    if (c == '(') opened.push_back(out.size());
    out += c;
  }
  text = std::move(out);
  return true;
}

// The values of the coordinate letters in `text` (blanks already removed), bare values taking
// the slots of `order` in turn. Nothing when the text does not follow the grammar.
template <std::size_t N>
std::optional<Coordinates> ReadCoordinates(std::string_view text, const std::array<Slot, N>& order) {
  Coordinates values;
  std::size_t next = 0;   // index in `order` of the slot the next bare value fills
  std::size_t field = 0;  // commas seen so far
  std::optional<Slot> letter;  // a letter waiting for its value
  bool afterValue = false;     // two values need a comma or a letter between them
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ',') {
      if (letter) return std::nullopt;
      next = std::max(next, ++field);
      afterValue = false;
      ++i;
      continue;
    }
    if (const std::size_t slot = kLetters.find(c); slot != std::string_view::npos) {
      if (letter) return std::nullopt;
      letter = static_cast<Slot>(slot);
      ++i;
      continue;
    }
    const std::optional<ScannedNumber> number = ScanNumber(text, i);
    if (!number || (afterValue && !letter)) return std::nullopt;
    i += number->length;
    double value = number->value;
    if (i < text.size()) {
      if (const std::optional<double> converted = Converted(value, text[i])) {
        if (!std::isfinite(*converted)) return std::nullopt;
        value = *converted;
        ++i;
      }
    }
    Slot slot;
    if (letter) {
      slot = *letter;
      letter.reset();
      const auto* placed = std::find(order.begin(), order.end(), slot);
      if (placed != order.end()) next = std::max(next, static_cast<std::size_t>(placed - order.begin()) + 1);
    } else {
      if (next >= order.size()) return std::nullopt;
      slot = order[next++];
    }
    values[slot] = value == 0 ? 0.0 : value;  // no "-0" coordinates
    afterValue = true;
  }
  if (letter) return std::nullopt;
  return values;
}

// Step 1 of a circle entry: a kept partial entry goes in front. The radius was asked for, so a
// bare value at the start of the new entry is the radius, whatever the partial entry held.
std::string JoinedCircleEntry(const std::string& partial, const std::string& entry) {
  if (partial.empty()) return entry;
  const std::size_t first = entry.find_first_not_of(' ');
  const bool startsBare = first != std::string::npos &&
                          (IsDigit(entry[first]) || std::string_view("+-.(").find(entry[first]) != std::string_view::npos);
  return partial + "," + (startsBare ? "R" : "") + entry;
}

// Steps 2 and 3: the terms replaced and the blanks removed. False when an "(" is not closed.
bool Prepare(Workspace& ws, std::string& text) {
  if (!ReplaceTerms(ws, text)) return false;
  text = PBREMOVE(text, ' ');
  return true;
}

InputLineResult Refused(InputLineResult result, int promptText) {
  result.action = InputLineAction::Refuse;
  result.promptText = promptText;
  return result;
}

InputLineResult PointEntry(Workspace& ws, const std::string& entry, InputLineResult result) {
  std::string text = Upper(entry);
  if (!Prepare(ws, text)) return result;
  const std::optional<Coordinates> values = ReadCoordinates(text, kPointOrder);
  if (!values || (!(*values)[kX] && !(*values)[kY] && !(*values)[kZ])) return Refused(result, kNeedPointValuesText);
  result.action = InputLineAction::MakePoint;
  result.x = (*values)[kX].value_or(0);
  result.y = (*values)[kY].value_or(0);
  result.z = (*values)[kZ].value_or(0);
  result.promptText = kEndInputText;
  return result;
}

// End 0 or below is a full turn; then the arc runs anticlockwise from start to end.
void AdjustAngles(double& start, double& end) {
  if (end <= 0) end += 360;
  if (start < 0) start += 360;
  if (end < start) end += 360;
}

InputLineResult CircleEntry(Workspace& ws, const std::string& entry, const std::string& partial,
                            InputLineResult result) {
  std::string text = Upper(JoinedCircleEntry(partial, entry));
  if (!Prepare(ws, text)) return result;
  const std::optional<Coordinates> values = ReadCoordinates(text, kCircleOrder);
  if (!values || (!(*values)[kX] && !(*values)[kY] && !(*values)[kR])) return Refused(result, kNeedCircleValuesText);
  const double radius = std::abs((*values)[kR].value_or(0));
  if (radius == 0) {
    result.action = InputLineAction::AskRadius;
    result.partialCircle = text;  // terms already evaluated: nothing is reported twice
    result.labelText = kEnterRadiusText;
    result.lineText = "0";
    return result;
  }
  result.action = InputLineAction::MakeArc;
  result.x = (*values)[kX].value_or(0);
  result.y = (*values)[kY].value_or(0);
  result.z = (*values)[kZ].value_or(0);
  result.radius = radius;
  result.start = (*values)[kS].value_or(0);
  result.end = (*values)[kE].value_or(360);
  AdjustAngles(result.start, result.end);
  result.partialCircle.clear();
  result.labelText = kEnterValuesText;
  result.promptText = kEndInputText;
  return result;
}

}  // namespace

InputLineResult ProcessInputLine(Workspace& ws, const std::string& entry, int inputKind,
                                 const std::string& partialCircle) {
  // Whatever happens, the entry stays in the line and the kept partial entry stands; the
  // outcomes below change what they change. Unclosed needs nothing more.
  InputLineResult result;
  result.action = InputLineAction::Unclosed;
  result.partialCircle = partialCircle;
  result.lineText = entry;
  switch (inputKind) {
    case input_kind::kPointValues: return PointEntry(ws, entry, result);
    case input_kind::kCircleValues: return CircleEntry(ws, entry, partialCircle, result);
    case input_kind::kSingleValue:
      result.action = InputLineAction::SingleValue;
      result.value = EvaluateValue(ws, Upper(entry));
      return result;
    default:
      result.action = InputLineAction::OtherKind;
      return result;
  }
}

}  // namespace nvx
