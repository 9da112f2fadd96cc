// nvx-cli print: a corpus drawing printed onto a PDF page and rendered back to pixels, and the
// failures that must leave no file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/CommandRun.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using test::CommandRun;
using test::Quoted;
using test::RunCli;

// A small part drawing: a wheel with slots, a few dozen lines and arcs.
const std::filesystem::path kDrawing = std::filesystem::path(NVX_CORPUS_DIR) / "dxf" / "lc_kin45_geneva.dxf";

// The number after `"key": ` in the tool's JSON output; NaN when missing.
double JsonNumber(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return std::nan("");
  return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

// A binary grey map as pdftoppm -gray writes it: "P5", width, height, 255, then the bytes.
struct GreyPage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};

GreyPage ReadGreyMap(const std::filesystem::path& path) {
  GreyPage page;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> page.width >> page.height >> maximum;
  in.get();  // the one blank before the bytes
  if (magic != "P5" || maximum != 255 || page.width <= 0 || page.height <= 0) return {};
  page.pixels.resize(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
  in.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
  if (!in) return {};
  return page;
}

bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

TEST(PrintCliTest, CorpusDrawingFillsTheWidthOfAPortraitPdfPage) {
  test::TempFolder folder;
  const std::filesystem::path pdf = folder / "geneva.pdf";
  const CommandRun run = RunCli("print " + Quoted(kDrawing) + " -o " + Quoted(pdf) + " --blocks");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(R"("printer": "Print to PDF file")"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("orientation": "portrait")"), std::string::npos) << run.out;
  // The 1200-pixel viewport across the page, 3 % smaller for the file-name header.
  const double width = JsonNumber(run.out, "pageWidth");
  const double height = JsonNumber(run.out, "pageHeight");
  EXPECT_GT(height, width);
  EXPECT_NEAR(JsonNumber(run.out, "ratio"), width / 1200 * 0.97, 1e-9);
  std::ifstream file(pdf, std::ios::binary);
  std::string magic(5, '\0');
  file.read(magic.data(), 5);
  EXPECT_EQ(magic, "%PDF-");

  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the page is not rendered";
  const std::filesystem::path grey = folder / "page";
  ASSERT_EQ(std::system(("pdftoppm -gray -r 60 -singlefile " + Quoted(pdf) + " " + Quoted(grey)).c_str()), 0);
  const GreyPage page = ReadGreyMap(folder / "page.pgm");
  ASSERT_GT(page.width, 0);
  EXPECT_LT(page.width, page.height);
  // Not a blank page: ink in a fair share of the pixels, spread across most of the page's width
  // (the drawing is fitted into the width of the picture, less a small margin).
  int ink = 0, left = page.width, right = -1;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)] >= 250) continue;
      ++ink;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(ink, page.width * page.height / 500) << ink << " pixels of ink";
  EXPECT_GT(right - left, page.width / 2) << "ink from " << left << " to " << right;
}

TEST(PrintCliTest, LandscapeIsWiderThanHigh) {
  test::TempFolder folder;
  const CommandRun run =
      RunCli("print " + Quoted(kDrawing) + " -o " + Quoted(folder / "wide.pdf") + " --landscape --blocks");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(R"("orientation": "landscape")"), std::string::npos) << run.out;
  EXPECT_GT(JsonNumber(run.out, "pageWidth"), JsonNumber(run.out, "pageHeight"));
}

TEST(PrintCliTest, FailuresSayWhyAndLeaveNoFile) {
  test::TempFolder folder;
  const std::filesystem::path missing = folder / "missing.dxf";
  const std::filesystem::path out = folder / "out.pdf";
  CommandRun run = RunCli("print " + Quoted(missing) + " -o " + Quoted(out), true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("cannot read"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(out));

  const std::filesystem::path unwritable = folder / "no-such-folder" / "out.pdf";
  run = RunCli("print " + Quoted(kDrawing) + " -o " + Quoted(unwritable), true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Print to PDF file - Error"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Cannot write the file"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));

  EXPECT_EQ(RunCli("print " + Quoted(kDrawing)).status, 2);  // no -o
}

}  // namespace
}  // namespace nvx
