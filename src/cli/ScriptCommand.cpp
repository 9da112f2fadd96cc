/*
 * Runs a script from a file or standard input through a CommandEngine in a windowless session,
 * then optionally saves the drawing and prints a JSON summary. Host relays the script's queued
 * answers, file names and yes-answers to the session's CliPlatform. The main viewport gets a fixed
 * size and is fitted before the engine is built, so commands start from a framed view; saving is
 * done by running a save line through the same runner.
 */
#include "cli/ScriptCommand.h"

#include <fstream>
#include <iostream>

#include "cli/CliSession.h"
#include "cli/JsonWriter.h"
#include "display/DisplayHooks.h"
#include "display/SurfaceSet.h"
#include "display/ZoomCommands.h"
#include "interaction/CommandEngine.h"
#include "interaction/ScriptRunner.h"

namespace nvx::cli {

namespace {

constexpr int kDefaultWidth = 1200;
constexpr int kDefaultHeight = 900;

// The script's side of the platform: queued answers and file names. The viewport has a size but
// no pixels, so nothing needs resizing.
class Host : public ScriptHost {
 public:
  explicit Host(CliPlatform& platform) : platform_(platform) {}

  void QueueAnswer(Answer answer) override { platform_.QueueAnswer(answer); }
  void QueueFile(const std::string& path) override { platform_.QueueFile(path); }
  void AnswerYes(bool on) override { platform_.AnswerYes(on); }
  void ResizeViewport(int, int) override {}

 private:
  CliPlatform& platform_;
};

void PrintSummary(Workspace& ws) {
  int live = 0;
  // Counts live elements from the first drawing slot through the last slot inclusive, each one
  // whose code DecodeType maps to a non-negative type.
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot)
    if (DecodeType(ws.store[slot].code) >= 0) ++live;
  JsonWriter json;
  json.Raw("{").Key("elements").Integer(live);
  json.Raw(", ").Key("points").Integer(ws.counts.PointCount);
  json.Raw(", ").Key("lines").Integer(ws.counts.LineCount);
  json.Raw(", ").Key("arcs").Integer(ws.counts.ArcCount);
  json.Raw(", ").Key("file").String(ws.DrawingPath).Raw("}");
  std::cout << json.str() << '\n';
}

}  // namespace

int RunScript(const std::string& file, const std::string& out) {
  std::ifstream opened;
  if (file != "-") {
    opened.open(file, std::ios::binary);
    if (!opened) {
      std::cerr << "nvx-cli: cannot read '" << file << "'\n";
      return 1;
    }
  }
  // "-" reads standard input, in which case `opened` stays unopened.
  std::istream& in = file == "-" ? std::cin : opened;

  CliSession session;
  CliPlatform& platform = session.platform();
  platform.EchoStatus(true);
  Workspace& ws = session.ws();
  SurfaceSet surfaces;
  ws.views[0].width = kDefaultWidth;
  ws.views[0].height = kDefaultHeight;
  ConnectDisplay(ws, surfaces);
  FitViewport(ws, surfaces, 0);
  CommandEngine engine(ws, surfaces);
  Host host(platform);
  ScriptRunner runner(engine, host);

  if (const std::optional<ScriptFailure> failure = runner.Run(in)) {
    // Failures read as FILE:LINE: reason, with stdin as the name for standard input.
    std::cerr << (file == "-" ? std::string("stdin") : file) << ':' << failure->line << ": " << failure->reason << '\n';
    return 1;
  }
  if (!out.empty()) {
    // Saving is one more script line, so a save that fails is reported like any line and gives
    // status 1.
    if (const std::optional<std::string> problem = runner.RunLine("save " + out)) {
      std::cerr << "nvx-cli: " << *problem << '\n';
      return 1;
    }
  }
  PrintSummary(ws);
  return 0;
}

}  // namespace nvx::cli
