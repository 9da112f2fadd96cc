// The numbered user texts: built-in English defaults, overridable by a text file.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace nvx {

class MessageTable {
 public:
  static constexpr int kFirstTableSize = 1500;   // texts 0..1499
  static constexpr int kSecondTableBase = 2000;  // texts 2000..2499
  static constexpr int kSecondTableSize = 500;

  // Text n; empty for a number without a text or outside both tables.
  const std::string& operator()(int n) const;
  void Set(int n, std::string text);

  // The built-in default of n (first or second table); empty when it has none.
  static const std::string& BuiltinDefault(int n);

  // Every first-table text becomes its built-in default.
  void SetFirstDefaults();
  // Reads the text file by its line rules. False when it does not exist or cannot be read.
  bool ReadTextFile(const std::filesystem::path& file);

  // True when the text file was found at start-up.
  bool TextFileLoaded = false;

 private:
  std::array<std::string, kFirstTableSize> first_;
  std::array<std::string, kSecondTableSize> second_;
};

// Start-up: defaults of the first table, then the text file `file` when it exists.
void LoadMessageTexts(MessageTable& table, const std::filesystem::path& file);

// When the plate database or the layout window loads: the second table from the text file
// when one is in use, else its built-in defaults.
void LoadSecondTexts(MessageTable& table, const std::filesystem::path& file);

}  // namespace nvx
