// nvx-cli plates run as a user runs it: a register filled, listed, changed and emptied, and
// bad values and bad files refused without losing a plate.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace nvx {
namespace {

// Status stays -1 when the command could not be started or did not exit normally.
struct PlatesRun {
  int status;
  std::string out;  // standard output, then standard error
};

// `arguments` reach the shell unquoted, so the quotes inside them (such as 'S275;7.85') are taken
// by the shell. The database path is single-quoted.
PlatesRun Plates(const std::filesystem::path& database, const std::string& arguments) {
  const std::string command =
      std::string("'") + NVX_CLI + "' plates --db '" + database.string() + "' " + arguments + " 2>&1";
  PlatesRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool Has(const std::string& out, const std::string& part) { return out.find(part) != std::string::npos; }

// The number that follows the first `"key": ` in `out`; NaN when there is none.
double NumberAfter(const std::string& out, const std::string& key) {
  // The marker includes the opening quote, so "weight" does not match inside "total_weight"; the
  // key itself must be quoted in `out`.
  const std::string marker = "\"" + key + "\": ";
  const std::size_t at = out.find(marker);
  if (at == std::string::npos) return std::nan("");
  // strtod reads the leading number after the marker and gives 0 when no number follows.
  return std::strtod(out.c_str() + at + marker.size(), nullptr);
}

class PlatesCliTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  // The file does not exist at first; the first add creates it and says so.
  std::filesystem::path db = folder / "PLATE.MDB";
};

TEST_F(PlatesCliTest, RegisterFilledListedChangedAndEmptied) {
  // The material text carries its specific gravity after the semicolon, which gives the 7.85
  // reported as "sg".
  PlatesRun run = Plates(db, "add --length 2000 --width 1000 --thickness 10 --material 'S275;7.85' --cast 'A1'");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, "created an empty plate database")) << run.out;
  // 2 x 1 x 0.01 x 7.85 = 0.157.
  EXPECT_TRUE(Has(run.out, R"("added": {"number": 1, "status": "Plate", "length": 2000, "width": 1000, )"
                           R"("thickness": 10, "material": "S275", "cast_number": "A1", "sg": 7.85, "corner": 0, )"
                           R"("corner_length": 0, "corner_width": 0, "weight": )"))
      << run.out;
  EXPECT_NEAR(NumberAfter(run.out, "weight"), 0.157, 1e-12);
  ASSERT_EQ(Plates(db, "add --length 1200 --width 500 --thickness 20 --material Alu --cast B2 --remnant").status, 0);
  ASSERT_EQ(Plates(db, "add --length 300 --width 300 --thickness 5 --sg 2.7 --cast C3").status, 0);
  // Removing plate 2 frees its number, and the next add takes it.
  ASSERT_EQ(Plates(db, "remove 2").status, 0);
  run = Plates(db, "add --length 800 --width 400 --thickness 8 --cast D4");
  EXPECT_TRUE(Has(run.out, R"("number": 2,)")) << "the free number 2 again: " << run.out;

  // Giving plate 1 a corner cut-out turns its status from "Plate" to "Remnant".
  run = Plates(db, "corner 1 --corner 3 --length 300 --width 200");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, R"("status": "Remnant")")) << run.out;
  EXPECT_TRUE(Has(run.out, R"("corner": 3, "corner_length": 300, "corner_width": 200)")) << run.out;
  // A cut-out of width 0 is no notch, yet the plate counts as a remnant.
  run = Plates(db, "corner 2 --corner 2 --length 100 --width 0");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, R"("status": "Remnant")")) << run.out;
  EXPECT_TRUE(Has(run.out, R"("corner": 0, "corner_length": 100, "corner_width": 0)")) << run.out;
  // The cast number holds a double quote, which the JSON output must escape as \".
  run = Plates(db, "modify 3 --cast 'x\"y' --plate");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, R"("length": 300, )")) << "the values not given are kept: " << run.out;
  EXPECT_TRUE(Has(run.out, R"("cast_number": "x\"y")")) << run.out;

  // 0.157 + 0.8 x 0.4 x 0.008 x 7.9 (0.020224) + 0.3 x 0.3 x 0.005 x 2.7 (0.001215) = 0.178439.
  run = Plates(db, "list --sort length --descending");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, R"("count": 3, )")) << run.out;
  EXPECT_NEAR(NumberAfter(run.out, "total_weight"), 0.178439, 1e-12);
  const std::size_t first = run.out.find(R"("number": 1,)"), second = run.out.find(R"("number": 2,)"),
                    third = run.out.find(R"("number": 3,)");
  EXPECT_TRUE(first < second && second < third) << "longest first: " << run.out;
}

TEST_F(PlatesCliTest, BadValuesAreRefusedAndChangeNothing) {
  ASSERT_EQ(Plates(db, "add --length 2000 --width 1000 --thickness 10 --cast KEEP").status, 0);
  struct Case {
    const char* arguments;
    int status;
    const char* message;
  };
  // Refused values end with status 1, malformed command lines with 2. A case with status 0 has an
  // empty message, which Has always finds. The value 1e999 overflows a double and is refused as
  // not a number.
  const Case cases[] = {
      {"add --length -5 --width 1 --thickness 1 --cast X", 1, "The length may not be negative."},
      {"add --length 1e7 --width 1 --thickness 1 --cast X", 1, "The length may be at most 1000000."},
      {"add --length 1e999 --width 1 --thickness 1 --cast X", 1, "--length must be a number"},
      {"add --length 10 --width 1 --thickness 0 --cast X", 1, "a plate needs a thickness and a cast number"},
      {"add --length 10 --width 1 --thickness 1 --cast ''", 1, "a plate needs a thickness and a cast number"},
      {"add --length 10 --width 1 --thickness 1 --cast 12345678901234567890123456789012345678901", 1,
       "The cast number may hold at most 40 characters; it has 41."},
      {"add --length 10 --width 1 --thickness 1 --cast X --sg 0", 1, "The specific gravity must lie above 0"},
      {"modify 1 --width abc", 1, "--width must be a number, not 'abc'"},
      {"modify 1 --sg 7.85", 0, ""},
      {"modify 1 --material '100%;;'", 0, ""},  // no SG in the entry: 7.85 stays, the text whole
      {"modify 9 --width 5", 1, "Plate 9 is not in the register."},
      {"corner 1 --corner 2 --length 2000 --width 10", 1, "Corner MUST be less than Plate!"},
      {"corner 1 --corner 5 --length 10 --width 10", 1, "--corner takes 0 to 4"},
      {"remove two", 2, "the plate number must be a whole number"},
      {"add --length 1", 2, "add needs --width"},
      {"frob", 2, "unknown action 'frob'"},
  };
  for (const Case& c : cases) {
    const PlatesRun run = Plates(db, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out;
    EXPECT_TRUE(Has(run.out, c.message)) << c.arguments << "\n" << run.out;
  }
  // Only the two status-0 modifies changed plate 1: its material became "100%;;" and its specific
  // gravity stayed 7.85. No refused add left a second plate.
  const std::string after = Plates(db, "list").out;
  EXPECT_TRUE(
      Has(after, R"("length": 2000, "width": 1000, "thickness": 10, "material": "100%;;", "cast_number": "KEEP")"))
      << after;
  EXPECT_TRUE(Has(after, R"("count": 1, )")) << after;
  // 2 x 1 x 0.01 x 7.85.
  EXPECT_NEAR(NumberAfter(after, "total_weight"), 0.157, 1e-12);
}

TEST_F(PlatesCliTest, GarbageDatabaseIsReportedAndLeftAsItIs) {
  const std::string garbage = "not a database at all\r\n" + std::string(2000, '#');
  // The garbage is written under the same name as `db`, so every run reads it.
  folder.Write("PLATE.MDB", garbage);
  for (const char* arguments : {"list", "add --length 1 --width 1 --thickness 1 --cast X", "remove 1"}) {
    const PlatesRun run = Plates(db, arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_TRUE(Has(run.out, "is not a plate database; it was left as it is.")) << run.out;
  }
  // The bytes are unchanged, so neither add nor remove rewrote the file after refusing it.
  EXPECT_EQ(test::ReadFileBytes(db), garbage);
}

}  // namespace
}  // namespace nvx
