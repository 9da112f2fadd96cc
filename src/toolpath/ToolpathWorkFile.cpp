/*
 * Writes the records of a run to a fixed work file in the temporary directory, as a code line and
 * a value line each ending in CR LF. Start must come first: it opens the file and truncates it,
 * and it clears the last move. Each WriteRecord call then appends one record, and Close flushes
 * and closes the file. After the first failure the error is reported and the file is dropped, so
 * later writes return false with no further message. A straight move to the position just reached
 * is left out.
 */
#include "toolpath/ToolpathWorkFile.h"

#include <cerrno>
#include <system_error>

#include "core/MessageNumbers.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kFileNotSavedText = 1015;   // " File NOT saved"
constexpr int kMachiningErrorText = 1108;  // "Machining Error"
constexpr char kWorkFileName[] = "Geometry NVX-V3.ln$";
constexpr char kLineEnd[] = "\r\n";

// errno is cleared before each call, so a value left over from earlier code is never reported. The
// fallback covers calls that set no errno.
std::string SystemError(const char* fallback) {
  return errno != 0 ? std::generic_category().message(errno) : std::string(fallback);
}

// Exact comparison works because both points come from parsing the same formatted text.
bool SamePosition(const Point3& a, const Point3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

std::string ToolpathWorkFilePath(const Workspace& ws) { return ws.options.TemporaryDirectory + kWorkFileName; }

void ReportToolpathWriteFailure(Workspace& ws, const std::string& path, const std::string& description) {
  ws.platform.Tell(ws.Text(kMachiningErrorText),
                   path + ws.Text(kFileNotSavedText) + "\n" + ws.Text(text::kError) + ": " + description, Icon::Error);
}

bool ToolpathWorkFile::Start() {
  // Any earlier file is closed without a report; lastMove_ is reset so the first move of the new
  // file is always written.
  file_.reset();
  lastMove_.reset();
  path_ = ToolpathWorkFilePath(ws_);
  errno = 0;
  file_.reset(std::fopen(path_.c_str(), "wb"));
  if (!file_) {
    ReportToolpathWriteFailure(ws_, path_, SystemError("The file could not be created"));
    return false;
  }
  return true;
}

bool ToolpathWorkFile::WriteRecord(int code, std::span<const RecordValue> values) {
  if (!file_) return false;
  const std::string valueLine = BuildValueLine(values);
  // The position is taken from the line as readers will see it, so that two moves that
  // differ only beyond the written digits count as the same.
  std::array<double, kMaximumRecordValues> numbers{};
  const int count = ParseValueLine(valueLine, numbers);
  std::optional<Point3> reached;
  // Straight moves carry x, y, z as values 2 to 4. Arcs carry x and y as values 3 and 4 and z as
  // value 7, so a line "0 0 5 6 1 1 -2 300" reaches (5, 6, -2).
  if (IsStraightMove(code) && count >= 4) {
    reached = Point3{numbers[1], numbers[2], numbers[3]};
    // A repeated rapid or line is reported as written but adds nothing to the file.
    if (lastMove_ && SamePosition(*lastMove_, *reached)) return true;
  } else if (IsArcMove(code) && count >= 7) {
    reached = Point3{numbers[2], numbers[3], numbers[6]};
  }

  // record_ is a member reused as the output buffer for each record.
  record_ = std::to_string(code);
  record_ += kLineEnd;
  record_ += valueLine;
  record_ += kLineEnd;
  errno = 0;
  if (std::fwrite(record_.data(), 1, record_.size(), file_.get()) != record_.size())
    return Fail(SystemError("The file could not be written"));
  // The last move advances only after a successful write. Arcs update it too, although they are
  // never skipped.
  if (reached) lastMove_ = reached;
  return true;
}

bool ToolpathWorkFile::Close() {
  // Closing with no open file, whether after a failure or twice in a row, succeeds quietly.
  if (!file_) return true;
  errno = 0;
  // fclose flushes what is still buffered: a full disk often shows only here.
  const bool closed = std::fclose(file_.release()) == 0;
  if (!closed) {
    ReportToolpathWriteFailure(ws_, path_, SystemError("The file could not be written"));
    return false;
  }
  return true;
}

bool ToolpathWorkFile::Fail(const std::string& description) {
  file_.reset();
  ReportToolpathWriteFailure(ws_, path_, description);
  return false;
}

}  // namespace nvx
