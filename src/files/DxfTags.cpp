// Splitting DXF text into tags, and reading a whole file.
#include "files/DxfTags.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace nvx {

namespace {

constexpr int kTextGroup = 1;

// Walks the lines of the text. A run of CRs followed by LF ends one line (files converted
// twice carry CR CR LF); CRs not followed by LF each end a line.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  // The next line, or nothing at the end of the text.
  std::optional<std::string_view> Next() {
    if (pendingEmptyLines_ > 0) {
      --pendingEmptyLines_;
      ++lineNumber_;
      lineStart_ = position_;
      return std::string_view();
    }
    if (position_ >= text_.size()) return std::nullopt;
    lineStart_ = position_;
    ++lineNumber_;
    const std::size_t end = text_.find_first_of("\r\n", position_);
    if (end == std::string_view::npos) {
      position_ = text_.size();
      return text_.substr(lineStart_);
    }
    const std::string_view line = text_.substr(lineStart_, end - lineStart_);
    if (text_[end] == '\n') {
      position_ = end + 1;
      return line;
    }
    std::size_t afterCrs = end;
    while (afterCrs < text_.size() && text_[afterCrs] == '\r') ++afterCrs;
    if (afterCrs < text_.size() && text_[afterCrs] == '\n') {
      position_ = afterCrs + 1;
    } else {
      position_ = afterCrs;
      pendingEmptyLines_ = afterCrs - end - 1;
    }
    return line;
  }

  int LineNumber() const { return lineNumber_; }
  std::size_t LineStart() const { return lineStart_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t lineStart_ = 0;
  std::size_t pendingEmptyLines_ = 0;
  int lineNumber_ = 0;
};

void AppendWithoutBlanks(std::string& out, std::string_view line) {
  for (char c : line) {
    if (c != ' ') out.push_back(c);
  }
}

bool HasNonBlank(std::string_view line) { return line.find_first_not_of(' ') != std::string_view::npos; }

std::optional<int> GroupCode(std::string_view line) {
  std::string code;
  AppendWithoutBlanks(code, line);
  int value = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
  if (error != std::errc() || end != code.data() + code.size()) return std::nullopt;
  return value;
}

}  // namespace

DxfTagList SplitDxfTags(std::string_view bytes, DxfTagOptions options) {
  DxfTagList list;
  list.values.reserve(bytes.size() / 2);
  LineCursor lines(bytes);
  while (auto codeLine = lines.Next()) {
    if (!HasNonBlank(*codeLine)) continue;
    DxfTag tag;
    tag.line = lines.LineNumber();
    tag.offset = lines.LineStart();
    const auto code = GroupCode(*codeLine);
    if (!code) {
      list.end = DxfTagsEnd::BadGroupCode;
      return list;
    }
    tag.code = *code;
    const auto valueLine = lines.Next();
    if (!valueLine) {
      list.end = DxfTagsEnd::MissingValue;
      return list;
    }
    tag.valueStart = list.values.size();
    if (options.keepTextBlanks && tag.code == kTextGroup) {
      list.values.append(*valueLine);
    } else {
      AppendWithoutBlanks(list.values, *valueLine);
    }
    tag.valueLength = list.values.size() - tag.valueStart;
    list.tags.push_back(tag);
  }
  return list;
}

FileBytes ReadWholeFile(const std::string& path) {
  FileBytes result;
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    result.error = errno;
    return result;
  }
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
  if (std::ferror(file.get())) {
    // A folder opens on some systems and fails on the first read.
    result.error = errno != 0 ? errno : EIO;
    return result;
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace nvx
