// The Browse window's folder logic: tidying the preview folder, the file lists and their pages.
#pragma once

#include <string>
#include <vector>

namespace nvx {

struct Workspace;

inline constexpr int kBrowsePageSize = 12;
inline constexpr int kBrowseColumns = 4;
inline constexpr int kOrphanPreviewLimit = 256;  // previews examined per opening

// Deletes the previews in `folder` + "NVI" whose geometry file (name + ".nvx") is gone,
// examining at most kOrphanPreviewLimit of them. Returns how many were deleted.
int DeleteOrphanPreviews(const std::string& folder);
// Renames every "*.Nvx.Geo" in `folder` to its name without ".Geo".
void RenameGeoFiles(const std::string& folder);
// The geometry files ("*.NVX", any case) of `folder`, names only; in name order when `sorted`,
// else in the order the directory gives them.
std::vector<std::string> ListGeometryFiles(const std::string& folder, bool sorted);

// One of the two lists, read page by page from its current entry.
class BrowseList {
 public:
  void Fill(std::vector<std::string> files);
  const std::vector<std::string>& Files() const { return files_; }
  // The next up to twelve files from the current entry; at the end of the list the current
  // entry returns to the first and the page ends there.
  std::vector<std::string> NextPage();
  // "Next" is worth offering only when the list does not fit one page.
  bool NextEnabled() const { return files_.size() > static_cast<std::size_t>(kBrowsePageSize); }

 private:
  std::vector<std::string> files_;
  std::size_t current_ = 0;
};

// The caption panel under a thumbnail: the file name without its last four characters.
std::string BrowseCaption(const std::string& fileName);

// "&Delete": asks "Remove File [folder + choice]"; Yes deletes the file and its preview.
// True when the file was deleted.
bool DeleteBrowsedFile(Workspace& ws, const std::string& folder, const std::string& choice);

}  // namespace nvx
