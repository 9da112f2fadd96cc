// nvx-cli backplot: replays a toolpath file and describes its moves as JSON, optionally as a PNG.
#pragma once

#include <string>

namespace nvx::cli {

class CliSession;
class JsonWriter;

struct BackplotOptions {
  std::string png;  // the image to write; empty for none
  int width = 1200;
  int height = 900;
};

// Prints one JSON object for FILE; exit status 0 when it was read to its end, 1 when it is
// missing or unreadable.
int RunBackplot(const std::string& file);

// As RunBackplot, then the toolpath drawn as the window shows it, fitted, into options.png.
// nvx-cli hands this to nvx-cli-render, which carries the image output.
int RunBackplotWithImage(const std::string& file, const BackplotOptions& options);

// The parts both programs share: the replay of FILE in `session` (true when read to its end)
// and the JSON summary of it, with the messages shown from `firstMessage` on.
bool ReplayToolpath(CliSession& session, const std::string& file);
void PrintBackplotSummary(CliSession& session, std::size_t firstMessage);
// True, with the reason on standard error, when FILE exists but is no toolpath file (a drawing
// or any other text, whose records would be invented moves).
bool RefusedAsNoToolpath(CliSession& session, const std::string& file);
// The summary's object alone, written into `json`.
void WriteBackplotSums(JsonWriter& json, CliSession& session, std::size_t firstMessage);

}  // namespace nvx::cli
