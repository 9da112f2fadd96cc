// Choosing the toolpath file: the save dialog, the replace-or-continue question, the caption.
#include "toolpath/ToolpathFileChoice.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/Paths.h"
#include "core/Workspace.h"
#include "files/ReadOnlyCheck.h"

namespace nvx {

namespace {

constexpr int kDialogTitle = 1170;     // "ToolPath Filename"
constexpr int kDialogFilter = 1107;    // "Toolpath Files *.cnk|*.cnk|ToolPath Files *.qtp|*.qtp|All files *.*|*.*"
constexpr int kDestroyQuestion = 1073; // "Destroy existing File"
constexpr int kMachining = 1111;       // "Machining"
constexpr int kOpenBracket = 1171;     // " ["
constexpr int kStartWord = 1193;       // "Start"
constexpr int kContinueWord = 1195;    // "Continue"

constexpr char kWindowCaption[] = "ToolPath";

// The extensions of the dialog's first two filters; the third shows every file.
constexpr const char* kFilterExtensions[] = {".cnk", ".qtp"};

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Gives the 1-based filter index the dialog expects. The match ignores case, so ".CNK" selects
// filter 1 and ".Qtp" selects filter 2. Any other extension, including an empty one, selects
// filter 3, "All files".
int FilterIndexOf(const std::string& extension) {
  for (int n = 0; n < 2; ++n)
    if (Lower(extension) == kFilterExtensions[n]) return n + 1;
  return 3;
}

}  // namespace

// ResolveFolder turns the setting, or "nvx" when the setting is empty, into a folder relative to
// the program folder.
std::string ToolpathDirectory(const Workspace& ws) {
  const std::string setting = ReadSetting(ws, "ToolPathBurn", "ToolPathDirectory");
  return ResolveFolder(setting.empty() ? std::string("nvx") : setting, ws.paths.programFolder);
}

bool ChooseToolpathFile(Workspace& ws) {
  ToolpathChoice& choice = ws.toolpathFile;
  FileDialogRequest request;
  request.title = ws.Text(kDialogTitle);
  request.filter = ws.Text(kDialogFilter);
  request.filterIndex = FilterIndexOf(choice.extension);
  request.initialFolder = choice.folder.empty() ? ToolpathDirectory(ws) : choice.folder;
  request.initialName = ws.DrawingPath.empty() ? std::string("Untitled")
                                                : std::filesystem::path(ws.DrawingPath).stem().string();
  // The program asks about an existing file itself ("Destroy existing File").
  request.confirmOverwrite = false;
  const std::optional<FileDialogResult> result = ws.platform.SaveFileDialog(request);
  // The old choice is dropped before the result is looked at, so Cancel, an empty path or an
  // unusable name all leave no file chosen.
  choice.Forget();
  if (!result || result->path.empty()) return false;

  const std::filesystem::path chosen(result->path);
  // A path naming only a folder, or a name with no stem, is not accepted as a file.
  if (chosen.filename().empty() || chosen.stem().empty()) return false;
  std::string extension = chosen.extension().string();
  // filesystem reports "part." as having the extension ".", so it is handled like no extension.
  // Under filter 2, "part" becomes "part.qtp". Under "All files" it keeps the last extension used.
  if (extension.empty() || extension == ".") {
    extension = result->filterIndex >= 1 && result->filterIndex <= 2
                    ? kFilterExtensions[result->filterIndex - 1]
                    : choice.extension;
  }
  // A bare name with no folder gets "." as its folder, so Path() always has a folder part.
  choice.folder = WithTrailingSeparator(chosen.parent_path().empty() ? std::filesystem::path(".") : chosen.parent_path());
  choice.baseName = chosen.stem().string();
  // The extension is stored as typed; lowercasing happens only when a filter is matched.
  choice.extension = extension;
  return true;
}

ExistingFile SettleExistingFile(Workspace& ws) {
  ToolpathChoice& choice = ws.toolpathFile;
  const std::string path = choice.Path();
  std::error_code error;
  // An error while checking counts as no file, so the file is treated as new and not continued.
  if (!std::filesystem::exists(path, error)) {
    choice.continued = false;
    return ExistingFile::Absent;
  }
  const Answer answer = ws.platform.Ask(path + ws.Text(kOpenBracket) + ws.Text(kMachining) + "]",
                                        ws.Text(kDestroyQuestion), Buttons::YesNoCancel, Icon::Question);
  // Cancel short-circuits, so the read-only check runs only for Yes or No. Both answers write to
  // the file, one by replacing it and one by appending.
  if (answer == Answer::Cancel || !PassReadOnlyCheck(ws, path)) {
    choice.Forget();
    return ExistingFile::Forgotten;
  }
  // No keeps the existing records and appends the new ones; Yes replaces the file.
  choice.continued = answer == Answer::No;
  return choice.continued ? ExistingFile::Continue : ExistingFile::Replace;
}

std::string ToolpathWindowCaption(const Workspace& ws) {
  const ToolpathChoice& choice = ws.toolpathFile;
  if (!choice.Chosen()) return kWindowCaption;
  return kWindowCaption + ws.Text(kOpenBracket) + ws.Text(choice.continued ? kContinueWord : kStartWord) + " " +
         choice.baseName + choice.extension + "]";
}

}  // namespace nvx
