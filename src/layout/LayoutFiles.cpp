// The two files of a layout: the defaults, the file dialogs, and the checks before a run.
#include "layout/LayoutFiles.h"

#include <filesystem>
#include <system_error>

#include "core/Paths.h"
#include "core/Workspace.h"
#include "toolpath/ToolpathReader.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

namespace {

namespace fs = std::filesystem;

constexpr int kDestroyText = 2115;        // "Destroy Existing File ["
constexpr int kFileExistsText = 2123;     // "File Exists"
constexpr int kFileText = 2124;           // "File ["
constexpr int kDifferentText = 2125;      // "Filenames Must be different"
constexpr int kOperationErrorText = 2149; // "Operation Error"
constexpr int kSystemErrorText = 2183;    // "System Error"
constexpr int kFilterText = 2185;         // "ToolPath Files *.cnk|*.cnk|ToolPath Files *.qtp|*.qtp"
constexpr int kSelectFirstText = 2186;    // "ToolPath Files Must be selected first"
constexpr int kOutputTitleText = 2187;    // "ToolPath Name to Receive Layout"
constexpr int kInputTitleText = 2188;     // "ToolPath to Layout"
constexpr int kNotFoundText = 2195;       // "] not Found"

// Filter index 2 picks the second extension; every other index picks the first.
constexpr const char* kFilterExtensions[] = {".cnk", ".qtp"};

// An empty path counts as missing, and a filesystem error reads as not existing, because the
// error_code overload returns false.
bool Exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

// A bare file name has no parent folder, so "." stands in and the name resolves against the
// current folder.
std::string FolderOf(const fs::path& file) {
  return WithTrailingSeparator(file.parent_path().empty() ? fs::path(".") : file.parent_path());
}

// A name typed without an extension takes the one of the filter it was typed under.
std::string WithExtension(const std::string& chosen, int filterIndex) {
  const fs::path path(chosen);
  const std::string extension = path.extension().string();
  // path::extension gives "." for a name ending in a dot. Under filter 2, "part" and "part." both
  // become "part.qtp", while "part.cnk" is kept as it is.
  if (!extension.empty() && extension != ".") return chosen;
  std::string named = chosen;
  if (!named.empty() && named.back() == '.') named.pop_back();
  return named + kFilterExtensions[filterIndex == 2 ? 1 : 0];
}

bool SamePath(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  // Names that are equal as strings match without touching the disk. Otherwise the error_code
  // overload gives false on any error, for example an output that does not exist yet.
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace

std::string DefaultLayoutFolder(const Workspace& ws) { return WithTrailingSeparator(ws.paths.programFolder / "Cnk"); }

std::string DefaultLayoutOutput(const Workspace& ws) { return DefaultLayoutFolder(ws) + "Layout.cnk"; }

// Reads records only until the first tool record. The number is that record's text up to its first
// blank, or the whole text when there is no blank.
std::optional<std::string> ProgramNumberOf(Workspace& ws, const std::string& toolpathFile) {
  ToolpathReader reader(ws, toolpathFile);
  ToolpathRecord record;
  while (reader.Next(record)) {
    if (record.code != toolpath_record::kTool) continue;
    return record.text.substr(0, record.text.find(' '));
  }
  return std::nullopt;
}

void PrepareLayoutFiles(Workspace& ws) {
  LayoutState& layout = ws.layout;
  // The default is filled in before the existence test, so a "Layout.cnk" left from earlier is
  // continued. It is continued even when no program number can be read from it.
  if (layout.outputPath.empty()) layout.outputPath = DefaultLayoutOutput(ws);
  if (!Exists(layout.outputPath)) return;
  if (const auto number = ProgramNumberOf(ws, layout.outputPath)) layout.programNumber = *number;
  layout.continued = true;
}

bool SetLayoutInput(Workspace& ws, const std::string& path) {
  LayoutState& layout = ws.layout;
  if (!Exists(path)) {
    ws.platform.Tell(ws.Text(kSystemErrorText), ws.Text(kFileText) + path + ws.Text(kNotFoundText), Icon::Error);
    // A refused path clears the input, so LayoutFilesReady stops a run until a real file is
    // chosen.
    layout.inputPath.clear();
    return false;
  }
  layout.inputPath = path;
  layout.inputFolder = FolderOf(path);
  return true;
}

bool ChooseLayoutInput(Workspace& ws) {
  FileDialogRequest request;
  request.title = ws.Text(kInputTitleText);
  request.filter = ws.Text(kFilterText);
  request.initialFolder = ws.layout.inputFolder.empty() ? DefaultLayoutFolder(ws) : ws.layout.inputFolder;
  request.initialName = "*.cnk";
  const std::optional<FileDialogResult> result = ws.platform.OpenFileDialog(request);
  // Cancelling, or an empty result, leaves the input as it was.
  if (!result || result->path.empty()) return false;
  return SetLayoutInput(ws, result->path);
}

bool ChooseLayoutOutput(Workspace& ws) {
  LayoutState& layout = ws.layout;
  FileDialogRequest request;
  request.title = ws.Text(kOutputTitleText);
  request.filter = ws.Text(kFilterText);
  request.initialFolder = layout.outputFolder.empty() ? DefaultLayoutFolder(ws) : layout.outputFolder;
  request.initialName = fs::path(layout.outputPath).filename().string();
  request.confirmOverwrite = false;  // the question below decides between replacing and continuing
  const std::optional<FileDialogResult> result = ws.platform.SaveFileDialog(request);
  // Cancelling leaves the output, its folder and the continue flag unchanged.
  if (!result || result->path.empty()) return false;

  const std::string path = WithExtension(result->path, result->filterIndex);
  layout.outputPath = path;
  layout.outputFolder = FolderOf(path);
  // Reset before the existence check, so that a new file is always written whole.
  layout.continued = false;
  if (Exists(path)) {
    const Answer answer = ws.platform.Ask(ws.Text(kFileExistsText), ws.Text(kDestroyText) + path + "]",
                                          Buttons::YesNo, Icon::Question);
    // Any answer other than Yes continues the file, including closing the question without
    // answering.
    layout.continued = answer != Answer::Yes;
    // A continued toolpath keeps going under its own program number.
    if (layout.continued) {
      if (const auto number = ProgramNumberOf(ws, path)) layout.programNumber = *number;
    }
  }
  return true;
}

bool LayoutFilesReady(Workspace& ws) {
  const LayoutState& layout = ws.layout;
  // Both paths are checked for emptiness first, so SamePath never compares an empty path.
  if (layout.inputPath.empty() || layout.outputPath.empty()) {
    ws.platform.Tell(ws.Text(kOperationErrorText), ws.Text(kSelectFirstText), Icon::Warning);
    return false;
  }
  if (SamePath(layout.inputPath, layout.outputPath)) {
    ws.platform.Tell(ws.Text(kOperationErrorText), ws.Text(kDifferentText), Icon::Error);
    return false;
  }
  return true;
}

}  // namespace nvx
