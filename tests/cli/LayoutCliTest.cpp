// nvx-cli layout run as a user runs it: the counts proposed or given, the JSON summary with
// the backplot of the result, the options that move the cells, and bad command lines.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "cli/CommandRun.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using test::CommandRun;
using test::Quoted;
using test::RunCli;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A 100 x 50 rectangle from (0, 0), program number 7: one rapid and four cuts.
constexpr char kPart[] =
    "10\r\n7 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100\r\n11\r\n0 2 0 1 5\r\n0\r\n0 0 0 0 0\r\n13\r\nStart_C\r\n"
    "1\r\n0 100 0 0 100\r\n1\r\n0 100 50 0 100\r\n1\r\n0 0 50 0 100\r\n1\r\n0 0 0 0 100\r\n13\r\nEnd_C\r\n"
    "4\r\nComp.Off\r\n";

class LayoutCliTest : public ::testing::Test {
 protected:
  LayoutCliTest() { part = folder.Write("part.cnk", kPart); }

  test::TempFolder folder;
  std::filesystem::path part;
  std::filesystem::path out = folder / "sheet.cnk";
};

TEST_F(LayoutCliTest, GivenCellsAreWrittenAndBackplotted) {
  const CommandRun run = RunCli("layout " + Quoted(part) + " -o " + Quoted(out) + " --plate 2000,1000 --cells 3,2");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, R"({"cells_x": 3, "cells_y": 2, "copies": 6, "toolpath": ")" + out.string() + R"(")"))
      << run.out;
  // Six copies of one rapid and four cuts.
  EXPECT_TRUE(Has(run.out, R"("backplot": {"moves": 30, "rapid_moves": 6, "feed_moves": 24, "arc_moves": 0)"))
      << run.out;
  EXPECT_TRUE(Has(test::ReadFileBytes(out), "62\r\n3 2\r\n"));
}

TEST_F(LayoutCliTest, ThePlateProposesTheCounts) {
  // Cells of 120 x 70: 16 across 2000, 14 up 1000.
  const CommandRun run = RunCli("layout " + Quoted(part) + " -o " + Quoted(out) + " --plate 2000,1000");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, R"({"cells_x": 16, "cells_y": 14, "copies": 224,)")) << run.out;
}

// No scrap and the first cell at (60, 10): cells of 100 x 50, two fit in the 200 left across,
// one in the 60 left up; the first rapid goes to the first cell's corner.
TEST_F(LayoutCliTest, ScrapOffsetAndProgramNumberAreTaken) {
  const CommandRun run = RunCli("layout " + Quoted(part) + " -o " + Quoted(out) +
                            " --plate 260,70 --scrap 0,0 --offset 60,10 --program 42");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, R"({"cells_x": 2, "cells_y": 1, "copies": 2,)")) << run.out;
  const std::string written = test::ReadFileBytes(out);
  EXPECT_EQ(written.rfind("10\r\n42 1 0 1 ", 0), 0u) << written;
  EXPECT_TRUE(Has(written, "0\r\n0 60 10 0 0\r\n")) << written;
  EXPECT_TRUE(Has(written, "61\r\n1 160 10 0 2 1 100 0\r\n")) << written;
}

TEST_F(LayoutCliTest, FailuresEndWithANonZeroStatus) {
  const std::string files = Quoted(part) + " -o " + Quoted(out);
  EXPECT_EQ(RunCli("layout " + files).status, 2);  // no plate
  EXPECT_EQ(RunCli("layout " + files + " --plate 2000").status, 2);
  EXPECT_EQ(RunCli("layout " + files + " --plate 2000,1000 --cells 0,2").status, 2);
  EXPECT_EQ(RunCli("layout " + files + " --plate 2000,1000 --frobnicate").status, 2);
  EXPECT_EQ(RunCli("layout " + Quoted(part) + " --plate 2000,1000").status, 2);  // no -o
  const CommandRun missing = RunCli("layout " + Quoted(folder / "missing.cnk") + " -o " + Quoted(out) + " --plate 2000,1000");
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(Has(missing.out, R"("copies": 0)")) << missing.out;
  EXPECT_TRUE(Has(missing.out, R"("backplot": null})")) << missing.out;
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(LayoutCliTest, ValuesNoPlateCanTakeAreRefusedAndNothingIsWritten) {
  // Cells of 120 x 70: a plate of 2000 x 1000 holds 16 x 14 of them, one of 100 x 1000 none.
  const std::string files = Quoted(part) + " -o " + Quoted(out);
  const struct {
    const char* options;
    const char* says;
  } cases[] = {
      {"--plate -2000,1000", "--plate takes a width and a length above 0"},
      {"--plate 2000,0", "--plate takes a width and a length above 0"},
      {"--plate 2000,1000 --scrap -1,10", "--scrap takes allowances of 0 or more"},
      {"--plate 2000,1000 --cells 17,2", "--cells 17,2: the plate holds 16,14 cells"},
      {"--plate 100,1000", "the part with its scrap allowances does not fit on the plate"},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunCli("layout " + files + " " + c.options, true);
    EXPECT_EQ(run.status, 2) << c.options << "\n" << run.out;
    EXPECT_TRUE(Has(run.out, std::string("nvx-cli layout: ") + c.says)) << c.options << "\n" << run.out;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.options;
  }
}

}  // namespace
}  // namespace nvx
