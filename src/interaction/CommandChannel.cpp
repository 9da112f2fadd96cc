// The commands sibling programs send to the main window: load a shape, or end the program.
#include "interaction/CommandChannel.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/Paths.h"
#include "core/Workspace.h"
#include "files/GeometryFileReader.h"
#include "interaction/Launcher.h"

namespace nvx {

namespace {

constexpr int kUnknownText = 1023;  // " unknown"
constexpr char kShapeFile[] = "Shape.nvx";
// A status line shows one line; a longer text was no command anyway.
constexpr std::size_t kShownLength = 60;

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

void Ignore(Workspace& ws, std::string_view text) {
  std::string shown(text.substr(0, kShownLength));
  if (text.size() > kShownLength) shown += "...";
  ws.platform.SetStatusText("[" + shown + "]" + ws.Text(kUnknownText));
}

// The shape file in the temporary folder, found in any letter case.
std::filesystem::path ShapeFile(const Workspace& ws) {
  const std::filesystem::path folder = ws.options.TemporaryDirectory.empty()
                                           ? ws.paths.programFolder
                                           : std::filesystem::path(ws.options.TemporaryDirectory);
  const std::filesystem::path found = FindFileNoCase(folder, kShapeFile);
  return found.empty() ? folder / kShapeFile : found;
}

void LoadShape(Workspace& ws, const GroupNumberSource& newGroup) {
  const std::filesystem::path file = ShapeFile(ws);
  std::error_code error;
  // No group number is spent on a file that is not there; the reader still says it is missing.
  const bool present = std::filesystem::is_regular_file(file, error);
  const int group = present && newGroup ? newGroup() : 0;
  const int savedTag = ws.CurrentElement.tag;
  // A group tag makes the reader insert: the drawing's own view and layer stay.
  ws.CurrentElement.tag = group > 0 ? -group : 0;
  const int countBefore = ws.store.ElementCount;
  // Raised as Open raises it, so that the first element does not fit the view half way.
  ws.counts.EndPointCount += 1;
  ReadGeometryFile(ws, file.string());
  ws.counts.EndPointCount -= 1;
  ws.CurrentElement.tag = savedTag;
  if (ws.hooks.menusChanged) ws.hooks.menusChanged();
  if (ws.store.ElementCount > countBefore && ws.AutoFit() && ws.hooks.fitView) ws.hooks.fitView();
}

}  // namespace

ChannelOutcome RunChannelCommand(Workspace& ws, std::string_view text, const GroupNumberSource& newGroup) {
  text = WithoutTrailingBlanks(text);
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) {
    Ignore(ws, text);
    return ChannelOutcome::Done;
  }
  const std::string_view command = text.substr(0, bar);
  if (command == "LoadShape") {
    ForgetShapePrograms(ws);  // the shape program ended with its hand-over
    LoadShape(ws, newGroup);
  } else if (command == "End") {
    return ChannelOutcome::CloseWindow;
  } else {
    Ignore(ws, text);
  }
  return ChannelOutcome::Done;
}

}  // namespace nvx
