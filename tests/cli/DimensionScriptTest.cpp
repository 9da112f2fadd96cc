// nvx-cli script dimensioning a plate: each kind of dimension made by its menu item and picks,
// its values read back from the saved geometry file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace nvx {
namespace {

// Runs nvx-cli's script command on `script`, saving to `out`, with standard error joined to
// standard output by the shell's 2>&1. The text is appended to `output`, so earlier contents stay.
// The result is the exit status, or -1 when popen fails or the process did not exit normally.
int RunScript(const std::filesystem::path& script, const std::filesystem::path& out, std::string& output) {
  const std::string command =
      std::string("'") + NVX_CLI + "' script '" + script.string() + "' -o '" + out.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The ten numbers of each DIM line of a geometry file: P1 .. P6, colour, layer, 1, type.
std::vector<std::vector<double>> DimLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::vector<double>> dims;
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 only matches "DIM" at the very start of the line, so other lines are
    // skipped however they begin.
    if (line.rfind("DIM", 0) != 0) continue;
    // The numbers start at the ninth character. std::stod throws on an item that is not a number,
    // which fails the test instead of storing a wrong value.
    std::istringstream values(line.substr(8));
    std::vector<double> numbers;
    for (std::string item; std::getline(values, item, ',');) numbers.push_back(std::stod(item));
    dims.push_back(numbers);
  }
  return dims;
}

// A 100 x 50 plate from the origin with a hole of radius 10 at (30, 25).
constexpr char kScript[] = R"(viewport 1200 900
menu Lines>Rectangle>by Values
option Lower Left
values 0 0 100 50 0
key Esc
menu Circles>Values
values 30 25 10 0 360
key Esc
fit
# The width along the bottom; a label beyond both ends is refused and asked again.
menu Dimension>Points
click 0 0
click 100 0
click 140 -15
click 40 -15
key Esc
# The right side's length, and the hole's radius.
menu Dimension>Element
click 100 25
click 120 25
menu Dimension>Element
click 40 25
click 50 40
# The corner at (100, 0) between the bottom (picked towards 180 degrees) and the right side
# (towards 90): the sweep 180 .. 450 is more than half a turn, so the radius is negative and the
# dimension shows the quarter inside the plate.
menu Dimension>Angle
click 50 0
click 100 25
click 90 10
key Esc
)";

TEST(DimensionScriptTest, EveryKindIsStoredWithTheValuesItsPicksGive) {
  test::TempFolder folder;
  const std::filesystem::path script = folder.Write("dimensions.script", kScript);
  const std::filesystem::path saved = folder / "dimensioned.nvx";
  std::string output;
  // The script must end with status 0; on failure the merged output is printed to show why.
  ASSERT_EQ(RunScript(script, saved, output), 0) << output;
  // The first label click at (140, -15) lies beyond both ends of the width, so this message must
  // appear before the click at (40, -15) is taken.
  EXPECT_NE(output.find("Please re-try, position not valid!"), std::string::npos) << output;

  const std::vector<std::vector<double>> dims = DimLines(saved);
  struct Expected {
    const char* name;
    std::array<double, 6> P;
    double colour, type;
  };
  // The rows are compared by index, so they follow the order in which the script makes the
  // dimensions. The width label's x becomes 50, the middle of 0 .. 100, with its y of -15 kept.
  // The right side's direction is pi/2, straight up, and its length is 50. The corner's radius
  // magnitude is the distance from (100, 0) to the label (90, 10): hypot(10, 10) = sqrt(200),
  // about 14.142.
  const Expected expected[] = {
      {"width: label moved to the middle", {0, 0, 100, 0, 50, -15}, 0, 5},
      {"right side: start, direction, length", {100, 0, 3.14159265358979 / 2, 50, 120, 25}, 1000, 6},
      {"hole: centre, 0, radius", {30, 25, 0, 10, 50, 40}, 1000, 5},
      {"corner: vertex, angles, radius", {100, 0, 180, 450, -std::sqrt(200.0), 98765.56789}, 0, 6},
  };
  // The refused label adds no DIM line, so exactly four are expected.
  ASSERT_EQ(dims.size(), std::size(expected));
  for (std::size_t i = 0; i < dims.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    ASSERT_EQ(dims[i].size(), 10u);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(dims[i][k], expected[i].P[k], 1e-9) << "P" << k + 1;
    // Index 6 is the colour and index 9 the type; the layer and the constant 1 are not checked.
    EXPECT_EQ(dims[i][6], expected[i].colour);
    EXPECT_EQ(dims[i][9], expected[i].type);
  }
}

}  // namespace
}  // namespace nvx
