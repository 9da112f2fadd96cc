// What the layout tests share: a workspace in a folder of its own, toolpath texts built from
// records, the records of a file read back, and a host that records what a run asks and draws.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MessageTable.h"
#include "core/Workspace.h"
#include "layout/LayoutHost.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx::test {

// A record as text: its code line and its value line.
struct TextRecord {
  std::string code;
  std::string values;
  bool operator==(const TextRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TextRecord& r) {
  return out << "{" << r.code << " | " << r.values << "}";
}

// Records as a toolpath file holds them, each line ended by CR LF.
inline std::string ToolpathText(const std::vector<TextRecord>& records) {
  std::string text;
  for (const TextRecord& r : records) text += r.code + "\r\n" + r.values + "\r\n";
  return text;
}

// The records of a file, lines paired in order; every line must end in CR LF.
inline std::vector<TextRecord> RecordsOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a line without CR LF at the end";
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  std::vector<TextRecord> records;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) records.push_back({lines[i], lines[i + 1]});
  if (lines.size() % 2 != 0) ADD_FAILURE() << "an odd number of lines";
  return records;
}

// The tool record of the fixtures: program 7, nozzle 1, output kind 5, feedrate 100.
inline const TextRecord kToolRecord{"10", "7 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100"};

// A part spanning 100 x 50 from (0, 0): a rapid to its corner and four cuts around it, with
// the kerf, lead-in centre and compensation records burning writes around them.
inline std::vector<TextRecord> RectanglePart() {
  return {kToolRecord,          {"11", "0 2 0 1 5"},     {"31", "0 -5 0 0 0"},  {"0", "0 0 0 0 0"},
          {"13", "Start_C"},    {"1", "0 100 0 0 100"},  {"1", "0 100 50 0 100"}, {"1", "0 0 50 0 100"},
          {"1", "0 0 0 0 100"}, {"13", "End_C"},         {"4", "Comp.Off"}};
}

// Records a run's questions and drawing; answers the counts as told.
class RecordingHost : public LayoutHost {
 public:
  struct Drawn {
    std::string kind;  // "clear", "fit", "rapid", "line", "arc", "axes"
    std::vector<double> values;
    int colour = -1;
  };

  // The texts typed into the count fields before OK; nothing for Cancel.
  std::optional<std::pair<std::string, std::string>> typed;
  bool keepProposed = true;  // OK on the proposed counts
  std::vector<std::pair<int, int>> proposed;
  std::vector<Drawn> drawn;
  std::vector<long long> readOuts;
  ViewExtents extents;
  std::function<void()> onLine;  // after each line drawn, as a window's events would run

  std::optional<std::pair<std::string, std::string>> ConfirmCounts(int nx, int ny) override {
    proposed.emplace_back(nx, ny);
    if (keepProposed) return std::make_pair(nx == 0 ? std::string() : std::to_string(nx),
                                            ny == 0 ? std::string() : std::to_string(ny));
    return typed;
  }
  void ShowRecordsRead(long long count) override { readOuts.push_back(count); }
  void PreviewClear() override { drawn.push_back({"clear", {}, -1}); }
  void PreviewFit(double x1, double x2, double y1, double y2) override { drawn.push_back({"fit", {x1, x2, y1, y2}}); }
  void PreviewRapid(double x, double y, double z, int colour) override {
    Grow(x, y);
    drawn.push_back({"rapid", {x, y, z}, colour});
  }
  void PreviewLine(double x1, double y1, double x2, double y2, double z1, double z2, int colour) override {
    Grow(x1, y1);
    Grow(x2, y2);
    drawn.push_back({"line", {x1, y1, x2, y2, z1, z2}, colour});
    if (onLine) onLine();
  }
  void PreviewArc(double cx, double cy, double z, double from, double to, double radius, int colour) override {
    drawn.push_back({"arc", {cx, cy, z, from, to, radius}, colour});
  }
  void PreviewAxes() override { drawn.push_back({"axes", {}, -1}); }
  void ResetPreviewExtents() override { extents = ViewExtents{}; }
  ViewExtents PreviewExtents() const override { return extents; }

  std::vector<Drawn> Of(const std::string& kind) const {
    std::vector<Drawn> found;
    for (const Drawn& d : drawn)
      if (d.kind == kind) found.push_back(d);
    return found;
  }

 private:
  void Grow(double x, double y) {
    extents.xmin = std::min(extents.xmin, x);
    extents.xmax = std::max(extents.xmax, x);
    extents.ymin = std::min(extents.ymin, y);
    extents.ymax = std::max(extents.ymax, y);
  }
};

// Both tables of texts with their built-in defaults.
inline void LoadEveryText(Workspace& ws) {
  ws.messages.SetFirstDefaults();
  for (int n = MessageTable::kSecondTableBase; n < MessageTable::kSecondTableBase + MessageTable::kSecondTableSize; ++n)
    ws.messages.Set(n, MessageTable::BuiltinDefault(n));
}

// A workspace with every built-in text, its temporary folder and program folder in a folder
// of the test's own, and a per-user store there too.
class LayoutTestBase : public ::testing::Test {
 protected:
  LayoutTestBase() {
    LoadEveryText(ws);
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    ws.paths.programFolder = folder.path();
    ws.userStore.Load(folder / "user.ini");
  }

  std::string Write(const std::string& name, const std::vector<TextRecord>& records) {
    return folder.Write(name, ToolpathText(records)).string();
  }
  std::vector<TextRecord> Read(const std::string& path) const { return RecordsOf(ReadFileBytes(path)); }

  TempFolder folder;
  ScriptedPlatform platform;
  Workspace ws{platform};
};

}  // namespace nvx::test
