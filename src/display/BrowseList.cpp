// The Browse window's folder logic: tidying the preview folder, the file lists and their pages.
#include "display/BrowseList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/Paths.h"
#include "core/Platform.h"
#include "core/Workspace.h"
#include "display/PreviewImage.h"

namespace nvx {

namespace fs = std::filesystem;

namespace {

// The text number for the confirmation title, looked up through ws.Text.
constexpr int kDeleteTitle = 729;  // "Delete"

std::string Upper(std::string text) {
  // Characters go through unsigned char, so bytes above 127 never reach toupper as negative
  // values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && Upper(text.substr(text.size() - suffix.size())) == Upper(suffix);
}

// The plain files of `folder` whose names end in `suffix` (any case), in directory order.
// A folder that cannot be read has none.
std::vector<std::string> FilesEndingIn(const fs::path& folder, const std::string& suffix) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  // Errors are taken through error codes. A folder that fails to open, or fails partway, ends the
  // list quietly instead of throwing.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    // Entries whose type cannot be read are skipped.
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (EndsWithNoCase(name, suffix)) names.push_back(name);
  }
  return names;
}

}  // namespace

int DeleteOrphanPreviews(const std::string& folder) {
  const fs::path previews = fs::path(folder) / "NVI";
  std::vector<std::string> names = FilesEndingIn(previews, ".NVI");
  // Only the first 256 in directory order are examined; the rest wait for a later call.
  if (names.size() > static_cast<std::size_t>(kOrphanPreviewLimit)) names.resize(kOrphanPreviewLimit);
  // Compared in capitals: "BRACKET.NVI" belongs to "Bracket.nvx" on any file system.
  std::set<std::string> drawings;
  for (const std::string& drawing : FilesEndingIn(folder, ".NVX")) drawings.insert(Upper(drawing));
  int deleted = 0;
  for (const std::string& name : names) {
    // Dropping the four characters of ".NVI" gives the drawing name; "Bracket.nvi" is kept when
    // "BRACKET.NVX" is present.
    if (drawings.count(Upper(name.substr(0, name.size() - 4)) + ".NVX") > 0) continue;
    std::error_code error;
    // A preview that fails to delete is not counted.
    if (fs::remove(previews / name, error)) ++deleted;
  }
  return deleted;
}

void RenameGeoFiles(const std::string& folder) {
  for (const std::string& name : FilesEndingIn(folder, ".Nvx.Geo")) {
    std::error_code error;
    // The last four characters, ".Geo", are dropped: "Part.Nvx.Geo" becomes "Part.Nvx". A failed
    // rename is ignored.
    fs::rename(fs::path(folder) / name, fs::path(folder) / name.substr(0, name.size() - 4), error);
  }
}

std::vector<std::string> ListGeometryFiles(const std::string& folder, bool sorted) {
  std::vector<std::string> names = FilesEndingIn(folder, ".NVX");
  // std::sort compares bytes, so capitals come first: "Z.nvx" sorts before "b.nvx".
  if (sorted) std::sort(names.begin(), names.end());
  return names;
}

void BrowseList::Fill(std::vector<std::string> files) {
  files_ = std::move(files);
  // A newly filled list starts again at its first entry.
  current_ = 0;
}

std::vector<std::string> BrowseList::NextPage() {
  std::vector<std::string> page;
  while (current_ < files_.size() && page.size() < static_cast<std::size_t>(kBrowsePageSize)) page.push_back(files_[current_++]);
  // With 30 files the pages hold 12, 12 and 6, and then start over. With exactly 12 files, every
  // call returns the same full page.
  if (current_ >= files_.size()) current_ = 0;
  return page;
}

std::string BrowseCaption(const std::string& fileName) {
  // Names of four characters or fewer are kept whole; "Part.nvx" gives "Part".
  return fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : fileName;
}

bool DeleteBrowsedFile(Workspace& ws, const std::string& folder, const std::string& choice) {
  // The folder is joined without a separator, so it must already end in one.
  const std::string path = folder + choice;
  if (ws.platform.Ask(ws.Text(kDeleteTitle), "Remove File [" + path + "]", Buttons::YesNoCancel, Icon::Question) !=
      Answer::Yes)
    return false;
  std::error_code error;
  // The preview is removed whether or not the file was; the result reports only the file.
  const bool removed = fs::remove(path, error);
  fs::remove(PreviewPathFor(folder, choice), error);
  return removed;
}

}  // namespace nvx
