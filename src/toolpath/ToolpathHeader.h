// The tool and program values of an existing toolpath file, as the ToolPath window takes them.
#pragma once

#include <array>
#include <string>

namespace nvx {

struct Workspace;
struct ToolEntries;

// Slot 0 the kerf (value 2 of the kerf record), slots 1 to 18 the values of the last tool
// record (10 or 14), slot 19 the comment record's line; each as the text written, trimmed.
struct ToolpathHeader {
  static constexpr int kKerfSlot = 0;
  static constexpr int kCommentSlot = 19;
  std::array<std::string, 20> slots;
  bool toolRecord = false;  // a tool record was read
  bool kerfRecord = false;
  bool commentRecord = false;
};

// Reads the whole file; a file that cannot be read gives a header with nothing read.
ToolpathHeader ReadToolpathHeader(Workspace& ws, const std::string& path);

// Nozzle, kerf, feedrate, home X and Y and the program number (with the comment in brackets
// when there is one) go into the window's entries; what the file did not hold stays as it was.
void CopyHeaderIntoEntries(const ToolpathHeader& header, ToolEntries& entries);

}  // namespace nvx
