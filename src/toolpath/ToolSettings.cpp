// The ToolPath window's entries: kept in the per-user store, and turned into ToolData.
#include "toolpath/ToolSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/TextNumbers.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr char kSection[] = "ToolPathBurn";

std::string EntryKey(int entry) { return std::to_string(entry) + "Box"; }

// Where each entry box goes in ToolData; the two angle modifiers have members of their own.
constexpr int kToolValueOfEntry[tool_entry::kCount] = {
    tool_value::kNozzle,      tool_value::kKerf,        tool_value::kFeedrate,   tool_value::kHomeX,
    tool_value::kHomeY,       tool_value::kClearance,   tool_value::kEntryRadius, tool_value::kExitRadius,
    0,                        0,                        tool_value::kEdgeAllowance};

// A stored option index, kept only when it names one of `allowed`.
int StoredOption(const Workspace& ws, const char* key, std::initializer_list<int> allowed, int fallback) {
  const std::optional<std::string> text = ws.userStore.Find(kSection, key);
  if (!text) return fallback;
  const std::optional<double> value = NumericPrefix(*text);
  if (!value) return fallback;
  const int index = static_cast<int>(*value);
  return std::find(allowed.begin(), allowed.end(), index) != allowed.end() ? index : fallback;
}

}  // namespace

ProgramEntry SplitProgramEntry(const std::string& text) {
  ProgramEntry entry;
  entry.number = NumericPrefix(text).value_or(0.0);
  const std::size_t open = text.find('(');
  if (open == std::string::npos) return entry;
  for (char c : text.substr(open))
    if (c != '(' && c != ')') entry.comment += c;
  return entry;
}

ToolEntries LoadToolEntries(const Workspace& ws) {
  ToolEntries entries;
  for (int n = 0; n < tool_entry::kCount; ++n) {
    if (std::optional<std::string> stored = ws.userStore.Find(kSection, EntryKey(n)))
      entries.values[static_cast<std::size_t>(n)] = *stored;
  }
  entries.program = ws.userStore.Read(kSection, "ProgNo");
  namespace opt = tool_option;
  entries.compensation = StoredOption(
      ws, "Compensation", {opt::kCompensationOff, opt::kCompensationLeft, opt::kCompensationRight}, entries.compensation);
  entries.coolant = StoredOption(ws, "Coolant", {opt::kCoolantOn, opt::kCoolantOff}, entries.coolant);
  // The corner index has no options to check against; whatever number is stored goes back.
  if (std::optional<std::string> corner = ws.userStore.Find(kSection, "Corner"))
    entries.corner = static_cast<int>(NumericPrefix(*corner).value_or(0.0));
  return entries;
}

bool SaveToolEntries(Workspace& ws, const ToolEntries& entries) {
  IniFile& store = ws.userStore;
  store.Set(kSection, "Compensation", std::to_string(entries.compensation));
  store.Set(kSection, "Corner", std::to_string(entries.corner));
  store.Set(kSection, "Coolant", std::to_string(entries.coolant));
  for (int n = 0; n < tool_entry::kCount; ++n) store.Set(kSection, EntryKey(n), entries.values[static_cast<std::size_t>(n)]);
  store.Set(kSection, "ProgNo", entries.program);
  return store.Save();
}

void FillToolData(ToolData& tool, ToolEntries& entries, const EntryEvaluator& evaluate) {
  std::array<double, tool_entry::kCount> value{};
  for (std::size_t n = 0; n < value.size(); ++n) value[n] = evaluate(entries.values[n]);
  // No machine has a nozzle 0: an empty or zero box means the first nozzle.
  if (value[tool_entry::kNozzle] == 0) {
    value[tool_entry::kNozzle] = 1;
    entries.values[tool_entry::kNozzle] = "1";
  }

  // Values that have no entry in a burning window are 0.
  for (int fixed : {3, 9, 12, tool_value::kSecondDepth}) tool[fixed] = 0;
  for (std::size_t n = 0; n < value.size(); ++n)
    if (kToolValueOfEntry[n] != 0) tool[kToolValueOfEntry[n]] = value[n];
  tool.entryAngle = value[tool_entry::kEntryAngle];
  tool.exitAngle = value[tool_entry::kExitAngle];

  const ProgramEntry program = SplitProgramEntry(entries.program);
  tool[tool_value::kProgramNumber] = program.number;
  tool.comment = program.comment;

  tool[tool_value::kOperation] = kBurnOperation;
  switch (entries.compensation) {
    case tool_option::kCompensationOff: tool[tool_value::kCompensation] = kCompensationOff; break;
    case tool_option::kCompensationRight: tool[tool_value::kCompensation] = kCompensationRight; break;
    default: tool[tool_value::kCompensation] = kCompensationLeft; break;
  }
  tool[tool_value::kCoolant] = entries.coolant == tool_option::kCoolantOff ? kCoolantOff : kCoolantOn;
  tool[tool_value::kCornerMode] = kSharpCorners;
  tool.outputKind = "5";
  tool.freshRun = true;
}

}  // namespace nvx
