// One run of the tool: a workspace over the program folder's settings, in a private folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "cli/CliPlatform.h"
#include "cli/JsonWriter.h"
#include "core/Workspace.h"

namespace nvx::cli {

// Options shared by the commands that read a drawing.
struct ReadOptions {
  bool blocks = false;  // switch "DXFPolyline" on
  bool text = false;    // switch "DXFText" on
  bool plain = false;   // switch "DXFPolyline" and "DXFText" off
};

class CliSession {
 public:
  // Starts up as the window does, with a fresh temporary folder of its own (block files and
  // work files land there) and no per-user values, so runs in parallel never collide.
  CliSession();
  ~CliSession();
  CliSession(const CliSession&) = delete;
  CliSession& operator=(const CliSession&) = delete;

  Workspace& ws() { return *ws_; }
  CliPlatform& platform() { return platform_; }
  void Apply(const ReadOptions& options);

 private:
  CliPlatform platform_;
  std::filesystem::path folder_;
  std::unique_ptr<Workspace> ws_;
};

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// What the platform showed from `from` on, as a JSON list of {"title", "text"}; with
// `boxesOnly` the message boxes alone, without the status texts.
void WriteMessages(JsonWriter& json, const CliPlatform& platform, std::size_t from, bool boxesOnly = false);

}  // namespace nvx::cli
