// Machining text: the glyph names, the pen, the messages for missing and damaged glyphs, and
// the fonts the program ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/FontText.h"
#include "files/GeometryFileReader.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;

std::string LineRecord(double x1, double y1, double x2, double y2) {
  return "LINE     " + std::to_string(x1) + ", " + std::to_string(y1) + ", 0, " + std::to_string(x2) + ", " +
         std::to_string(y2) + ", 0, 0 , 0 , 1 , 0\r\n";
}

// The largest x of a glyph made of one horizontal stroke from 0 to `width`.
std::string Stroke(double width) { return LineRecord(0, 0, width, 0); }

class FontTextTest : public ::testing::Test {
 protected:
  // Message texts are loaded so that error boxes can be checked. The program folder is the
  // temporary folder, so "FONT:Tiny" resolves to its Tiny sub-folder, and a missing folder is
  // reported as folder/Nowhere.
  FontTextTest() {
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = folder.path();
    // Layer 3 and colour 5 are what the group test expects the written lines to take.
    ws.layers.CurrentLayer = 3;
    ws.layers.CurrentColour = 5;
  }

  // A glyph file of the fixture font "Tiny".
  void Glyph(const std::string& name, const std::string& records) const { folder.Write("Tiny/" + name + ".nvx", records); }

  // Puts the pen at (x, y) through the current element's P[1] and P[2] and gives it tag -7, which
  // every written element must carry. Height scales the unit glyph, and spacing is added after
  // each character.
  FontTextResult Write(const std::string& path, double x = 0, double y = 0, double height = 10, double spacing = 2) {
    ws.CurrentElement.P[1] = x;
    ws.CurrentElement.P[2] = y;
    ws.CurrentElement.tag = -7;
    return WriteFontText(ws, path, height, spacing);
  }

  // Glyph elements are appended after the scratch slots, so on an empty workspace the first
  // character lands in slot 11.
  const ElementRecord& Slot(int slot) const { return ws.store[slot]; }

  // Declared before ws, which binds to it, so the platform is constructed first and destroyed
  // last.
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  test::TempFolder folder;
};

TEST_F(FontTextTest, PenMovesBySpacingAndLastWidthAndBlankReusesIt) {
  Glyph("A", Stroke(0.6));
  Glyph("B", Stroke(0.4));
  // A full circle reaches centre + radius; an arc only its end points: this half circle from
  // 90 to 270 degrees ends at x = 0.5 on both sides, so its width is 0.5, not 1.
  Glyph("O", "CIRCLE   0.5, 0.5, 0, 0.5, 0, 0, 0, 0 , 0\r\n");
  Glyph("C", "ARC      0.5, 0.5, 0, 0.5, 90, 270, 1 , 0 , 0 , 1 , 0\r\n");
  // Height 10, spacing 2, from (100, 50): A at 100 (6 wide), B at 108 (4 wide), the blank
  // moves 2 + 4 to 120, O at 120 (10 wide), C at 132 (5 wide); the pen ends at 139.
  const FontTextResult result = Write("FONT:Tiny\\AB OC", 100, 50);
  // The blank makes no entry of its own: five characters give four results, each of one element,
  // in consecutive slots 11 to 14.
  ASSERT_TRUE(result.written);
  ASSERT_EQ(result.characters.size(), 4u);
  const double pens[] = {100, 108, 120, 132};
  const double widths[] = {6, 4, 10, 5};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(result.characters[i].penX, pens[i]) << i;
    EXPECT_DOUBLE_EQ(result.characters[i].width, widths[i]) << i;
    EXPECT_DOUBLE_EQ(result.characters[i].baselineY, 50) << i;
    EXPECT_EQ(result.characters[i].firstSlot, 11 + static_cast<int>(i)) << i;
    EXPECT_EQ(result.characters[i].lastSlot, 11 + static_cast<int>(i)) << i;
  }
  // 132 + 5 for C + 2 spacing = 139.
  EXPECT_DOUBLE_EQ(result.penX, 139);
  // A's stroke scaled by the height and moved to the pen.
  EXPECT_DOUBLE_EQ(Slot(11).P[1], 100);
  // P[1] and P[4] are the x of the two ends: 100 + 0.6 × 10 = 106.
  EXPECT_DOUBLE_EQ(Slot(11).P[4], 106);
  EXPECT_DOUBLE_EQ(Slot(11).P[2], 50);
  // The circle: centre (125, 55), radius 5.
  EXPECT_DOUBLE_EQ(Slot(13).P[1], 125);
  EXPECT_DOUBLE_EQ(Slot(13).P[2], 55);
  EXPECT_DOUBLE_EQ(Slot(13).P[4], 5);
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(FontTextTest, ElementsJoinTheCallersGroupOnTheCurrentLayer) {
  // A has two lines and P one point, so they fill slots 11 to 13; the point record itself carries
  // colour 9 and layer 6.
  Glyph("A", Stroke(0.6) + LineRecord(0.3, 0, 0.3, 1));
  Glyph("P", "POINT    0.1, 0.2, 0, 9 , 6 , 1 , 0\r\n");
  Write("FONT:Tiny\\AP");
  ASSERT_EQ(ws.store.ElementCount, 13);
  for (int slot = 11; slot <= 13; ++slot) {
    // Tag -7 comes from the pen, and colour 5 from the current colour, replacing the point's own
    // colour 9.
    EXPECT_EQ(Slot(slot).tag, -7) << slot;
    EXPECT_EQ(Slot(slot).colour, 5) << slot;
  }
  // The lines take current layer 3.
  EXPECT_EQ(DecodeLayer(Slot(11).code), 3);
  EXPECT_EQ(DecodeLayer(Slot(13).code), 6);  // a point keeps the file's layer
  // The counts and the group-to-chain menu are updated as for any drawn group.
  EXPECT_EQ(ws.counts.LineCount, 2);
  EXPECT_EQ(ws.counts.PointCount, 1);
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());
}

// One glyph look-up: the test name, the character written and the glyph file it must be read from.
struct NameCase {
  const char* name;
  char character;
  const char* file;  // the glyph file that must be read
};

class GlyphNameTest : public FontTextTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(GlyphNameTest, CharacterReadsItsGlyphFile) {
  const NameCase& c = GetParam();
  // Every glyph of the folder has a width of its own, so the width read tells the file.
  const std::vector<std::string> files = {"comma", "semicoln", "question", "squotes", "colon", "period", "quote",
                                          "and",   "excl",     "plus",     "minus",   "times", "divide", "equal",
                                          "La",    "B",        "Z",        "#"};
  // Glyph i is one stroke of width 0.1 × (i + 1), so at height 1 and spacing 0 the width read
  // names the file. For example, "La" is the 15th file and has width 1.5.
  for (std::size_t i = 0; i < files.size(); ++i) Glyph(files[i], Stroke(0.1 * static_cast<double>(i + 1)));
  const std::string text(1, c.character);
  // "tiny" in lower case must still find the Tiny folder.
  const FontTextResult result = Write("FONT:tiny\\" + text, 0, 0, 1, 0);
  ASSERT_EQ(result.characters.size(), 1u);
  const auto expected = std::find(files.begin(), files.end(), std::string(c.file));
  ASSERT_NE(expected, files.end());
  // NEAR rather than DOUBLE_EQ, because 0.1 × k and the stroke parsed from six decimals need not
  // be bit-equal.
  EXPECT_NEAR(result.characters[0].width, 0.1 * static_cast<double>(expected - files.begin() + 1), 1e-9);
  EXPECT_TRUE(platform.Messages().empty());
}

// A double quote reads squotes and a single quote reads quote; '/' reads divide, '*' times, '&'
// and, '=' equal. '#' keeps its own name. A lower-case letter uses L plus the capital when that
// file exists, and otherwise the capital's file.
INSTANTIATE_TEST_SUITE_P(
    Names, GlyphNameTest,
    ::testing::Values(NameCase{"comma", ',', "comma"}, NameCase{"double_quote", '"', "squotes"},
                      NameCase{"single_quote", '\'', "quote"}, NameCase{"slash", '/', "divide"},
                      NameCase{"star", '*', "times"}, NameCase{"ampersand", '&', "and"},
                      NameCase{"equals", '=', "equal"}, NameCase{"hash_is_its_own_name", '#', "#"},
                      NameCase{"lower_case_with_own_glyph", 'a', "La"},
                      NameCase{"lower_case_falls_back_to_capital", 'b', "B"}, NameCase{"capital", 'Z', "Z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontTextTest, MissingFolderSaysPathNotFound) {
  Glyph("A", Stroke(0.6));
  // Nothing is written and the store keeps only its scratch slots. The status line and one error
  // box both report the path of the folder that was not found.
  const FontTextResult result = Write("FONT:Nowhere\\A");
  EXPECT_FALSE(result.written);
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  EXPECT_EQ(platform.LastStatus(), "Path Not found");
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Error");
  EXPECT_EQ(platform.Messages()[0].icon, Icon::Error);
  EXPECT_EQ(platform.Messages()[0].text, "Path Not found! [" + folder.path().string() + "/Nowhere]");
}

TEST_F(FontTextTest, MissingGlyphIsReportedOnceAndKeepsThePenMoving) {
  Glyph("A", Stroke(0.6));
  // A at 0, Q (missing: 6 + 2 reused) at 8, again at 16, A at 24.
  const FontTextResult result = Write("FONT:Tiny\\AQQA");
  ASSERT_EQ(result.characters.size(), 4u);
  EXPECT_DOUBLE_EQ(result.characters[3].penX, 24);
  // An empty slot range, with first above last.
  EXPECT_GT(result.characters[1].firstSlot, result.characters[1].lastSlot);  // Q drew nothing
  // Only the two A strokes are stored.
  EXPECT_EQ(ws.store.ElementCount, 12);
  const std::string expected = "File [" + (folder.path() / "Tiny" / "Q.nvx").string() + "] not found";
  EXPECT_EQ(platform.LastStatus(), expected);
  // Reported once although Q is asked for twice.
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Error");
  EXPECT_EQ(platform.Messages()[0].text, expected);
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* says;  // the end of the message
};

class DamagedGlyphTest : public FontTextTest, public ::testing::WithParamInterface<DamagedCase> {};

// X is read first, so A shows both that nothing of X was stored and that the pen still moved on.
TEST_P(DamagedGlyphTest, IsRefusedWithAMessageAndNothingStored) {
  Glyph("A", Stroke(0.6));
  Glyph("X", GetParam().bytes);
  const FontTextResult result = Write("FONT:Tiny\\XA");
  // Nothing of X is stored; A after it still is, one spacing on (no width was read yet).
  ASSERT_EQ(ws.store.ElementCount, 11);
  // A starts at 0 + 2 and ends at 2 + 0.6 × 10 = 8.
  EXPECT_DOUBLE_EQ(Slot(11).P[1], 2);
  EXPECT_DOUBLE_EQ(Slot(11).P[4], 8);
  ASSERT_EQ(result.characters.size(), 2u);
  ASSERT_EQ(platform.Messages().size(), 1u);
  const std::string text = platform.Messages()[0].text;
  EXPECT_EQ(platform.Messages()[0].icon, Icon::Error);
  EXPECT_NE(text.find((folder.path() / "Tiny" / "X.nvx").string()), std::string::npos) << text;
  // The message must name X's file and end with the case's text.
  EXPECT_TRUE(text.ends_with(GetParam().says)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedGlyphTest,
    ::testing::Values(DamagedCase{"empty", "", "End of File reached unexpectedly"},
                      DamagedCase{"binary", std::string("\x7f\x45\x4c\x46\x00\x01\xff\xfe", 8) + "\r\n\x01\x02",
                                  "End of File reached unexpectedly"},
                      DamagedCase{"truncated_line", LineRecord(0, 0, 1, 0) + "LINE     0.1, 0.2, 0", "Line 2: unknown"},
                      DamagedCase{"letters_for_a_number", "LINE     0, abc, 0, 1, 1, 0, 0 , 0 , 1 , 0\r\n",
                                  "Line 1: unknown"},
                      DamagedCase{"not_a_number", "ARC      nan, 0, 0, 1, 0, 90, 1 , 0 , 0 , 1 , 0\r\n", "Line 1: unknown"},
                      DamagedCase{"infinite", "\r\n\r\nPOINT    inf, 0, 0, 0 , 0 , 1 , 0\r\n", "Line 3: unknown"},
                      DamagedCase{"far_beyond_a_glyph", "LINE     0, 0, 0, 1e300, 0, 0, 0 , 0 , 1 , 0\r\n",
                                  "Line 1: unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

// When the text after the folder names an existing file, its lines are written. The second A is at
// 10 + 6 + 2 = 18, and the next line starts again at x 10, 1.5 × 10 lower, at y 85.
TEST_F(FontTextTest, DocumentLinesGoOneAndAHalfHeightsDown) {
  Glyph("A", Stroke(0.6));
  const fs::path document = folder.Write("notes.doc", "AA\r\nA\r\n");
  const FontTextResult result = Write("FONT:Tiny\\" + document.string(), 10, 100);
  ASSERT_EQ(result.characters.size(), 3u);
  EXPECT_DOUBLE_EQ(result.characters[1].penX, 18);
  EXPECT_DOUBLE_EQ(result.characters[2].penX, 10);
  EXPECT_DOUBLE_EQ(result.characters[2].baselineY, 85);
}

// Given a FONT: path in any case, the geometry reader writes the text at the annotate dialog's arc
// text height and spacing. The second A starts at 0.6 × 20 + 4 = 16 and ends at 16 + 12 = 28.
TEST_F(FontTextTest, GeometryReaderWritesFontPathsAtTheDialogsHeight) {
  Glyph("A", Stroke(0.6));
  ws.annotate.arcText.height = 20;
  ws.annotate.arcText.spacing = 4;
  ws.CurrentElement.P[1] = 0;
  ws.CurrentElement.P[2] = 0;
  EXPECT_TRUE(ReadGeometryFile(ws, "font:TINY\\AA"));
  ASSERT_EQ(ws.store.ElementCount, 12);
  EXPECT_DOUBLE_EQ(Slot(12).P[1], 16);
  EXPECT_DOUBLE_EQ(Slot(12).P[4], 28);
}

// Each of 5000 characters adds one element and no message, so a long text is written in full.
TEST_F(FontTextTest, FiveThousandCharactersAreAllWritten) {
  Glyph("I", LineRecord(0.2, 0, 0.2, 1));
  const FontTextResult result = Write("FONT:Tiny\\" + std::string(5000, 'I'));
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.characters.size(), 5000u);
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots + 5000);
  EXPECT_TRUE(platform.Messages().empty());
}

// ---- The shipped fonts ----

class ShippedFontTest : public ::testing::TestWithParam<const char*> {
 protected:
  // NVX_FONTS_DIR is the fonts folder given by the build, so these tests read the fonts as
  // shipped.
  ShippedFontTest() {
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = NVX_FONTS_DIR;
  }

  // Every printable character but the blank, written at height 1 with no spacing.
  FontTextResult WriteAll() {
    // The 94 characters from '!' to '~' in order, so result i belongs to '!' + i.
    std::string text;
    for (char c = '!'; c <= '~'; ++c) text += c;
    // Lower case folder name: the look-up ignores case.
    std::string folderName = GetParam();
    std::transform(folderName.begin(), folderName.end(), folderName.begin(), ::tolower);
    ws.CurrentElement.tag = -1;
    return WriteFontText(ws, "FONT:" + folderName + "\\" + text, 1, 0);
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_P(ShippedFontTest, EveryGlyphReadsWithoutMessageAndHasASaneWidth) {
  const FontTextResult result = WriteAll();
  ASSERT_TRUE(result.written);
  EXPECT_TRUE(platform.Messages().empty()) << platform.Messages()[0].text;
  ASSERT_EQ(result.characters.size(), 94u);
  for (std::size_t i = 0; i < result.characters.size(); ++i) {
    const char c = static_cast<char>('!' + i);
    const FontCharacter& placed = result.characters[i];
    // Every glyph draws at least one element.
    EXPECT_LE(placed.firstSlot, placed.lastSlot) << c;
    // At height 1, letters and digits must be between 0.2 and 1.5 wide; other signs only need a
    // width above zero.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      EXPECT_GE(placed.width, 0.2) << c;
      EXPECT_LE(placed.width, 1.5) << c;
    } else {
      EXPECT_GT(placed.width, 0) << c;
    }
    // P[1] to P[6] of every element must be finite.
    for (int slot = placed.firstSlot; slot <= placed.lastSlot; ++slot)
      for (int k = 1; k <= 6; ++k) ASSERT_TRUE(std::isfinite(ws.store[slot].P[static_cast<std::size_t>(k)])) << c;
  }
}

// Only line elements count: the lowest and highest y of E, H and T must be 0 and 1, within 0.01,
// at height 1.
TEST_P(ShippedFontTest, CapitalsStandOnTheBaselineAboutOneHigh) {
  const FontTextResult result = WriteAll();
  for (const char c : std::string("EHT")) {
    const FontCharacter& placed = result.characters[static_cast<std::size_t>(c - '!')];
    double low = 1e9, high = -1e9;
    for (int slot = placed.firstSlot; slot <= placed.lastSlot; ++slot) {
      const ElementRecord& e = ws.store[slot];
      if (DecodeType(e.code) != element_type::kLine) continue;
      low = std::min({low, e.P[2], e.P[5]});
      high = std::max({high, e.P[2], e.P[5]});
    }
    EXPECT_NEAR(low, 0, 0.01) << c;
    EXPECT_NEAR(high, 1, 0.01) << c;
  }
}

// The blank's own advance is what is left of the gap between the two Hs after H's width and the
// spacing of 2, and it must be positive. Here the font name keeps its capital.
TEST_P(ShippedFontTest, BlankMovesThePenOn) {
  ws.messages.SetFirstDefaults();
  const FontTextResult result = WriteFontText(ws, std::string("FONT:") + GetParam() + "\\H H", 10, 2);
  ASSERT_EQ(result.characters.size(), 2u);
  const double blank = result.characters[1].penX - result.characters[0].penX - result.characters[0].width - 2;
  EXPECT_GT(blank, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShippedFontTest, ::testing::Values("Text", "Roman", "Solid"),
                         [](const auto& info) { return std::string(info.param); });

// A closed outline as a polygon: each line as it is, each arc as short chords.
struct Outline {
  std::vector<std::array<double, 4>> edges;  // x1, y1, x2, y2
  std::vector<int> element;                  // the element each edge came from
};

// Gives the end points of a line, or of an arc with centre P[1], P[2], radius P[4] and angles P[5]
// to P[6] in degrees. Any element that is not a line is read as an arc. A quarter arc of radius 1
// at the origin, from 0 to 90, gives (1, 0) and (0, 1).
std::array<double, 4> Ends(const ElementRecord& e) {
  if (DecodeType(e.code) == element_type::kLine) return {e.P[1], e.P[2], e.P[4], e.P[5]};
  const double a = e.P[5] * std::numbers::pi / 180, b = e.P[6] * std::numbers::pi / 180;
  return {e.P[1] + e.P[4] * std::cos(a), e.P[2] + e.P[4] * std::sin(a), e.P[1] + e.P[4] * std::cos(b),
          e.P[2] + e.P[4] * std::sin(b)};
}

// A line gives one edge. An arc is cut into chords of at most 5 degrees, and at least 2 chords, so
// a 90-degree arc gives 18 and a 3-degree arc gives 2.
void AddEdges(const ElementRecord& e, int index, Outline& outline) {
  if (DecodeType(e.code) == element_type::kLine) {
    outline.edges.push_back({e.P[1], e.P[2], e.P[4], e.P[5]});
    outline.element.push_back(index);
    return;
  }
  // The sweep is P[6] − P[5]; with P[6] at or below P[5], the count falls to the minimum of 2.
  const int steps = std::max(2, static_cast<int>(std::ceil((e.P[6] - e.P[5]) / 5)));
  for (int k = 0; k < steps; ++k) {
    const double a = (e.P[5] + (e.P[6] - e.P[5]) * k / steps) * std::numbers::pi / 180;
    const double b = (e.P[5] + (e.P[6] - e.P[5]) * (k + 1) / steps) * std::numbers::pi / 180;
    outline.edges.push_back({e.P[1] + e.P[4] * std::cos(a), e.P[2] + e.P[4] * std::sin(a),
                             e.P[1] + e.P[4] * std::cos(b), e.P[2] + e.P[4] * std::sin(b)});
    outline.element.push_back(index);
  }
}

// Points closer than 1e-7 count as one, which absorbs the rounding of arc ends computed from
// angles.
bool Near(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by) < 1e-7; }

// Two edges cross when each one's ends lie clearly on both sides of the other; neighbours that
// share an end (computed from two arcs' angles, so equal only to rounding) do not.
bool Cross(const std::array<double, 4>& p, const std::array<double, 4>& q) {
  // Points within 1e-9 of an edge's line count as on it, so touching or collinear edges never
  // cross.
  constexpr double kClear = 1e-9;
  // Signed distance of (x, y) from the line through s, positive on its left. It is divided by the
  // length so that kClear is in drawing units.
  auto side = [](const std::array<double, 4>& s, double x, double y) {
    const double length = std::hypot(s[2] - s[0], s[3] - s[1]);
    return ((s[2] - s[0]) * (y - s[1]) - (s[3] - s[1]) * (x - s[0])) / length;
  };
  // True only when u and v lie clearly on opposite sides.
  auto apart = [](double u, double v) { return (u > kClear && v < -kClear) || (u < -kClear && v > kClear); };
  // Both edges must split each other; one alone is not enough, since an edge can cut the other's
  // line beyond that edge's ends.
  return apart(side(p, q[0], q[1]), side(p, q[2], q[3])) && apart(side(q, p[0], p[1]), side(q, p[2], p[3]));
}

TEST(SolidFontTest, EveryGlyphIsClosedLoopsThatDoNotCross) {
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  ws.messages.SetFirstDefaults();
  ws.paths.programFolder = NVX_FONTS_DIR;
  for (char c = '!'; c <= '~'; ++c) {
    // Each character is appended to the same store, so its elements run from the old count + 1 to
    // the new count.
    const int first = ws.store.ElementCount + 1;
    WriteFontText(ws, std::string("FONT:Solid\\") + c, 1, 0);
    const int last = ws.store.ElementCount;
    // Every printable character must produce at least one element.
    ASSERT_GE(last, first) << c;
    // Every end meets exactly one start of another element: the elements form closed loops.
    for (int i = first; i <= last; ++i) {
      const auto a = Ends(ws.store[i]);
      int starts = 0, ends = 0;
      for (int j = first; j <= last; ++j) {
        if (j == i) continue;
        const auto b = Ends(ws.store[j]);
        // Arcs run anticlockwise, so two neighbours may meet end to end or start to start.
        if (Near(a[2], a[3], b[0], b[1]) || Near(a[2], a[3], b[2], b[3])) ++ends;
        if (Near(a[0], a[1], b[0], b[1]) || Near(a[0], a[1], b[2], b[3])) ++starts;
      }
      // Exactly one neighbour at each end means no open end and no three-way junction.
      EXPECT_EQ(ends, 1) << c << " element " << i - first;
      EXPECT_EQ(starts, 1) << c << " element " << i - first;
    }
    Outline outline;
    for (int i = first; i <= last; ++i) AddEdges(ws.store[i], i, outline);
    // Compares every pair of edges once, including chords of the same arc.
    for (std::size_t p = 0; p < outline.edges.size(); ++p)
      for (std::size_t q = p + 1; q < outline.edges.size(); ++q)
        ASSERT_FALSE(Cross(outline.edges[p], outline.edges[q])) << c << " elements " << outline.element[p] - first
                                                                << " and " << outline.element[q] - first;
  }
  EXPECT_TRUE(platform.Messages().empty());
}

}  // namespace
}  // namespace nvx
