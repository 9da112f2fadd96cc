// The tag layer of DXF reading: a file's bytes split into (group code, value) pairs.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace nvx {

// How splitting ended.
enum class DxfTagsEnd {
  EndOfData,     // every line was used
  BadGroupCode,  // a group code line that is not a whole number stopped the split
  MissingValue,  // the data ended after a group code line
};

struct DxfTagOptions {
  // Values of group 1 (texts) keep their blanks; every other line loses them.
  bool keepTextBlanks = false;
};

// The tag a DxfTagReader stands on.
struct DxfTagView {
  int code = 0;
  int line = 0;            // 1-based line number of the group code line
  std::size_t offset = 0;  // byte offset of the group code line in the text
  std::string_view value;  // blanks removed; valid until the reader moves on
  // True when `value` lies in the text itself, the line end right after it, with at least
  // kTagReadAhead bytes of text from its start on: numbers can then be read a word at a time.
  bool readAhead = false;
};

// Bytes of the text that can be read from the start of a value marked readAhead.
inline constexpr std::size_t kTagReadAhead = 17;

// Splits DXF text into tags one at a time, so that a reader takes each entity as its tags go
// by and no list of a whole file's tags is ever built. Lines end at CR LF, CR or LF; blanks are
// removed from every line before it is read. An empty line is skipped where a group code is
// due; where a value is due it is an empty value, as DXF writers leave many values empty.
class DxfTagReader {
 public:
  // Stands on the first tag of `bytes`, which must outlive the reader.
  explicit DxfTagReader(std::string_view bytes, DxfTagOptions options = {});
  // A tag's value may lie in the reader itself.
  DxfTagReader(const DxfTagReader&) = delete;
  DxfTagReader& operator=(const DxfTagReader&) = delete;

  bool AtEnd() const { return atEnd_; }
  // The tag the reader stands on; only while not AtEnd().
  const DxfTagView& Tag() const { return tag_; }
  // Moves on to the next tag; false (and AtEnd()) when there is none.
  bool Advance() { return ReadCommonTag() || AdvanceAnyTag(); }
  // How the tags ended, once AtEnd().
  DxfTagsEnd End() const { return ending_; }

 private:
  struct Line {
    const char* begin = nullptr;
    const char* end = nullptr;
    bool hasBlank = false;
  };
  enum class CodeLine { Read, NotANumber, EndOfText };

  // The common tag read in place: a code written in three places (right-aligned) and a value
  // of at most 15 bytes without blanks, each ending in LF or CR LF. False, with nothing moved,
  // for anything else.
  bool ReadCommonTag();
  // Any tag, by the full rules.
  bool AdvanceAnyTag();
  bool NextLine(Line& line);
  CodeLine NextCode(int& code);
  void MoveBeyond(const char* lineEnd);
  std::string_view ValueOf(const Line& line, int code);

  const char* start_;
  const char* at_;
  const char* textEnd_;
  const char* lineStart_ = nullptr;
  std::size_t pendingEmptyLines_ = 0;  // lines that a run of lone CRs ended
  int lineNumber_ = 0;
  DxfTagOptions options_;
  std::string withoutBlanks_;  // the value when it had blanks to remove
  DxfTagView tag_;
  bool atEnd_ = false;
  DxfTagsEnd ending_ = DxfTagsEnd::EndOfData;
};

namespace dxf_tags_detail {

// Eight bytes at a time: each byte of `word` below '!' (line ends, blanks, tabs, other control
// bytes) is marked by its top bit. Every such byte is marked; a byte just above a marked one
// may be marked too when it is '!' itself, so only the lowest mark is sure to be such a byte.
inline constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t BytesBelowBang(std::uint64_t word) { return (word - kLowBits * '!') & ~word & kHighBits; }
inline constexpr bool kWordScan = std::endian::native == std::endian::little;

inline std::uint64_t Word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// A line end at `p`: its length (1 for LF, 2 for CR LF), 0 for anything else.
inline int PlainLineEnd(const char* p) {
  if (p[0] == '\n') return 1;
  return p[0] == '\r' && p[1] == '\n' ? 2 : 0;
}

}  // namespace dxf_tags_detail

// Inline, as nearly every tag of a file takes this road: a call per tag would cost about as much
// as reading it.
inline bool DxfTagReader::ReadCommonTag() {
  namespace d = dxf_tags_detail;
  const char* const p = at_;
  // Room for the longest code line read here (five bytes) and kTagReadAhead bytes from the
  // value's start: two words of value and the LF after a CR at the end of the second word.
  static_assert(kTagReadAhead >= 2 * 8 + 1);
  constexpr std::ptrdiff_t kRoom = 5 + static_cast<std::ptrdiff_t>(kTagReadAhead);
  if (!d::kWordScan || atEnd_ || pendingEmptyLines_ != 0 || textEnd_ - p < kRoom) return false;
  const int codeEnd = d::PlainLineEnd(p + 3);
  const auto ones = static_cast<unsigned>(p[2] - '0');
  if (codeEnd == 0 || ones > 9) return false;
  int code = static_cast<int>(ones);
  const auto tens = static_cast<unsigned>(p[1] - '0');
  const auto hundreds = static_cast<unsigned>(p[0] - '0');
  if (tens <= 9 && hundreds <= 9) {
    code += static_cast<int>(10 * tens + 100 * hundreds);
  } else if (tens <= 9 && p[0] == ' ') {
    code += static_cast<int>(10 * tens);
  } else if (p[1] != ' ' || p[0] != ' ') {
    return false;
  }
  // The value ends at its first byte below '!', which must be the line end: no blank before it.
  const char* const value = p + 3 + codeEnd;
  std::uint64_t marks = d::BytesBelowBang(d::Word(value));
  const char* lineEnd = value;
  if (marks == 0) {
    marks = d::BytesBelowBang(d::Word(value + 8));
    lineEnd += 8;
  }
  if (marks == 0) return false;
  lineEnd += std::countr_zero(marks) / 8;
  const int valueEnd = d::PlainLineEnd(lineEnd);
  if (valueEnd == 0) return false;
  tag_.code = code;
  tag_.line = lineNumber_ + 1;
  tag_.offset = static_cast<std::size_t>(p - start_);
  tag_.value = std::string_view(value, static_cast<std::size_t>(lineEnd - value));
  tag_.readAhead = true;
  lineNumber_ += 2;
  lineStart_ = value;
  at_ = lineEnd + valueEnd;
  return true;
}

// A whole text's tags at once, for callers that look back and forth among them.
struct DxfTag {
  int code = 0;
  int line = 0;                 // 1-based line number of the group code line
  std::size_t offset = 0;       // byte offset of the group code line in the file
  std::size_t valueStart = 0;   // the value's bytes in DxfTagList::values
  std::size_t valueLength = 0;
};

struct DxfTagList {
  std::vector<DxfTag> tags;
  std::string values;  // every value, blanks removed, one after another
  DxfTagsEnd end = DxfTagsEnd::EndOfData;

  std::size_t size() const { return tags.size(); }
  const DxfTag& operator[](std::size_t i) const { return tags[i]; }
  std::string_view Value(std::size_t i) const {
    return std::string_view(values).substr(tags[i].valueStart, tags[i].valueLength);
  }
};

// Every tag of `bytes`, as DxfTagReader reads them.
DxfTagList SplitDxfTags(std::string_view bytes, DxfTagOptions options = {});

}  // namespace nvx
