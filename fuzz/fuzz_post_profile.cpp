// Fuzz target: the machine profile reader must survive any input, and any profile it accepts
// must post a small toolpath.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "post/MachineProfile.h"
#include "post/PostRecords.h"
#include "post/RecordMapping.h"
#include "toolpath/ToolpathRecords.h"

namespace {

nvx::PostRecord Move(int code, std::vector<double> values, const char* text = "") {
  nvx::PostRecord record;
  record.code = code;
  record.valueCount = static_cast<int>(values.size());
  for (std::size_t k = 0; k < values.size() && k < record.values.size(); ++k) record.values[k] = values[k];
  record.text = text;
  return record;
}

// A chain with a lead-in, a small hole's worth of arc, a stop and a tool change: every branch
// the profile's keys switch.
const std::vector<nvx::PostRecord>& Toolpath() {
  namespace code = nvx::toolpath_record;
  static const std::vector<nvx::PostRecord> records = {
      Move(code::kTool, {7, 1, 0, 1, 0, 0, 5, 0, 100}), Move(code::kComment, {}, "part (1)"),
      Move(code::kRapid, {0, 10, 0, 0, 0}),            Move(code::kLine, {0, 12, 0, 0, 100}),
      Move(code::kChainMark, {}, nvx::kStartOfCut),    Move(code::kAnticlockwiseArc, {0, 0, 12, 0, 7, 0, 0, 100}),
      Move(code::kClockwiseArc, {0, 0, 2, 0, 7, 0, 0, 0}), Move(code::kChainMark, {}, nvx::kEndOfCut),
      Move(code::kStop, {}),                           Move(code::kTool, {7, 1, 0, 2, 0, 0, 5, 0, 100}),
      Move(code::kRapid, {0, 0, 0, 0, 0}),
  };
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nvx::ProfileReading reading = nvx::ParseMachineProfile(text, "fuzz.post", "fuzz");
  if (reading.profile.has_value() == !reading.error.empty()) std::abort();
  if (!reading.profile) {
    // Every message names the file it concerns.
    if (!reading.error.starts_with("fuzz.post")) std::abort();
    return 0;
  }
  const nvx::MachineProfile& profile = *reading.profile;
  if (profile.decimals < 0 || profile.decimals > 6 || profile.lineNumberStep < 1) std::abort();
  const nvx::MappedProgram program = nvx::MapRecords(profile, Toolpath(), true);
  if (program.ok && (program.summary.pierces < 1 || program.gcode.empty())) std::abort();
  return 0;
}
