// nvx-cli post as a user runs it, and its G-code read by an independent interpreter: burnt
// corpus parts posted for every machine, run through LinuxCNC's rs274, whose moves must be the
// toolpath's moves.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandRun.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "support/TempFolder.h"
#include "toolpath/ToolpathArc.h"
#include "toolpath/ToolpathReader.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;

using test::CommandRun;
using test::Quoted;
using test::RunCli;

// ---- the toolpath's own moves, read with the toolpath reader --------------------------------

enum class Kind { Rapid, Feed, Arc };

struct Move {
  Kind kind;
  double x0, y0, x1, y1;  // start and end
  double cx = 0, cy = 0;  // arcs
  double sweep = 0;       // arcs: degrees turned, signed: anticlockwise positive
  double Length() const {
    if (kind != Kind::Arc) return std::hypot(x1 - x0, y1 - y0);
    return std::hypot(x1 - cx, y1 - cy) * std::abs(sweep) * std::numbers::pi / 180;
  }
};

std::vector<Move> ToolpathMoves(const std::string& file) {
  QuietPlatform platform;
  Workspace ws(platform);
  ws.messages.SetFirstDefaults();
  ToolpathReader reader(ws, file);
  std::vector<Move> moves;
  ToolpathRecord record;
  Point3 at;
  while (reader.Next(record)) {
    if (IsStraightMove(record.code)) {
      const Point3 to{record.Value(2), record.Value(3), 0};
      if (to.x != at.x || to.y != at.y)
        moves.push_back({record.code == 0 ? Kind::Rapid : Kind::Feed, at.x, at.y, to.x, to.y});
      at = to;
    } else if (const auto arc = InterpretArc(at, record)) {
      moves.push_back({Kind::Arc, at.x, at.y, arc->end.x, arc->end.y, arc->centre.x, arc->centre.y,
                       arc->clockwise ? -arc->sweep : arc->sweep});
      at = {arc->end.x, arc->end.y, 0};
    }
  }
  return moves;
}

// ---- the interpreter's moves, from its canonical calls --------------------------------------

// The numbers between the brackets of a canonical call such as "ARC_FEED(1.0, 2.0, ...)".
std::vector<double> Arguments(const std::string& line, std::size_t open) {
  std::vector<double> numbers;
  std::stringstream text(line.substr(open + 1, line.find(')', open) - open - 1));
  std::string item;
  while (std::getline(text, item, ',')) numbers.push_back(std::atof(item.c_str()));
  return numbers;
}

// Moves in the plane: a move of Z alone is left out, a full circle kept.
std::vector<Move> InterpreterMoves(const std::string& canon) {
  std::vector<Move> moves;
  std::istringstream lines(canon);
  std::string line;
  double x = 0, y = 0;
  while (std::getline(lines, line)) {
    for (const auto& [call, kind] : {std::pair{"STRAIGHT_TRAVERSE(", Kind::Rapid}, {"STRAIGHT_FEED(", Kind::Feed},
                                     {"ARC_FEED(", Kind::Arc}}) {
      const std::size_t at = line.find(call);
      if (at == std::string::npos) continue;
      const std::vector<double> a = Arguments(line, at + std::string(call).size() - 1);
      Move move{kind, x, y, a.at(0), a.at(1)};
      if (kind == Kind::Arc) {
        // End, centre, then the turn: 1 anticlockwise, -1 clockwise (a whole turn when the
        // end is the start).
        move.cx = a.at(2), move.cy = a.at(3);
        const double from = std::atan2(y - move.cy, x - move.cx) * 180 / std::numbers::pi;
        const double to = std::atan2(move.y1 - move.cy, move.x1 - move.cx) * 180 / std::numbers::pi;
        const bool clockwise = a.at(4) < 0;
        double sweep = std::fmod((clockwise ? from - to : to - from) + 720, 360);
        if (sweep < 1e-9) sweep = 360;
        move.sweep = clockwise ? -sweep : sweep;
      } else if (move.x1 == x && move.y1 == y) {
        continue;
      }
      moves.push_back(move);
      x = move.x1, y = move.y1;
    }
  }
  return moves;
}

// ---- the check ------------------------------------------------------------------------------

struct Machine {
  const char* name;
  double tolerance;  // half a unit of its last place, and the interpreter's four printed places
};

struct Comparison {
  std::string problem;  // empty when the moves agree
  double toolpathFeed = 0, interpreterFeed = 0;
};

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// Walks the toolpath's moves and consumes the interpreter's: every rapid must be one
// traverse, every line one feed, every arc one or more arcs (a half each for a circle by its
// radius) that turn as far, or a feed for an arc too small for a controller; each must end on
// the toolpath's end point, and arcs keep their centre.
Comparison Compare(const std::vector<Move>& expected, const std::vector<Move>& got, double tolerance) {
  Comparison c;
  std::size_t k = 0;
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Move& want = expected[n];
    c.toolpathFeed += want.kind == Kind::Rapid ? 0 : want.Length();
    const std::string where = "toolpath move " + std::to_string(n) + ": ";
    double turned = 0;
    do {
      if (k >= got.size()) {
        c.problem = where + "the interpreter has no move left";
        return c;
      }
      const Move& move = got[k++];
      c.interpreterFeed += move.kind == Kind::Rapid ? 0 : move.Length();
      const bool tinyArc = want.kind == Kind::Arc && std::hypot(want.x1 - want.cx, want.y1 - want.cy) < 0.01;
      if (move.kind != want.kind && !(tinyArc && move.kind == Kind::Feed)) {
        c.problem = where + "of another kind than interpreter move " + std::to_string(k - 1);
        return c;
      }
      if (move.kind == Kind::Arc) {
        if (!Near(move.cx, want.cx, 4 * tolerance) || !Near(move.cy, want.cy, 4 * tolerance)) {
          c.problem = where + "the arc's centre moved";
          return c;
        }
        turned += move.sweep;
      }
    } while (want.kind == Kind::Arc && got[k - 1].kind == Kind::Arc && std::abs(turned) < std::abs(want.sweep) - 0.1);
    const Move& last = got[k - 1];
    if (!Near(last.x1, want.x1, tolerance) || !Near(last.y1, want.y1, tolerance)) {
      c.problem = where + "ends elsewhere";
      return c;
    }
    if (last.kind == Kind::Arc && (turned > 0) != (want.sweep > 0)) {
      c.problem = where + "the arc turns the other way";
      return c;
    }
  }
  if (k != got.size()) c.problem = "the interpreter makes " + std::to_string(got.size() - k) + " moves more";
  return c;
}

struct PostCase {
  const char* part;
  Machine machine;
};

void PrintTo(const PostCase& c, std::ostream* out) { *out << c.part << " for " << c.machine.name; }

class PostInterpreterTest : public ::testing::TestWithParam<PostCase> {};

TEST_P(PostInterpreterTest, TheInterpreterMakesTheToolpathsMoves) {
  if (test::RunCommand("command -v rs274").status != 0) GTEST_SKIP() << "rs274 (Debian's linuxcnc-uspace) is not installed";
  const PostCase& c = GetParam();
  test::TempFolder folder;
  const fs::path toolpath = folder / "part.cnk";
  const fs::path program = folder / "part.ngc";
  const CommandRun burn = RunCli("burn '" + std::string(NVX_CORPUS_DIR) + "/dxf/" + c.part + ".dxf' -o " + Quoted(toolpath) +
                       " --kerf 2 --entry 3 --exit 3 --clearance 2 --feed 1500");
  // Some parts carry centre lines and other open strokes, which are listed and not cut.
  ASSERT_TRUE(burn.status == 0 || burn.status == 3) << burn.out;
  const CommandRun post = RunCli("post " + Quoted(toolpath) + " -o " + Quoted(program) + " --machine " + c.machine.name);
  ASSERT_EQ(post.status, 0) << post.out;
  EXPECT_NE(post.out.find(R"("warnings": [])"), std::string::npos) << post.out;

  // LinuxCNC reads an O word as the label of a subroutine, not as a program number: the
  // interpreter gets the program without that line.
  std::string gcode = test::ReadFileBytes(program);
  std::string readable;
  std::istringstream lines(gcode);
  for (std::string line; std::getline(lines, line);)
    if (!(line.size() > 1 && line[0] == 'O' && std::isdigit(static_cast<unsigned char>(line[1])))) readable += line + "\n";
  const fs::path input = folder.Write("read.ngc", readable);
  // The interpreter keeps a tool table in the home folder: the test's own folder stands in.
  const CommandRun canon = test::RunCommand("cd " + Quoted(folder.path()) + " && HOME=" + Quoted(folder.path()) + " rs274 -g " +
                          Quoted(input) + " " + Quoted(folder / "canon.txt"), true);
  EXPECT_EQ(canon.status, 0) << canon.out;
  // It says "executing" and nothing else unless something was wrong.
  std::string said = canon.out;
  std::erase_if(said, [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); });
  EXPECT_EQ(said, "executing") << canon.out;

  const std::vector<Move> expected = ToolpathMoves(toolpath.string());
  const std::vector<Move> got = InterpreterMoves(test::ReadFileBytes(folder / "canon.txt"));
  ASSERT_FALSE(expected.empty());
  const Comparison comparison = Compare(expected, got, c.machine.tolerance);
  EXPECT_EQ(comparison.problem, "");
  // Each move's ends are rounded by half a unit at most.
  EXPECT_NEAR(comparison.interpreterFeed, comparison.toolpathFeed, expected.size() * c.machine.tolerance);
}

// Every shipped machine writes 3 places: half a unit and the interpreter's printed rounding.
constexpr double kThreePlaces = 0.0005 + 0.00005 + 1e-9;
const Machine kMachines[] = {{"linuxcnc-plasma", kThreePlaces},
                             {"grbl-plasma", kThreePlaces},
                             {"oxyfuel", kThreePlaces},
                             {"iso-generic", kThreePlaces}};

std::vector<PostCase> Cases() {
  std::vector<PostCase> cases;
  // Lines, circles, bulges and a plate of 42 holes, from the corpus of real drawings.
  for (const char* part : {"os_polygon-concave-hole", "os_circle-advanced", "lc_blk1_bulge", "lc_pattern_hex"})
    for (const Machine& machine : kMachines) cases.push_back({part, machine});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Corpus, PostInterpreterTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = std::string(info.param.part) + "_" + info.param.machine.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The check above fails a program that goes astray: one feed moved by a hundredth.
TEST(PostInterpreterCheckTest, FindsAMoveThatGoesAstray) {
  const std::vector<Move> expected = {{Kind::Rapid, 0, 0, 10, 0}, {Kind::Feed, 10, 0, 20, 0}};
  std::vector<Move> got = expected;
  EXPECT_EQ(Compare(expected, got, kThreePlaces).problem, "");
  got[1].x1 = 20.01;
  EXPECT_EQ(Compare(expected, got, kThreePlaces).problem, "toolpath move 1: ends elsewhere");
  got[1].x1 = 20;
  got[1].kind = Kind::Rapid;
  EXPECT_EQ(Compare(expected, got, kThreePlaces).problem, "toolpath move 1: of another kind than interpreter move 1");
}

TEST(PostCliTest, PrintsTheSummaryAndListsTheMachines) {
  test::TempFolder folder;
  const fs::path toolpath = folder.Write("part.cnk",
                                         "0\r\n0 10 0 0 0\r\n1\r\n0 20 0 0 600\r\n81\r\nP 1 1\r\n1\r\n0 20 10 0 600\r\n");
  const CommandRun run = RunCli("post " + Quoted(toolpath) + " -o " + Quoted(folder / "part.ngc"));
  ASSERT_EQ(run.status, 0) << run.out;
  // The default machine; the record 81 concerns no burning machine and is named by its line.
  EXPECT_NE(run.out.find(R"({"machine": "linuxcnc-plasma", "lines": )"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("rapids": 1, "feeds": 2, "arcs": 0, "pierces": 1, "rapid_distance": 10, "feed_distance": 20, )"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("warnings": ["line 5: record 81 has no meaning for a burning machine; skipped"]})"),
            std::string::npos)
      << run.out;
  EXPECT_NE(test::ReadFileBytes(folder / "part.ngc").find("G1 X20.000 Y10.000\r\n"), std::string::npos);

  const CommandRun list = RunCli("post --list-machines");
  ASSERT_EQ(list.status, 0);
  for (const char* machine : {"grbl-plasma", "iso-generic", "linuxcnc-plasma", "oxyfuel"})
    EXPECT_NE(list.out.find(std::string(R"({"name": ")") + machine + "\""), std::string::npos) << list.out;
}

TEST(PostCliTest, FailuresSayWhyAndEndNonZero) {
  test::TempFolder folder;
  const fs::path toolpath = folder.Write("part.cnk", "0\r\n0 10 0 0 0\r\n");
  const CommandRun missing = RunCli("post " + Quoted(folder / "none.cnk") + " -o " + Quoted(folder / "x.ngc"), true);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("none.cnk: cannot be read"), std::string::npos) << missing.out;
  const CommandRun machine = RunCli("post " + Quoted(toolpath) + " -o " + Quoted(folder / "x.ngc") + " --machine mill", true);
  EXPECT_EQ(machine.status, 1);
  EXPECT_NE(machine.out.find("no machine 'mill'"), std::string::npos) << machine.out;
  EXPECT_EQ(RunCli("post " + Quoted(toolpath)).status, 2);
  EXPECT_EQ(RunCli("post " + Quoted(toolpath) + " -o x.ngc --fast").status, 2);
  EXPECT_FALSE(fs::exists(folder / "x.ngc"));
}

}  // namespace
}  // namespace nvx
