// A plate with more holes than 16-bit numbers count, burnt from the command line: every hole is
// a chain of its own and is cut; a chain limit asked for below that stops short and says so.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli/CommandRun.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using test::CommandRun;
using test::Quoted;
using test::RunCli;

constexpr int kSide = 182;  // holes across and up: 33,124 and the plate, 33,125 chains

// A square plate of four lines holding kSide x kSide round holes of radius 2, 10 apart.
void WriteHoledPlate(const std::filesystem::path& file) {
  std::ofstream out(file);
  out << "0\nSECTION\n2\nENTITIES\n";
  const double size = kSide * 10;
  const double corners[5][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}};
  for (int k = 0; k < 4; ++k)
    out << "0\nLINE\n8\n0\n10\n" << corners[k][0] << "\n20\n" << corners[k][1] << "\n11\n" << corners[k + 1][0] << "\n21\n"
        << corners[k + 1][1] << "\n";
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) out << "0\nCIRCLE\n8\n0\n10\n" << 5 + 10 * i << "\n20\n" << 5 + 10 * j << "\n40\n2\n";
  out << "0\nENDSEC\n0\nEOF\n";
}

TEST(ManyChainsCliTest, ThirtyThreeThousandHolesAreEachCutAndALowerLimitIsSaid) {
  test::TempFolder folder;
  const std::filesystem::path drawing = folder / "holes.dxf";
  WriteHoledPlate(drawing);
  const std::string chains = std::to_string(kSide * kSide + 1);

  const CommandRun all = RunCli("burn " + Quoted(drawing) + " -o " + Quoted(folder / "all.cnk") + " --kerf 1");
  EXPECT_EQ(all.status, 0) << all.out.substr(0, 2000);
  EXPECT_NE(all.out.find("\"chains_cut\": " + chains + ","), std::string::npos) << all.out.substr(0, 2000);
  EXPECT_NE(all.out.find("\"accepted\": true"), std::string::npos);

  const CommandRun limited =
      RunCli("burn " + Quoted(drawing) + " -o " + Quoted(folder / "some.cnk") + " --kerf 1 --max-chains 1000");
  EXPECT_EQ(limited.status, 3) << limited.out.substr(0, 2000);
  EXPECT_NE(limited.out.find("\"accepted\": false"), std::string::npos);
  EXPECT_NE(limited.out.find("\"kind\": \"chain_limit\""), std::string::npos) << limited.out.substr(0, 2000);
}

}  // namespace
}  // namespace nvx
