// Opening, progress and closing messages shared by the DXF readers.
#include "files/DxfReadSteps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "core/ImportCounting.h"
#include "core/MessageNumbers.h"
#include "core/Workspace.h"
#include "files/DxfTags.h"

namespace nvx {

namespace {
constexpr int kProcessingText = 1134;    // "Processing File ["
constexpr int kLineText = 1190;          // "] Line"
constexpr int kOnlyAsciiText = 349;      // "Only ASCII DXF files supported"
constexpr int kBinaryTitle = 350;        // "DXF file is Binary"

// A binary DXF file says so in its first bytes: its sentinel line holds the words "Binary DXF".
constexpr std::size_t kBinaryCheckLength = 50;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsBinaryDxf(const std::string& bytes) {
  if (bytes.size() <= kBinaryCheckLength) return false;
  const std::string head = Upper(bytes.substr(0, kBinaryCheckLength));
  return head.find("BINARY") != std::string::npos;
}

std::string WithDxfExtension(std::string path) {
  if (std::filesystem::path(path).filename().string().find('.') == std::string::npos) path += ".dxf";
  return path;
}

int ClampToInt(std::size_t value) { return static_cast<int>(std::min<std::size_t>(value, INT_MAX)); }

}  // namespace

std::optional<DxfSource> OpenDxfSource(Workspace& ws, std::string path, bool pathInCapitals) {
  DxfSource source;
  source.path = WithDxfExtension(std::move(path));
  std::error_code ignored;
  if (!std::filesystem::exists(source.path, ignored)) {
    ws.platform.SetStatusText(ws.Text(text::kFileOpen) + (pathInCapitals ? Upper(source.path) : source.path) +
                              ws.Text(text::kNotFound));
    return std::nullopt;
  }
  FileBytes file = ReadWholeFile(source.path);
  if (!file.bytes) {
    ws.platform.Tell(std::to_string(file.error) + " " + ws.Text(text::kError), std::strerror(file.error), Icon::Error);
    return std::nullopt;
  }
  if (IsBinaryDxf(*file.bytes)) {
    ws.platform.Tell(ws.Text(kBinaryTitle), ws.Text(kOnlyAsciiText), Icon::Warning);
    return std::nullopt;
  }
  source.bytes = std::move(*file.bytes);
  return source;
}

// The general number form of a line number (a positive whole number) is a blank and its digits.
DxfProgress::DxfProgress(Workspace& ws, const DxfSource& source, int everyLines)
    : ws_(ws), text_(ws.Text(kProcessingText) + source.path + ws.Text(kLineText) + " "), everyLines_(everyLines) {
  lineNumberAt_ = text_.size();
  ws_.platform.ShowProgress(ClampToInt(source.bytes.size()));
}

bool DxfProgress::Continue(const DxfTagView& tag) {
  if (ws_.AbortFlag == -1) return false;
  const int step = tag.line / everyLines_;
  if (step == shownStep_) return true;
  shownStep_ = step;
  ws_.platform.SetProgress(ClampToInt(tag.offset));
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, tag.line);
  text_.resize(lineNumberAt_);
  text_.append(digits, written.ptr);
  ws_.platform.SetStatusText(text_);
  KeepResponsive(ws_);
  return ws_.AbortFlag != -1;
}

void FinishDxfRead(Workspace& ws, const DxfSource& source, DxfReadEnd end) {
  if (end == DxfReadEnd::Complete) {
    ws.platform.SetStatusText(ws.Text(text::kLoadedFile) + source.path + "]");
  } else if (end == DxfReadEnd::Unexpected) {
    ws.platform.SetStatusText(ws.Text(text::kUnexpectedEnd));
    WarningBeep(ws);
  }
  ws.platform.HideProgress();
  ReportRejectedLines(ws);
}

void ReportGeometryError(Workspace& ws, int number) {
  WarningBeep(ws);
  ws.platform.Tell(ws.Text(text::kGeometryError), ws.Text(number), Icon::Warning);
}

}  // namespace nvx
