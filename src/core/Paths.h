// Where the program finds its files: program folder, settings and text files, per-user store.
#pragma once

#include <filesystem>
#include <string>

namespace nvx {

inline constexpr char kApplicationName[] = "Geometry NVX-V3";

struct Paths {
  std::filesystem::path programFolder;  // folder of the executable
  std::filesystem::path settingsFile;   // the sectioned settings file in use (may not exist)
  std::string baseName;                 // its base name, shared with the text file
  std::filesystem::path textFile;       // base name + ".RC" in the program folder
  std::filesystem::path userFolder;     // per-user folder: the store and the instance lock
  std::filesystem::path userStoreFile;
};

// The settings file: "Geometry NVX-V3.INI" in the program folder, else
// "Geometry NVX-V3-USA.INI" when only that exists, else the first name (defaults apply).
// Both it and the text file are found in any letter case.
// The per-user store goes in `userFolder`.
Paths ChoosePaths(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder);

// The per-user folder: $XDG_CONFIG_HOME (else ~/.config) + "/Geometry NVX-V3".
std::filesystem::path DefaultUserFolder();

// A folder named in a settings value: backslashes become the platform separator, a relative
// value is taken from the program folder, and the result ends with a separator.
std::string ResolveFolder(const std::string& value, const std::filesystem::path& programFolder);

// `folder` as text with exactly one trailing separator.
std::string WithTrailingSeparator(const std::filesystem::path& folder);

// The file in `folder` whose name equals `name` without regard to case; empty when none.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name);

}  // namespace nvx
