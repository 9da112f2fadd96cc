/*
 * Sets up one headless run: a private temporary folder, a workspace started as the window starts
 * it and bound to a CliPlatform, and an empty drawing that is not marked modified. The destructor
 * deletes the workspace and then the folder. Apply turns the read options into DXF settings.
 * WriteMessages lists what the platform showed from a given mark on.
 */
#include "cli/CliSession.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "chains/ChainSections.h"
#include "core/Startup.h"
#include "toolpath/BackplotImport.h"

namespace nvx::cli {

namespace {

std::filesystem::path MakePrivateFolder() {
  // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated copy.
  // The name returned is that of the folder actually created.
  std::string pattern = (std::filesystem::temp_directory_path() / "nvx-cli-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder");
  return buffer.data();
}

}  // namespace

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // If /proc/self/exe cannot be read, the current directory is used instead of failing.
  return error ? std::filesystem::current_path() : self.parent_path();
}

// `platform_` is declared before `ws_`, so it already exists when the workspace is built on it.
CliSession::CliSession() : folder_(MakePrivateFolder()), ws_(std::make_unique<Workspace>(platform_)) {
  StartUp(*ws_, ExecutableFolder(), folder_ / "user");
  ws_->options.TemporaryDirectory = folder_.string() + "/";
  InstallToolpathImport(*ws_);
  InstallChainSections(*ws_);
  NewDrawing(*ws_);
  // Starting a new drawing counts as a change; clearing the flag makes the session start
  // unmodified.
  ws_->DrawingModified = false;
}

CliSession::~CliSession() {
  // The workspace is destroyed before its temporary folder is removed. Failures to remove are
  // ignored.
  ws_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void CliSession::Apply(const ReadOptions& options) {
  // `plain` is applied first, so `blocks` or `text` given with it still switch their settings on:
  // plain plus blocks leaves DXFPolyline on and DXFText off.
  if (options.plain) {
    ws_->options.DXFPolyline = false;
    ws_->options.DXFText = false;
  }
  if (options.blocks) ws_->options.DXFPolyline = true;
  if (options.text) {
    ws_->options.DXFText = true;
    ws_->options.DXFPolyline = true;
  }
}

void WriteMessages(JsonWriter& json, const CliPlatform& platform, std::size_t from, bool boxesOnly) {
  json.Raw("[");
  bool first = true;
  for (std::size_t i = from; i < platform.shown().size(); ++i) {
    const CliPlatform::Shown& shown = platform.shown()[i];
    // Status texts have an empty title, and that is how they are skipped when only message boxes
    // are wanted.
    if (boxesOnly && shown.title.empty()) continue;
    if (!first) json.Raw(", ");
    first = false;
    json.Raw("{").Key("title").String(shown.title);
    json.Raw(", ").Key("text").String(shown.text).Raw("}");
  }
  json.Raw("]");
}

}  // namespace nvx::cli
