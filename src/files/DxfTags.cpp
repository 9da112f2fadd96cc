// Splitting DXF text into tags.
#include "files/DxfTags.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace nvx {

namespace {

constexpr int kTextGroup = 1;

using dxf_tags_detail::BytesBelowBang;
using dxf_tags_detail::kWordScan;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first CR or LF at or after `p` (or `end`); `hasBlank` is set when a blank comes before it.
[[gnu::always_inline]] inline const char* LineEnd(const char* p, const char* end, bool& hasBlank) {
  if constexpr (kWordScan) {
    for (; end - p >= 8; p += 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      for (std::uint64_t marks = BytesBelowBang(word); marks != 0; marks &= marks - 1) {
        const char* const at = p + std::countr_zero(marks) / 8;
        if (IsLineEnd(*at)) return at;
        hasBlank |= *at == ' ';
      }
    }
  }
  for (; p < end && !IsLineEnd(*p); ++p) hasBlank |= *p == ' ';
  return p;
}

}  // namespace

DxfTagReader::DxfTagReader(std::string_view bytes, DxfTagOptions options)
    : start_(bytes.data()), at_(bytes.data()), textEnd_(bytes.data() + bytes.size()), options_(options) {
  Advance();
}

// The steps of reading one line are forced inline into Advance: most lines are a few bytes
// long, and a call for each would cost about as much as reading the line.
[[gnu::always_inline]] inline std::string_view DxfTagReader::ValueOf(const Line& line, int code) {
  const std::string_view whole(line.begin, static_cast<std::size_t>(line.end - line.begin));
  if (!line.hasBlank || (options_.keepTextBlanks && code == kTextGroup)) return whole;
  withoutBlanks_.clear();
  for (char c : whole) {
    if (c != ' ') withoutBlanks_.push_back(c);
  }
  return withoutBlanks_;
}

// A run of CRs followed by LF ends one line (files converted twice carry CR CR LF); CRs not
// followed by LF each end a line.
[[gnu::always_inline]] inline bool DxfTagReader::NextLine(Line& line) {
  if (pendingEmptyLines_ > 0) {
    --pendingEmptyLines_;
    ++lineNumber_;
    lineStart_ = at_;
    line = Line{at_, at_, false};
    return true;
  }
  if (at_ >= textEnd_) return false;
  lineStart_ = at_;
  ++lineNumber_;
  bool hasBlank = false;
  const char* lineEnd = LineEnd(at_, textEnd_, hasBlank);
  line = Line{at_, lineEnd, hasBlank};
  MoveBeyond(lineEnd);
  return true;
}

// The next line that is not empty or blank, read as a whole number once its blanks are gone:
// an optional '-' first, then digits only, within the range of int. Read in one go, as every
// other line of a file is a group code.
[[gnu::always_inline]] inline DxfTagReader::CodeLine DxfTagReader::NextCode(int& code) {
  // The magnitude of INT_MIN, the largest that may be read.
  constexpr std::uint64_t kLimit = std::uint64_t{std::numeric_limits<int>::max()} + 1;
  for (;;) {
    // Empty lines left by a run of lone CRs are passed over like any other.
    lineNumber_ += static_cast<int>(pendingEmptyLines_);
    pendingEmptyLines_ = 0;
    if (at_ >= textEnd_) return CodeLine::EndOfText;
    lineStart_ = at_;
    ++lineNumber_;
    const char* p = at_;
    // Writers right-align codes in three places: "  0", " 10", "100" and a line feed.
    if (textEnd_ - p >= 4 && p[3] == '\n' && IsDigit(p[2]) && (p[1] == ' ' || IsDigit(p[1])) &&
        (p[0] == ' ' || IsDigit(p[0]))) {
      code = 0;
      for (int i = 0; i < 3; ++i) {
        if (p[i] != ' ') code = code * 10 + (p[i] - '0');
      }
      at_ = p + 4;
      return CodeLine::Read;
    }
    while (p < textEnd_ && *p == ' ') ++p;
    if (p == textEnd_ || IsLineEnd(*p)) {
      MoveBeyond(p);
      continue;
    }
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t value = 0;
    bool anyDigit = false;
    for (; p < textEnd_ && !IsLineEnd(*p); ++p) {
      const char c = *p;
      if (c == ' ') continue;
      if (!IsDigit(c)) return CodeLine::NotANumber;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      if (value > kLimit) return CodeLine::NotANumber;
      anyDigit = true;
    }
    if (!anyDigit || (!negative && value == kLimit)) return CodeLine::NotANumber;
    code = negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
    MoveBeyond(p);
    return CodeLine::Read;
  }
}

// Moves past the line end at `lineEnd`: a CR, an LF or the end of the text.
[[gnu::always_inline]] inline void DxfTagReader::MoveBeyond(const char* lineEnd) {
  if (lineEnd == textEnd_) {
    at_ = textEnd_;
    return;
  }
  if (*lineEnd == '\n') {
    at_ = lineEnd + 1;
    return;
  }
  const char* afterCrs = lineEnd;
  while (afterCrs < textEnd_ && *afterCrs == '\r') ++afterCrs;
  if (afterCrs < textEnd_ && *afterCrs == '\n') {
    at_ = afterCrs + 1;
  } else {
    at_ = afterCrs;
    pendingEmptyLines_ = static_cast<std::size_t>(afterCrs - lineEnd - 1);
  }
}

bool DxfTagReader::AdvanceAnyTag() {
  if (atEnd_) return false;
  int code = 0;
  switch (NextCode(code)) {
    case CodeLine::Read: break;
    case CodeLine::NotANumber: ending_ = DxfTagsEnd::BadGroupCode; atEnd_ = true; return false;
    case CodeLine::EndOfText: ending_ = DxfTagsEnd::EndOfData; atEnd_ = true; return false;
  }
  tag_.code = code;
  tag_.line = lineNumber_;
  tag_.offset = static_cast<std::size_t>(lineStart_ - start_);
  Line valueLine;
  if (!NextLine(valueLine)) {
    ending_ = DxfTagsEnd::MissingValue;
    atEnd_ = true;
    return false;
  }
  tag_.value = ValueOf(valueLine, code);
  tag_.readAhead = false;
  return true;
}

DxfTagList SplitDxfTags(std::string_view bytes, DxfTagOptions options) {
  DxfTagList list;
  DxfTagReader reader(bytes, options);
  for (; !reader.AtEnd(); reader.Advance()) {
    const DxfTagView& tag = reader.Tag();
    list.tags.push_back(DxfTag{tag.code, tag.line, tag.offset, list.values.size(), tag.value.size()});
    list.values.append(tag.value);
  }
  list.end = reader.End();
  return list;
}

}  // namespace nvx
