// The tag layer of DXF reading: a file's bytes split into (group code, value) pairs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nvx {

struct DxfTag {
  int code = 0;
  int line = 0;                 // 1-based line number of the group code line
  std::size_t offset = 0;       // byte offset of the group code line in the file
  std::size_t valueStart = 0;   // the value's bytes in DxfTagList::values
  std::size_t valueLength = 0;
};

// How splitting ended.
enum class DxfTagsEnd {
  EndOfData,     // every line was used
  BadGroupCode,  // a group code line that is not a whole number stopped the split
  MissingValue,  // the data ended after a group code line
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

struct DxfTagOptions {
  // Values of group 1 (texts) keep their blanks; every other line loses them.
  bool keepTextBlanks = false;
};

// Splits DXF text into tags. Lines end at CR LF, CR or LF; blanks are removed from every line
// before it is read. An empty line is skipped where a group code is due; where a value is due
// it is an empty value, as DXF writers leave many values empty.
DxfTagList SplitDxfTags(std::string_view bytes, DxfTagOptions options = {});

// A whole file read into memory.
struct FileBytes {
  std::optional<std::string> bytes;  // empty when the file could not be opened or read
  int error = 0;                     // errno of the failure
};
FileBytes ReadWholeFile(const std::string& path);

}  // namespace nvx
