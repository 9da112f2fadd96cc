/*
 * Replays a toolpath file without a window and prints what the replay counted as one JSON object:
 * moves, distances, feed time, extents, tools and messages. RunBackplot first turns away an
 * existing file that is not a toolpath. It then notes how many messages were already shown,
 * replays the file and writes the summary from that mark, so only the replay's own messages are
 * listed. The image and burn commands call ReplayToolpath and WriteBackplotSums in the same order,
 * keeping their own message mark.
 */
#include "cli/BackplotCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/JsonWriter.h"
#include "toolpath/BackplotRun.h"
#include "toolpath/ToolpathReader.h"

namespace nvx::cli {

namespace {

// The extents are single precision: written in the shortest form that reads back as that float,
// so 13.6 stays "13.6" and does not become 13.600000381.
std::string FloatText(float value) {
  // JSON has no infinity or NaN, so a non-finite extent is written as null rather than as text a
  // reader would reject.
  if (!std::isfinite(value)) return "null";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Empty extents, for example from a file with no moves, are written as null instead of an object
// of meaningless bounds.
void WriteExtents(JsonWriter& json, const ToolpathExtents& e) {
  if (e.Empty()) {
    json.Raw("null");
    return;
  }
  json.Raw("{").Key("xmin").Raw(FloatText(e.xmin)).Raw(", ").Key("ymin").Raw(FloatText(e.ymin));
  json.Raw(", ").Key("xmax").Raw(FloatText(e.xmax)).Raw(", ").Key("ymax").Raw(FloatText(e.ymax)).Raw("}");
}

}  // namespace

bool ReplayToolpath(CliSession& session, const std::string& file) {
  Workspace& ws = session.ws();
  // As the window draws after its first backplot: feed moves as wide as the kerf.
  ws.backplot.wideDrawing = true;
  return BackplotToolpath(ws, file, BackplotKind::AtOnce);
}

void WriteBackplotSums(JsonWriter& json, CliSession& session, std::size_t firstMessage) {
  const BackplotReading& r = session.ws().backplot.reading;
  // The total is the sum of the three kinds, so 4 rapid, 10 feed and 2 arc moves give "moves": 16.
  json.Raw("{").Key("moves").Integer(r.rapidMoves + r.feedMoves + r.arcMoves);
  json.Raw(", ").Key("rapid_moves").Integer(r.rapidMoves);
  json.Raw(", ").Key("feed_moves").Integer(r.feedMoves);
  json.Raw(", ").Key("arc_moves").Integer(r.arcMoves);
  json.Raw(", ").Key("rapid_distance").Number(r.rapidDistance);
  json.Raw(", ").Key("feed_distance").Number(r.feedDistance);
  json.Raw(", ").Key("feed_time").Number(r.feedTime);
  json.Raw(", ").Key("extents");
  WriteExtents(json, session.ws().backplot.extents);
  json.Raw(", ").Key("tools").Integer(r.toolCount);
  json.Raw(", ").Key("messages");
  WriteMessages(json, session.platform(), firstMessage);
  json.Raw("}");
}

void PrintBackplotSummary(CliSession& session, std::size_t firstMessage) {
  JsonWriter json;
  WriteBackplotSums(json, session, firstMessage);
  std::cout << json.str() << '\n';
}

bool RefusedAsNoToolpath(CliSession& session, const std::string& file) {
  // A missing file is not refused here: it falls through to the replay, which fails, and the
  // caller reports "cannot read" with exit status 1.
  if (!std::filesystem::exists(file) || StartsAsToolpath(session.ws(), file)) return false;
  ReportProblem("backplot", "'" + file + "' is no toolpath file: it does not begin with a tool record");
  return true;
}

int RunBackplot(const std::string& file) {
  CliSession session;
  if (RefusedAsNoToolpath(session, file)) return 1;
  // Messages shown before this mark, such as those from start-up, are left out of the summary.
  const std::size_t firstMessage = session.platform().shown().size();
  const bool read = ReplayToolpath(session, file);
  // The summary is printed even when the replay fails, so a caller always gets one JSON object,
  // with whatever was read before the failure.
  PrintBackplotSummary(session, firstMessage);
  if (!read) std::cerr << "nvx-cli: cannot read '" << file << "'\n";
  return read ? 0 : 1;
}

}  // namespace nvx::cli
