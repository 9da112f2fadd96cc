// The tool and program values of an existing toolpath file, as the ToolPath window takes them.
#include "toolpath/ToolpathHeader.h"

#include <string_view>
#include <vector>

#include "toolpath/ToolSettings.h"
#include "toolpath/ToolpathReader.h"

namespace nvx {

namespace {

// Tool record values the window shows.
constexpr int kProgramValue = 1;
// These are value numbers counted from 1, which are also the slot indices that ReadToolpathHeader
// fills from a tool record.
constexpr int kNozzleValue = 4;
constexpr int kFeedrateValue = 9;
constexpr int kHomeXValue = 14;
constexpr int kHomeYValue = 15;

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.emplace_back(line.substr(start, at - start));
  }
  return words;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

ToolpathHeader ReadToolpathHeader(Workspace& ws, const std::string& path) {
  ToolpathHeader header;
  ToolpathReader reader(ws, path);
  ToolpathRecord record;
  while (reader.Next(record)) {
    switch (record.code) {
      case toolpath_record::kTool:
      case toolpath_record::kToolContinued: {
        const std::vector<std::string> words = Words(record.text);
        // Each tool record rewrites all 18 slots, with missing words cleared. The last tool record
        // in the file wins, and a shorter later record leaves nothing of an earlier one.
        for (std::size_t k = 1; k <= 18; ++k) header.slots[k] = k <= words.size() ? words[k - 1] : std::string();
        header.toolRecord = true;
        break;
      }
      case toolpath_record::kKerf: {
        const std::vector<std::string> words = Words(record.text);
        // Word 2 of the kerf record is the kerf itself; the leading "0" is passed over.
        header.slots[ToolpathHeader::kKerfSlot] = words.size() >= 2 ? words[1] : std::string();
        header.kerfRecord = true;
        break;
      }
      case toolpath_record::kComment:
        header.slots[ToolpathHeader::kCommentSlot] = Trimmed(record.text);
        header.commentRecord = true;
        break;
      default: break;
    }
  }
  return header;
}

// The lambda returns a copy, so the reference below is bound to a temporary whose lifetime the
// binding extends.
void CopyHeaderIntoEntries(const ToolpathHeader& header, ToolEntries& entries) {
  auto slot = [&header](int k) { return header.slots[static_cast<std::size_t>(k)]; };
  // The kerf is copied whenever a kerf record was read, even when the file held no tool record.
  if (header.kerfRecord) entries.values[tool_entry::kKerf] = slot(ToolpathHeader::kKerfSlot);
  // Without a tool record the file holds no program or tool values, so the entries keep their
  // current ones.
  if (!header.toolRecord) return;
  entries.values[tool_entry::kNozzle] = slot(kNozzleValue);
  entries.values[tool_entry::kFeedrate] = slot(kFeedrateValue);
  entries.values[tool_entry::kHomeX] = slot(kHomeXValue);
  entries.values[tool_entry::kHomeY] = slot(kHomeYValue);
  entries.program = slot(kProgramValue);
  const std::string& comment = slot(ToolpathHeader::kCommentSlot);
  // A program value "100" with the comment "Plate A" becomes "100 (Plate A)". An empty comment
  // adds nothing.
  if (header.commentRecord && !comment.empty()) entries.program += " (" + comment + ")";
}

}  // namespace nvx
