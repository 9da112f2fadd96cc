// The tag layer of DXF reading: a file's bytes split into (group code, value) pairs.
#pragma once

#include <cstddef>
#include <optional>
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
};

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
  bool Advance();
  // How the tags ended, once AtEnd().
  DxfTagsEnd End() const { return ending_; }

 private:
  struct Line {
    const char* begin = nullptr;
    const char* end = nullptr;
    bool hasBlank = false;
  };
  enum class CodeLine { Read, NotANumber, EndOfText };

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

// A whole file read into memory.
struct FileBytes {
  std::optional<std::string> bytes;  // empty when the file could not be opened or read
  int error = 0;                     // errno of the failure
};
FileBytes ReadWholeFile(const std::string& path);

}  // namespace nvx
