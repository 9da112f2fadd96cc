/*
 * Works out where the program's files live. ChoosePaths finds the settings and text files in the
 * program folder, matching names regardless of case through FindFileNoCase, and puts the user
 * store in the user folder that DefaultUserFolder derives from the environment. ResolveFolder
 * turns a folder setting, which may use backslashes or be relative to the program folder, into a
 * path ending in exactly one slash.
 */
#include "core/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace nvx {

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
  // Only ASCII A to Z fold to lower case; every other byte, UTF-8 included, must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
           return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
         });
}

bool IsFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace

Paths ChoosePaths(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder) {
  Paths paths;
  paths.programFolder = programFolder;
  paths.baseName = kApplicationName;
  const std::string usa = std::string(kApplicationName) + "-USA";
  // The installation comes from a system whose file names ignore case, so do the look-ups.
  auto existing = [&](const std::string& name) {
    std::filesystem::path found = FindFileNoCase(programFolder, name);
    // With no match the name as asked is kept, so each returned path is non-empty even for a file
    // not yet there.
    return found.empty() ? programFolder / name : found;
  };
  // The -USA base applies only when the plain .INI is absent and the -USA one present; the .RC
  // then follows it too.
  if (FindFileNoCase(programFolder, paths.baseName + ".INI").empty() &&
      !FindFileNoCase(programFolder, usa + ".INI").empty())
    paths.baseName = usa;
  paths.settingsFile = existing(paths.baseName + ".INI");
  paths.textFile = existing(paths.baseName + ".RC");
  paths.userFolder = userFolder;
  paths.userStoreFile = userFolder / "user.ini";
  return paths;
}

std::filesystem::path DefaultUserFolder() {
  std::filesystem::path base;
  // A set but empty variable counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / kApplicationName;
}

std::string ResolveFolder(const std::string& value, const std::filesystem::path& programFolder) {
  std::string text = value;
  std::replace(text.begin(), text.end(), '\\', '/');
  std::filesystem::path folder(text);
  if (folder.is_relative()) folder = programFolder / folder;
  return WithTrailingSeparator(folder);
}

std::string WithTrailingSeparator(const std::filesystem::path& folder) {
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text != "/") text += '/';
  return text;
}

std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  // The exact name is tried first; a listing error ends the scan and gives an empty path.
  if (IsFile(folder / name)) return folder / name;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (EqualNoCase(it->path().filename().string(), name) && IsFile(it->path())) return it->path();
  }
  return {};
}

}  // namespace nvx
