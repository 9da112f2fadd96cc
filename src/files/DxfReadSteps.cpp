// Opening, progress and closing messages shared by the DXF readers.
#include "files/DxfReadSteps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/ImportCounting.h"
#include "core/MessageNumbers.h"
#include "core/Workspace.h"
#include "files/DxfTags.h"
#include "files/FileBuffer.h"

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

bool IsBinaryDxf(std::string_view bytes) {
  if (bytes.size() <= kBinaryCheckLength) return false;
  const std::string head = Upper(std::string(bytes.substr(0, kBinaryCheckLength)));
  return head.find("BINARY") != std::string::npos;
}

std::string WithDxfExtension(std::string path) {
  if (std::filesystem::path(path).filename().string().find('.') == std::string::npos) path += ".dxf";
  return path;
}

constexpr int kRenewalsPerEventCheck = 8;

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
  if (IsBinaryDxf(file.bytes->View())) {
    ws.platform.Tell(ws.Text(kBinaryTitle), ws.Text(kOnlyAsciiText), Icon::Warning);
    return std::nullopt;
  }
  source.file = std::move(*file.bytes);
  return source;
}

void ReserveForDxf(Workspace& ws, const DxfSource& source) {
  // An entity as exporters write it (handle, subclass markers, layer, coordinates) takes about a
  // hundred bytes; a smaller figure leaves room for terser writers. Room that is never used costs
  // address space only.
  constexpr std::size_t kBytesPerElement = 64;
  const std::size_t expected = std::min<std::size_t>(source.Bytes().size() / kBytesPerElement, INT_MAX / 2);
  ws.store.Reserve(ws.store.ElementCount + static_cast<int>(expected));
}

// The general number form of a line number (a positive whole number) is a blank and its digits.
DxfProgress::DxfProgress(Workspace& ws, const DxfSource& source, int everyLines)
    : ws_(ws), text_(ws.Text(kProcessingText) + source.path + ws.Text(kLineText) + " "), everyLines_(everyLines) {
  lineNumberAt_ = text_.size();
  ws_.platform.ShowProgress(ClampToInt(source.Bytes().size()));
}

bool DxfProgress::Continue(const DxfTagView& tag) {
  if (ws_.AbortFlag == -1) return false;
  // Still in the step shown last: compared with its bounds, as a division per entity would cost
  // more than the rest of this check.
  if (tag.line >= stepStart_ && tag.line < stepEnd_) return true;
  stepStart_ = static_cast<long long>(tag.line / everyLines_) * everyLines_;
  stepEnd_ = stepStart_ + everyLines_;
  ws_.platform.SetProgress(ClampToInt(tag.offset));
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, tag.line);
  text_.resize(lineNumberAt_);
  text_.append(digits, written.ptr);
  ws_.platform.SetStatusText(text_);
  // The clock that decides whether events are due is read at every eighth renewal only: reading
  // it takes about as long as reading a few entities, and eight steps pass in well under a
  // millisecond, so the window keeps its pace.
  if (renewals_++ % kRenewalsPerEventCheck == 0) KeepResponsive(ws_);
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
