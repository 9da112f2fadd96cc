// A sectioned text file of "key=value" lines, read and written as single-byte text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nvx {

// Sections and keys compare without regard to case. Lines that are not a section header or
// a key with an equals sign are kept as they are and otherwise ignored, so rewriting one
// value never loses the rest of a hand-edited file.
class IniFile {
 public:
  static constexpr std::size_t kMaximumValueLength = 255;

  IniFile() = default;

  // Reads `file`; false (and an empty file) when it does not exist or cannot be read. The
  // file name is remembered for Write either way.
  bool Load(const std::filesystem::path& file);
  const std::filesystem::path& path() const { return path_; }

  // The value of `key` in `section`, blanks around it removed, at most 255 characters;
  // nothing when the key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // As Find, with a missing key read as empty text.
  std::string Read(std::string_view section, std::string_view key) const;

  // Sets the value in memory and rewrites the file (through a temporary file, so a failed
  // write leaves the old file whole). False when the file could not be written.
  bool Write(std::string_view section, std::string_view key, std::string_view value);
  // Sets the value in memory only; Save writes every change at once.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  bool Save() const;

 private:
  struct Line {
    std::string text;
    std::string section;  // lower-case name of the section this line is in
    std::string key;      // lower-case key, empty when the line is not a key line
  };
  std::filesystem::path path_;
  std::vector<Line> lines_;
};

}  // namespace nvx
