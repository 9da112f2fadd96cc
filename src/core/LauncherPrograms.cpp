// The sibling programs the launcher starts, by slot, and where each one is installed.
#include "core/LauncherPrograms.h"

#include <algorithm>
#include <system_error>

#include "core/Workspace.h"

namespace nvx {

namespace {

// The settings section whose entries, keyed by a sibling's file name, say where that program is
// installed.
constexpr char kProgramsSection[] = "Programs";
// Kept in upper case because the comparison below upper-cases only the name's letters.
constexpr char kWindowsExtension[] = ".EXE";

// One row for each slot that has a program, so SiblingOfSlot(4) finds nothing and returns nullptr.
const SiblingProgram kSiblings[] = {
    {sibling_slot::kPostProcessor, "PPRC32.EXE", SiblingArgument::None, "NORVPost"},
    {sibling_slot::kStandardShapes, "STDSHP32.EXE", SiblingArgument::MachineKind, ""},
    {sibling_slot::kShapeWizard, "SHPWIZ32.EXE", SiblingArgument::MachineKind, ""},
    {sibling_slot::kHpglConverter, "HPGLCONV.EXE", SiblingArgument::None, "HPGL2QTP"},
    {sibling_slot::kToolpathEditor, "TPEDIT32.EXE", SiblingArgument::ToolpathFile, ""},
    {sibling_slot::kCommunications, "SERCOM32.EXE", SiblingArgument::None, "CNC Terminal"},
    {sibling_slot::kNcEditor, "NCEDIT.EXE", SiblingArgument::None, "CNC Note Pad"},
    {sibling_slot::kGCodeImport, "GCIMP32.EXE", SiblingArgument::None, "GCODE to NORV"},
    {sibling_slot::kGerberImport, "GBRIMP.EXE", SiblingArgument::None, ""},
};

// A file-system error reads as "not a file" instead of throwing.
bool IsFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

// "TPEDIT32.EXE" → "TPEDIT32"; a name without the extension stays as it is.
std::string WithoutWindowsExtension(const std::string& name) {
  const std::string extension = kWindowsExtension;
  // A name no longer than ".EXE" is returned whole, so ".EXE" alone never becomes empty.
  if (name.size() <= extension.size()) return name;
  const auto tail = name.end() - static_cast<std::ptrdiff_t>(extension.size());
  const bool matches = std::equal(tail, name.end(), extension.begin(), [](char a, char b) {
    // Only the name's lower-case letters are raised before comparing, so ".exe" and ".Exe" also
    // match: "tpedit32.exe" gives "tpedit32".
    return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 32) : a) == b;
  });
  return matches ? std::string(name.begin(), tail) : name;
}

}  // namespace

const SiblingProgram* SiblingOfSlot(int slot) {
  for (const SiblingProgram& sibling : kSiblings)
    if (sibling.slot == slot) return &sibling;
  return nullptr;
}

SiblingLocation LocateSiblingProgram(const Workspace& ws, const std::string& fileName) {
  const std::filesystem::path& folder = ws.paths.programFolder;
  SiblingLocation location;
  // A non-empty setting decides even when the file it names does not exist; found is then false
  // and the folder is not searched.
  const std::string named = ReadSetting(ws, kProgramsSection, fileName);
  if (!named.empty()) {
    std::string text = named;
    // Backslashes become '/', so an entry such as "tools\TPEDIT32.EXE" is split into folders on
    // this platform.
    std::replace(text.begin(), text.end(), '\\', '/');
    location.file = std::filesystem::path(text);
    if (location.file.is_relative()) location.file = folder / location.file;
    location.found = IsFile(location.file);
    return location;
  }
  // The installation may carry a native build of the program without the extension or the
  // original file name in another case; the native one is preferred.
  for (const std::string& name : {WithoutWindowsExtension(fileName), fileName}) {
    // For "TPEDIT32.EXE" this tries "TPEDIT32", then "TPEDIT32.EXE"; a name without the extension
    // is tried twice.
    std::filesystem::path found = FindFileNoCase(folder, name);
    if (!found.empty()) return {found, true};
  }
  // When neither name is found, the path reported is the folder joined with the name as asked, and
  // found stays false.
  location.file = WithTrailingSeparator(folder) + fileName;
  return location;
}

bool SiblingProgramFound(const Workspace& ws, int slot) {
  const SiblingProgram* sibling = SiblingOfSlot(slot);
  // A slot without a program counts as not installed.
  return sibling != nullptr && LocateSiblingProgram(ws, sibling->fileName).found;
}

}  // namespace nvx
