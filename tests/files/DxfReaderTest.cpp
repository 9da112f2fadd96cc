// The two DXF readers: entities, layers, colours, polylines, blocks, messages and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/DxfBlockReader.h"
#include "files/DxfReader.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using test::ShownEvent;

// ---- Drawings written compactly: one "code value" pair per line ------------------------------

// DXF text (two lines per pair, CR LF) from lines "code value"; the value is everything after
// the first blank following the code.
std::string Pairs(std::string_view text) {
  // Blank lines are skipped and leading blanks dropped. The code is right-aligned in three
  // columns, and the value keeps every blank after the first one: "1   Hello  World" gives code
  // "1" and value "  Hello  World", written as "  1\r\n  Hello  World\r\n". A line holding only a
  // code gets an empty value.
  std::istringstream in{std::string(text)};
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    const std::size_t blank = line.find(' ', start);
    const std::string code = line.substr(start, blank - start);
    const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
    // Codes of three characters or more are written as they are, without padding.
    out += std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') + code + "\r\n" + value + "\r\n";
  }
  return out;
}

// Wraps the pairs in an ENTITIES section and ends the file with EOF, so tests give only their
// entities.
std::string Drawing(std::string_view entities) {
  return Pairs("0 SECTION\n2 ENTITIES\n") + Pairs(entities) + Pairs("0 ENDSEC\n0 EOF\n");
}

// Keeps every byte of a literal, embedded NULs included, and drops only its terminating NUL; a
// std::string built from the pointer alone would stop at the first NUL.
template <std::size_t n>
std::string Bytes(const char (&text)[n]) {
  return std::string(text, n - 1);
}

// The BLOCKS section comes before the ENTITIES section.
std::string DrawingWithBlocks(std::string_view blocks, std::string_view entities) {
  return Pairs("0 SECTION\n2 BLOCKS\n") + Pairs(blocks) + Pairs("0 ENDSEC\n") + Drawing(entities);
}

// ---- One workspace with its own folder --------------------------------------------------------

using Reader = bool (*)(Workspace&, std::string);

// Pairs a reader with a name for SCOPED_TRACE, so a failure says which reader it came from.
struct NamedReader {
  const char* name;
  Reader read;
};

// Most tests run the same bytes through both entries in turn, each in a fresh Session.
const NamedReader kBothReaders[] = {{"plain", &ReadDxfFile}, {"block-aware", &ReadDxfWithBlocks}};

// The folder and the platform are declared before ws, so both exist when ws is built around the
// platform. The constructor makes the temp subfolder and hands it to the readers, with a trailing
// slash, as the place for block files.
struct Session {
  Session() {
    ws.messages.SetFirstDefaults();
    fs::create_directories(TempDir());
    ws.options.TemporaryDirectory = TempDir().string() + "/";
  }

  fs::path TempDir() const { return folder / "temp"; }
  // Always the same name, so expected status texts can be built from the folder path; a second
  // write in one Session replaces the first file.
  std::string Write(const std::string& bytes) { return folder.Write("drawing.dxf", bytes).string(); }
  bool Read(Reader reader, const std::string& bytes) { return reader(ws, Write(bytes)); }
  bool Plain(const std::string& bytes) { return Read(&ReadDxfFile, bytes); }
  bool Blocks(const std::string& bytes) { return Read(&ReadDxfWithBlocks, bytes); }

  // Elements read, without the scratch slots an empty store already holds.
  int Stored() const { return ws.store.ElementCount - kScratchSlots; }
  // The n-th element read (0 for the first).
  const ElementRecord& Element(int n) const { return ws.store[kFirstDrawingSlot + n]; }
  // Type and layer both come out of the element's code.
  int Type(int n) const { return DecodeType(Element(n).code); }
  int Layer(int n) const { return DecodeLayer(Element(n).code); }

  // Each message as "title: text", so a test compares whole messages with one string each.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const ShownEvent& e : platform.Messages()) texts.push_back(e.title + ": " + e.text);
    return texts;
  }
  // Every status text in the order shown, where LastStatus gives only the last one.
  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const ShownEvent& e : platform.events) {
      if (e.kind == ShownEvent::Kind::Status) texts.push_back(e.text);
    }
    return texts;
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

constexpr double kTolerance = 1e-9;

// Start in P[1], P[2] and end in P[4], P[5]. A failed ASSERT ends only this helper, not the
// calling test, and SCOPED_TRACE names the element in any failure.
void ExpectLine(const Session& s, int n, double x1, double y1, double x2, double y2) {
  SCOPED_TRACE("element " + std::to_string(n));
  ASSERT_LT(n, s.Stored());
  ASSERT_EQ(s.Type(n), element_type::kLine);
  const auto& P = s.Element(n).P;
  EXPECT_NEAR(P[1], x1, kTolerance);
  EXPECT_NEAR(P[2], y1, kTolerance);
  EXPECT_NEAR(P[4], x2, kTolerance);
  EXPECT_NEAR(P[5], y2, kTolerance);
}

// Centre in P[1], P[2], radius in P[4], and start and end angles in degrees in P[5] and P[6].
void ExpectArc(const Session& s, int n, double cx, double cy, double r, double start, double end) {
  SCOPED_TRACE("element " + std::to_string(n));
  ASSERT_LT(n, s.Stored());
  ASSERT_EQ(s.Type(n), element_type::kArc);
  const auto& P = s.Element(n).P;
  EXPECT_NEAR(P[1], cx, kTolerance);
  EXPECT_NEAR(P[2], cy, kTolerance);
  EXPECT_NEAR(P[4], r, kTolerance);
  EXPECT_NEAR(P[5], start, kTolerance);
  EXPECT_NEAR(P[6], end, kTolerance);
}

void ExpectPoint(const Session& s, int n, double x, double y) {
  SCOPED_TRACE("element " + std::to_string(n));
  ASSERT_LT(n, s.Stored());
  ASSERT_EQ(s.Type(n), element_type::kPoint);
  EXPECT_NEAR(s.Element(n).P[1], x, kTolerance);
  EXPECT_NEAR(s.Element(n).P[2], y, kTolerance);
}

// Exact texts the readers put in the status bar and in message boxes; tests compare with them
// whole or with their starts.
const char* const kLoaded = "Loaded File [";
const char* const kUnexpectedEnd = "End of File reached unexpectedly";
const char* const kExplodeTitle = "DXF file MUST be exploded before import: ";
const char* const kTooComplex = "Block Structure too Complex";

// ---- Both readers -----------------------------------------------------------------------------

TEST(DxfReaderTest, ZeroLengthLineIsRefusedAndCountedInOneReport) {
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    ASSERT_TRUE(s.Read(reader.read, Drawing(R"(
      0 LINE
      10 1
      20 1
      11 1.00001
      21 1
      0 LINE
      10 0
      20 0
      11 5
      21 0)")));
    // The first line, (1,1) to (1.00001,1), is only 0.00001 long and is refused; the second is
    // kept. Both readers report the refusal once, as information, and leave rejectedZeroLength at
    // 0 with the report mode at Message.
    EXPECT_EQ(s.Stored(), 1);
    EXPECT_EQ(s.ws.counts.LineCount, 1);
    EXPECT_EQ(s.MessageTexts(), std::vector<std::string>{"Import Information: 1 Zero Length Line(s) Ignored"});
    EXPECT_EQ(s.ws.rejectedZeroLength, 0);
    EXPECT_EQ(s.ws.zeroLengthReport, ZeroLengthReport::Message);
  }
}

TEST(DxfReaderTest, ExtrusionMinusOneMirrorsArcsInXAndLinesInY) {
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    ASSERT_TRUE(s.Read(reader.read, Drawing(R"(
      0 ARC
      10 10
      20 5
      40 2
      50 0
      51 90
      210 0
      220 0
      230 -1
      0 LINE
      10 1
      20 2
      11 3
      21 4
      220 -1
      230 0)")));
    // The quarter arc in the first quadrant of its centre lands in the second: angles reflected about 90.
    ExpectArc(s, 0, -10, 5, 2, 90, 180);
    // The line's normal points along minus Y, so only its Y values change sign: (1,2)-(3,4)
    // becomes (1,-2)-(3,-4).
    ExpectLine(s, 1, 1, -2, 3, -4);
  }
}

TEST(DxfReaderTest, CircleOfNegativeRadiusHasItsMagnitude) {
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    // A radius of -5 gives a circle of radius 5, stored as an arc from 0 to 360 and counted once
    // among arcs.
    ASSERT_TRUE(s.Read(reader.read, Drawing("0 CIRCLE\n10 1\n20 2\n40 -5\n")));
    ExpectArc(s, 0, 1, 2, 5, 0, 360);
    EXPECT_EQ(s.ws.counts.ArcCount, 1);
  }
}

TEST(DxfReaderTest, EmptyPolylineStoresNothing) {
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    // The POLYLINE announces vertices (66 1) but has none before SEQEND: nothing is stored, no
    // message is shown, and the loaded status still ends the read.
    ASSERT_TRUE(s.Read(reader.read, Drawing("0 POLYLINE\n66 1\n70 0\n0 SEQEND\n")));
    EXPECT_EQ(s.Stored(), 0);
    EXPECT_TRUE(s.platform.Messages().empty());
    EXPECT_EQ(s.platform.LastStatus(), kLoaded + s.folder.path().string() + "/drawing.dxf]");
  }
}

TEST(DxfReaderTest, ColourIsGroup62ModuloSixteenElseTheCurrentColour) {
  struct Case {
    const char* group62;
    int colour;
  };
  // 17 gives 1 and 256 gives 0 (remainders by 16), 15 stays 15, -3 gives 3, and a point without
  // group 62 takes the current colour, set to 6 below.
  const Case cases[] = {{"17", 1}, {"256", 0}, {"15", 15}, {"-3", 3}, {nullptr, 6}};
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    s.ws.layers.CurrentColour = 6;
    std::string entities;
    for (const Case& c : cases) {
      entities += "0 POINT\n8 0\n";
      if (c.group62) entities += "62 " + std::string(c.group62) + "\n";
    }
    ASSERT_TRUE(s.Read(reader.read, Drawing(entities)));
    ASSERT_EQ(s.Stored(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(s.Element(i).colour, cases[i].colour) << "group 62 " << (cases[i].group62 ? cases[i].group62 : "none");
    }
  }
}

TEST(DxfReaderTest, MissingFileIsReportedInTheStatusBarWithDxfAddedToTheName) {
  Session s;
  const std::string path = (s.folder.path() / "nowhere").string();
  std::string capitals = path + ".DXF";
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  // The plain reader reports the name in capitals with ".DXF" added, the block-aware one as given
  // with ".dxf"; neither shows a message box.
  EXPECT_FALSE(ReadDxfFile(s.ws, path));
  EXPECT_EQ(s.platform.LastStatus(), "File [" + capitals + "] not found");
  EXPECT_FALSE(ReadDxfWithBlocks(s.ws, path));
  EXPECT_EQ(s.platform.LastStatus(), "File [" + path + ".dxf] not found");
  EXPECT_TRUE(s.platform.Messages().empty());

  // A name without "." is read as ".dxf".
  s.folder.Write("found.dxf", Drawing("0 POINT\n10 1\n20 2\n"));
  EXPECT_TRUE(ReadDxfFile(s.ws, (s.folder.path() / "found").string()));
  EXPECT_EQ(s.Stored(), 1);
}

TEST(DxfReaderTest, UnopenableFileShowsTheFailureTitledWithItsNumber) {
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    // A folder whose name ends in .dxf exists but cannot be read as a file, so the open fails with
    // EISDIR and the message title carries that number.
    const fs::path folderNamedLikeAFile = s.folder.path() / "folder.dxf";
    fs::create_directories(folderNamedLikeAFile);
    EXPECT_FALSE(reader.read(s.ws, folderNamedLikeAFile.string()));
    const auto messages = s.platform.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, std::to_string(EISDIR) + " Error");
    EXPECT_EQ(s.Stored(), 0);
  }
}

TEST(DxfReaderTest, BinaryDxfIsRefusedWithNothingRead) {
  // After a first line naming Binary DXF come forty NUL bytes and then a text drawing with a
  // point; the header is enough for the whole file to be refused.
  const std::string binary = Bytes("Vendor Binary DXF\r\n\x1a\0") + std::string(40, '\0') + Drawing("0 POINT\n");
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    EXPECT_FALSE(s.Read(reader.read, binary));
    EXPECT_EQ(s.MessageTexts(), std::vector<std::string>{"DXF file is Binary: Only ASCII DXF files supported"});
    EXPECT_EQ(s.Stored(), 0);
  }
}

// Each case holds one good LINE before the bad part; what the bad part may not do is lose it,
// crash, hang or store garbage.
TEST(DxfReaderTest, BadInputKeepsWhatWasReadBefore) {
  const std::string goodLine = "0 LINE\n10 0\n20 0\n11 5\n21 0\n";
  const std::string complete = Drawing(goodLine + "0 LINE\n10 1\n20 1\n11 2\n21 2\n");
  struct Case {
    const char* name;
    std::string bytes;
    int stored;
    bool endsEarly;
  };
  // In each case, stored counts the good line plus what the bad part still yields, and endsEarly
  // says whether the file runs out before EOF. The truncated case is cut just before the second
  // line's end X; NULs inside values still give two elements; a NUL in a group code stops the
  // read; a 1 MB comment under code 999 is passed over; a 1 MB code line stops the read; with
  // 1e400, nan or abc two elements are stored in all; and bytes after EOF are ignored.
  const Case cases[] = {
      {"truncated inside the second line", complete.substr(0, complete.find("11\r\n2")), 1, true},
      {"ends after a group code", Pairs("0 SECTION\n2 ENTITIES\n") + Pairs(goodLine + "0 POINT\n10 1\n") + "  0\r\n", 1,
       true},
      {"no EOF", Pairs("0 SECTION\n2 ENTITIES\n") + Pairs(goodLine) + Pairs("0 ENDSEC\n"), 1, true},
      {"NUL bytes in values", Drawing(goodLine + Bytes("0 POINT\n8 La\0yer\n10 3\0\n")), 2, false},
      {"NUL byte in a group code", Drawing(goodLine + Bytes("0 POINT\n1\0 x\n")), 1, true},
      {"1 MB value", Drawing(goodLine + "999 " + std::string(1 << 20, 'x') + "\n0 POINT\n"), 2, false},
      {"1 MB group code line", Drawing(goodLine + "0 POINT\n" + std::string(1 << 20, '7') + " x\n0 POINT\n"), 1, true},
      {"1e400", Drawing(goodLine + "0 LINE\n10 1e400\n20 0\n11 1\n21 1\n0 POINT\n"), 2, false},
      {"nan", Drawing(goodLine + "0 CIRCLE\n10 nan\n20 0\n40 1\n0 POINT\n"), 2, false},
      {"not a number", Drawing(goodLine + "0 ARC\n10 1\n20 abc\n40 1\n0 POINT\n"), 2, false},
      {"garbage", Drawing(goodLine) + Bytes("\x01\xff\r\r\n\n\x7f"), 1, false},
  };
  for (const NamedReader& reader : kBothReaders) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + ": " + c.name);
      Session s;
      // Damaged input still reads as a success; what tells a short file apart is the
      // unexpected-end status together with one beep.
      EXPECT_TRUE(s.Read(reader.read, c.bytes));
      ASSERT_EQ(s.Stored(), c.stored);
      ExpectLine(s, 0, 0, 0, 5, 0);
      for (int i = 0; i < s.Stored(); ++i)
        for (int k = 1; k <= 6; ++k) EXPECT_TRUE(std::isfinite(s.Element(i).P[k]));
      EXPECT_EQ(s.platform.LastStatus() == kUnexpectedEnd, c.endsEarly) << s.platform.LastStatus();
      EXPECT_EQ(s.platform.Beeps(), c.endsEarly ? 1 : 0);
    }
  }
}

TEST(DxfReaderTest, ProgressRunsOverTheFileAndTheStatusCountsLines) {
  std::string entities;
  for (int i = 0; i < 40; ++i) entities += "0 POINT\n10 " + std::to_string(i) + "\n20 0\n";
  const std::string bytes = Drawing(entities);
  // The status interval of each reader: 17 lines for the plain one, 37 for the block-aware one.
  const std::pair<NamedReader, int> cases[] = {{kBothReaders[0], 17}, {kBothReaders[1], 37}};
  for (const auto& [reader, every] : cases) {
    SCOPED_TRACE(reader.name);
    Session s;
    ASSERT_TRUE(s.Read(reader.read, bytes));
    const std::string path = s.folder.path().string() + "/drawing.dxf";
    const std::string processing = "Processing File [" + path + "] Line ";
    std::vector<int> shownLines;
    for (const std::string& text : s.StatusTexts()) {
      if (text.rfind(processing, 0) == 0) shownLines.push_back(std::stoi(text.substr(processing.size())));
    }
    ASSERT_FALSE(shownLines.empty());
    EXPECT_EQ(shownLines.front(), 1);
    for (std::size_t i = 1; i < shownLines.size(); ++i) EXPECT_GT(shownLines[i] / every, shownLines[i - 1] / every);
    // Section header, 40 points of 6 lines, ENDSEC: a count in each stretch of `every` lines up to EOF.
    const int eofLine = 4 + 40 * 6 + 2 + 1;
    EXPECT_EQ(shownLines.size(), static_cast<std::size_t>(eofLine / every + 1));
    EXPECT_EQ(s.StatusTexts().back(), kLoaded + path + "]");
    const auto& events = s.platform.events;
    // The first event opens the progress with the file's size in bytes, and exactly one event
    // closes it.
    EXPECT_EQ(events.front().title, "show");
    EXPECT_EQ(events.front().text, std::to_string(bytes.size()));
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const ShownEvent& e) { return e.title == "hide"; }), 1);
  }
}

// The window gets to run its events again and again while a long file is read (each time they
// are due), so that the user can stop the read.
TEST(DxfReaderTest, EventsRunAgainAndAgainWhileALongFileIsRead) {
  // A platform that marks events as due again after every run, so each chance the reader offers
  // ends in a run and is counted.
  struct EveryTimePlatform : test::ScriptedPlatform {
    Workspace* ws = nullptr;
    void ProcessEvents() override {
      ScriptedPlatform::ProcessEvents();
      ws->lastEventsRun = {};  // due again at the next chance
    }
  };
  std::string entities;
  for (int i = 0; i < 400; ++i) entities += "0 POINT\n10 " + std::to_string(i) + "\n20 0\n";
  const std::string bytes = Drawing(entities);
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    test::TempFolder folder;
    EveryTimePlatform platform;
    Workspace ws(platform);
    // The platform needs the workspace to reset it, and the workspace needs the platform to be
    // built, so the pointer is set afterwards.
    platform.ws = &ws;
    ws.messages.SetFirstDefaults();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    ASSERT_TRUE(reader.read(ws, folder.Write("drawing.dxf", bytes).string()));
    EXPECT_EQ(ws.store.ElementCount - kScratchSlots, 400);
    // 400 points of 6 lines: dozens of status renewals, and events at a fraction of them.
    EXPECT_GE(platform.processEventsCalls, 5);
  }
}

TEST(DxfReaderTest, AbortFlagStopsTheRead) {
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    // The hook runs as an element is drawn; setting AbortFlag to -1 at the first one leaves only
    // that element stored and keeps the loaded status from being shown.
    s.ws.hooks.drawCurrentElement = [&s] { s.ws.AbortFlag = -1; };
    ASSERT_TRUE(s.Read(reader.read, Drawing("0 POINT\n10 1\n0 POINT\n10 2\n0 POINT\n10 3\n")));
    EXPECT_EQ(s.Stored(), 1);
    EXPECT_EQ(s.platform.LastStatus().rfind(kLoaded, 0), std::string::npos);
  }
}

TEST(DxfReaderTest, StoreLimitStopsTheReadAndKeepsAValidStore) {
  std::string entities;
  // Roughly 24 bytes per point's text, reserved up front for the 66000 points.
  entities.reserve(66000 * 24);
  for (int i = 0; i < 66000; ++i) {
    entities += "0 POINT\n10 " + std::to_string(i % 1000) + "\n20 " + std::to_string(i / 1000) + "\n";
  }
  const std::string bytes = Drawing(entities);
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    // The store may grow no further than this, fewer slots than the 66000 points need.
    s.ws.store.SetGrowthLimit(65426);
    ASSERT_TRUE(s.Read(reader.read, bytes));
    EXPECT_EQ(s.MessageTexts(), std::vector<std::string>{"Create Error: Maximum Geometry Items Exceeded"});
    EXPECT_EQ(s.ws.store.ElementCount, s.ws.store.Capacity());
    // Every stored element is a point, and the point counter agrees with the store.
    EXPECT_EQ(s.ws.counts.PointCount, s.Stored());
    // The last point kept is the one read just before the limit.
    const int last = s.Stored() - 1;
    // Point i was written at (i % 1000, i / 1000), so a last stored point that fits this formula
    // shows the points were kept in file order with none skipped before the limit.
    ExpectPoint(s, last, last % 1000, last / 1000);
  }
}

// ---- The plain reader ----------------------------------------------------------------------------

// Tables naming a dashed and a centre linetype (by their patterns), a layer drawn dashed, a
// layer switched off and one frozen.
std::string StyleTables() {
  // Layer "2" has a negative colour, the DXF mark of a layer switched off, and layer "3" flag 1,
  // the frozen mark; HIDDENISH has a dash and a gap, AXIS a dash, gap, dot and gap.
  return Pairs(R"(0 SECTION
2 TABLES
0 TABLE
2 LTYPE
0 LTYPE
2 CONTINUOUS
73 0
0 LTYPE
2 HIDDENISH
73 2
49 6.35
49 -3.175
0 LTYPE
2 AXIS
73 4
49 31.75
49 -6.35
49 0
49 -6.35
0 ENDTAB
0 TABLE
2 LAYER
0 LAYER
2 1
6 HIDDENISH
62 7
70 0
0 LAYER
2 2
6 CONTINUOUS
62 -7
70 0
0 LAYER
2 3
6 CONTINUOUS
62 7
70 1
0 ENDTAB
0 ENDSEC
)");
}

TEST(DxfReaderTest, BrokenLinetypesAreDrawnBrokenAndLayersOffOrFrozenHidden) {
  // Lines: solid; in the dash-dot linetype; on the dashed layer; on that layer but solid by
  // their own linetype; on the layer off; on the frozen one; and a name no table has but which
  // says what it looks like.
  const std::string drawing = StyleTables() + Drawing(R"(0 LINE
8 0
10 0
20 0
11 1
21 0
0 LINE
8 0
6 AXIS
10 0
20 1
11 1
21 1
0 LINE
8 1
10 0
20 2
11 1
21 2
0 LINE
8 1
6 CONTINUOUS
10 0
20 3
11 1
21 3
0 LINE
8 2
10 0
20 4
11 1
21 4
0 LINE
8 3
10 0
20 5
11 1
21 5
0 LINE
8 0
6 DASHED2
10 0
20 6
11 1
21 6
)");
  for (const NamedReader& reader : kBothReaders) {
    SCOPED_TRACE(reader.name);
    Session s;
    ASSERT_TRUE(s.Read(reader.read, drawing));
    ASSERT_EQ(s.Stored(), 7);
    std::vector<double> styles;
    for (int n = 0; n < 7; ++n) styles.push_back(s.Element(n).extraValue);
    // Expected in order: solid; AXIS as dash-dot; the layer's HIDDENISH as dotted; the line's own
    // CONTINUOUS overriding its layer's linetype; the lines on the off and the frozen layer solid;
    // and the unknown DASHED2 dotted.
    EXPECT_EQ(styles, (std::vector<double>{0, kExtraDashDot, kExtraDotted, 0, 0, 0, kExtraDotted}));
    // Layers 2 and 3 held only what the drawing had off or frozen; layers 0 and 1 still show.
    const auto& visible = s.ws.layers.LayerVisible;
    // Visibility is looked up by the layer each element landed on, not by its DXF layer name.
    EXPECT_TRUE(visible[0] && visible[1]);
    EXPECT_FALSE(visible[s.Layer(4)]) << "off";
    EXPECT_FALSE(visible[s.Layer(5)]) << "frozen";
  }
}

TEST(DxfReaderTest, PlainReaderTakesLayersFromNumericNames) {
  struct Case {
    const char* name;  // nullptr: the entity has no group 8
    int layer;
  };
  // Further trace: "0" gives 0, "5.7" its whole part 5, "-4" 0, and "Walls", being no number, 0. A
  // name above 9 takes one more than the layer before it: "12" after "Walls" gives 1, and "13"
  // then gives 2.
  const Case cases[] = {
      {"3", 3},   {"Walls", 0}, {"12", 1}, {"12", 1},  // same name again: not looked at again
      {"13", 2},  {nullptr, 2}, {"9", 9},  {"27", 9},  // above 9 moves on, at most to 9
      {"0", 0},   {"5.7", 5},   {"-4", 0},
  };
  Session s;
  std::string entities;
  // A null name writes no group 8 at all, so that point keeps the layer of the one before.
  for (const Case& c : cases) entities += "0 POINT\n" + (c.name ? "8 " + std::string(c.name) + "\n" : std::string());
  ASSERT_TRUE(s.Plain(Drawing(entities)));
  ASSERT_EQ(s.Stored(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < s.Stored(); ++i) EXPECT_EQ(s.Layer(i), cases[i].layer) << "entity " << i;
}

TEST(DxfReaderTest, PlainReaderWithSelectToolsColoursByLayer) {
  Session s;
  // With SelectTools at 1 each element's colour is its layer number and group 62 is not used;
  // layer 0 takes the current colour instead, set to 11 here.
  s.ws.options.SelectTools = 1;
  s.ws.layers.CurrentColour = 11;
  ASSERT_TRUE(s.Plain(Drawing("0 POINT\n8 4\n62 1\n0 POINT\n8 0\n62 2\n0 POINT\n8 7\n")));
  ASSERT_EQ(s.Stored(), 3);
  EXPECT_EQ(s.Element(0).colour, 4);
  EXPECT_EQ(s.Element(1).colour, 11);  // the name "0": the current colour
  EXPECT_EQ(s.Element(2).colour, 7);
}

TEST(DxfReaderTest, PlainReaderJoinsPolylineVerticesBackToThePreviousOne) {
  Session s;
  ASSERT_TRUE(s.Plain(Drawing(R"(
    0 POLYLINE
    70 1
    0 VERTEX
    10 0
    20 0
    42 1
    0 VERTEX
    10 10
    20 0
    0 VERTEX
    10 10
    20 0.00001
    0 VERTEX
    10 10
    20 5
    0 SEQEND)")));
  // No bulges, no closing segment; the repeated vertex makes no line.
  ASSERT_EQ(s.Stored(), 2);
  // Vertices (0,0), (10,0), (10,0.00001), (10,5): each line runs from the new vertex back to the
  // one before. The third vertex counts as a repeat of the second, so the next line reaches back
  // to (10,0); neither the bulge nor the closed flag 70 1 adds anything.
  ExpectLine(s, 0, 10, 0, 0, 0);
  ExpectLine(s, 1, 10, 5, 10, 0);
  EXPECT_EQ(s.ws.rejectedZeroLength, 0);
  EXPECT_TRUE(s.platform.Messages().empty());
}

TEST(DxfReaderTest, PlainReaderReadsBlockContentsWhereTheyAreDefinedAndIgnoresInserts) {
  Session s;
  ASSERT_TRUE(s.Plain(DrawingWithBlocks("0 BLOCK\n2 B\n70 0\n10 0\n20 0\n0 POINT\n10 1\n20 1\n0 ENDBLK\n",
                                        "0 INSERT\n2 B\n10 50\n20 50\n")));
  // The point stays where the block has it, (1,1): the plain reader stores block contents as it
  // meets them, and the INSERT at (50,50) adds nothing.
  ASSERT_EQ(s.Stored(), 1);
  ExpectPoint(s, 0, 1, 1);
}

// ---- The block-aware reader: layers, polylines, texts --------------------------------------------

TEST(DxfReaderTest, BlockReaderNamesNineLayersThenKeepsTheLayerBefore) {
  Session s;
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "C", "J"};
  // The first nine new names take layers 0 to 8 and LayerName keeps them; J and K find no layer
  // and keep the previous one, 8. C goes back to its layer 2, and J after it keeps 2.
  const int layers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 2, 2};
  std::string entities;
  for (const char* name : names) entities += "0 POINT\n8 " + std::string(name) + "\n";
  ASSERT_TRUE(s.Blocks(Drawing(entities)));
  ASSERT_EQ(s.Stored(), static_cast<int>(std::size(names)));
  for (int i = 0; i < s.Stored(); ++i) EXPECT_EQ(s.Layer(i), layers[i]) << "on " << names[i];
  for (int layer = 0; layer < 9; ++layer) EXPECT_EQ(s.ws.layers.LayerName[layer], names[layer]);
  EXPECT_EQ(s.ws.CurrentElement.layer, s.ws.layers.CurrentLayer);
}

// Bulge 1 is a half turn anticlockwise from the first vertex to the second, bulge -1 clockwise,
// tan(22.5 degrees) a quarter turn.
TEST(DxfReaderTest, BulgeMakesTheArcThroughBothVerticesAndTheSagittaPoint) {
  struct Case {
    const char* bulge;
    double cx, cy, r, start, end;
  };
  // Chord (0,0)-(10,0). Bulges 1 and -1 give the half circle of radius 5 about (5,0), below the
  // chord for 1 (180 to 360) and above for -1 (0 to 180). A bulge of tan 22.5 degrees sweeps 4 *
  // 22.5 = 90 degrees, so the radius is 10 / (2 sin 45) = 5 sqrt 2 about (5,5), from 225 to 315;
  // its negative is the mirror about (5,-5), from 45 to 135.
  const Case cases[] = {
      {"1", 5, 0, 5, 180, 360},
      {"-1", 5, 0, 5, 0, 180},
      {"0.41421356237309503", 5, 5, 5 * std::sqrt(2.0), 225, 315},
      {"-0.41421356237309503", 5, -5, 5 * std::sqrt(2.0), 45, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("bulge ") + c.bulge);
    Session s;
    ASSERT_TRUE(s.Blocks(Drawing("0 POLYLINE\n70 0\n0 VERTEX\n10 0\n20 0\n42 " + std::string(c.bulge) +
                                 "\n0 VERTEX\n10 10\n20 0\n0 SEQEND\n")));
    ASSERT_EQ(s.Stored(), 1);
    ExpectArc(s, 0, c.cx, c.cy, c.r, c.start, c.end);
  }
}

// A square from (0,0) anticlockwise, closed by a half circle bulging out to the left.
TEST(DxfReaderTest, ClosedPolylinesGetTheirClosingSegmentWithTheLastBulge) {
  const std::string polyline = R"(
    0 POLYLINE
    70 1
    30 3
    0 VERTEX
    10 0
    20 0
    0 VERTEX
    10 10
    20 0
    0 VERTEX
    10 10
    20 10
    0 VERTEX
    10 0
    20 10
    42 1
    0 SEQEND)";
  const std::string lwPolyline = R"(
    0 LWPOLYLINE
    90 4
    70 1
    43 0.5
    38 3
    10 0
    20 0
    10 10
    20 0
    10 10
    20 10
    10 0
    20 10
    42 1)";
  // Both forms carry the same square: 70 1 closes it, the elevation is group 30 on the POLYLINE
  // and 38 on the LWPOLYLINE, and the LWPOLYLINE's width (43) leaves the geometry unchanged.
  for (const std::string& entity : {polyline, lwPolyline}) {
    Session s;
    ASSERT_TRUE(s.Blocks(Drawing(entity)));
    ASSERT_EQ(s.Stored(), 4);
    ExpectLine(s, 0, 0, 0, 10, 0);
    ExpectLine(s, 1, 10, 0, 10, 10);
    ExpectLine(s, 2, 10, 10, 0, 10);
    // The closing segment from (0,10) back to (0,0) takes the last vertex's bulge 1: a half circle
    // of radius 5 about (0,5), anticlockwise from 90 to 270 through (-5,5).
    ExpectArc(s, 3, 0, 5, 5, 90, 270);
    EXPECT_EQ(s.Element(0).P[3], 3);  // the elevation
    EXPECT_EQ(s.Element(3).P[3], 3);
  }
}

TEST(DxfReaderTest, BulgeWhoseArcCannotBeFoundIsReportedOnceAndKeptAsItsChord) {
  Session s;
  ASSERT_TRUE(s.Blocks(Drawing(R"(
    0 LWPOLYLINE
    10 0
    20 0
    42 1e308
    10 10
    20 0
    42 -1e308
    10 10
    20 10)")));
  // Both bulges are so large that no arc results; each segment is kept as its chord, and the error
  // is shown and beeped once for the two.
  ASSERT_EQ(s.Stored(), 2);
  ExpectLine(s, 0, 0, 0, 10, 0);
  ExpectLine(s, 1, 10, 0, 10, 10);
  EXPECT_EQ(s.MessageTexts(), std::vector<std::string>{"Geometry Error: Points make a Line"});
  EXPECT_EQ(s.platform.Beeps(), 1);
}

TEST(DxfReaderTest, MeshPolylinesAreCountedAsUnsupported) {
  Session s;
  ASSERT_TRUE(s.Blocks(Drawing(R"(
    0 POLYLINE
    70 16
    71 2
    72 2
    0 VERTEX
    10 0
    20 0
    70 64
    0 VERTEX
    10 1
    20 0
    70 64
    0 SEQEND
    0 POLYLINE
    70 64
    0 VERTEX
    10 0
    20 0
    70 192
    0 VERTEX
    10 5
    20 5
    70 192
    0 SEQEND
    0 POLYLINE
    70 8
    0 VERTEX
    10 0
    20 0
    30 1
    0 VERTEX
    10 1
    20 1
    30 2
    0 SEQEND)")));
  // The 3D polyline is taken over with its own Z values.
  ASSERT_EQ(s.Stored(), 1);
  // Of the three POLYLINEs, the mesh (70 16) and the polyface one (70 64) are counted as
  // unsupported; the 3D one (70 8) gives a line whose end Z, P[6], is 2.
  ExpectLine(s, 0, 0, 0, 1, 1);
  EXPECT_EQ(s.Element(0).P[6], 2);
  EXPECT_EQ(s.MessageTexts(), std::vector<std::string>{kExplodeTitle + std::string("2 Unsupported Polyline(s) found")});
}

TEST(DxfReaderTest, SplinesAndSolidsAreCountedAndSplinePointsKept) {
  Session s;
  ASSERT_TRUE(s.Blocks(Drawing(R"(
    0 SPLINE
    70 8
    71 3
    210 0
    220 0
    230 -1
    10 0
    20 0
    10 5
    20 5
    10 10
    20 0
    0 3DSOLID
    70 1
    0 SPLINE
    11 1
    21 2)")));
  // A spline's 210/220/230 is its plane's normal: its world points are not mirrored.
  ASSERT_EQ(s.Stored(), 4);
  // The first SPLINE's control points (group 10) and the second's fit point (groups 11 and 21)
  // become points; the 3DSOLID adds nothing but its count, and the message lists solids before
  // splines on separate lines.
  ExpectPoint(s, 0, 0, 0);
  ExpectPoint(s, 1, 5, 5);
  ExpectPoint(s, 2, 10, 0);
  ExpectPoint(s, 3, 1, 2);
  EXPECT_EQ(s.MessageTexts(), std::vector<std::string>{kExplodeTitle + std::string("1 Unsupported Solid(s) found\n"
                                                                                   "2 Unsupported Spline(s) found")});
}

TEST(DxfReaderTest, TextsNeedTheDxfTextOption) {
  const std::string texts = Drawing(R"(
    0 TEXT
    8 Notes
    62 3
    10 1
    20 2
    40 2.5
    1   Hello  World
    0 TEXT
    10 5
    20 5
    1 45%%d angle)");
  {
    Session s;
    // DXFText must be set before the read for texts to be stored.
    s.ws.options.DXFText = true;
    ASSERT_TRUE(s.Blocks(texts));
    ASSERT_EQ(s.Stored(), 1);  // the one with "%%" is skipped
    const ElementRecord& text = s.Element(0);
    EXPECT_EQ(s.Type(0), element_type::kText);
    EXPECT_EQ(text.text, "  Hello  World");  // blanks kept in texts
    EXPECT_EQ(text.P[1], 1);
    EXPECT_EQ(text.P[2], 2);
    EXPECT_EQ(text.P[3], 3.75);  // 1.5 times the height
    EXPECT_EQ(text.P[4], 3);     // colour
    // Notes is the first layer name met, so it takes layer 0.
    EXPECT_EQ(text.P[5], 0);     // layer
    EXPECT_EQ(text.colour, 3);
    // The text's height also becomes the workspace's dimension height.
    EXPECT_EQ(s.ws.user.annotation.DimHeight, 3.75);
    EXPECT_EQ(s.ws.counts.AnnotationCount, 1);
  }
  Session s;
  ASSERT_TRUE(s.Blocks(texts));
  EXPECT_EQ(s.Stored(), 0);
  EXPECT_EQ(s.ws.layers.LayerName[0], "");  // a text not taken over names no layer
}

// ---- The block-aware reader: blocks --------------------------------------------------------------

// world = insertion + R(rotation) * S(scale) * (p - base): base (2,1), scale 3, turned 90 degrees,
// inserted at (10,10).
TEST(DxfReaderTest, InsertPlacesTheBlockByItsBasePointScaleAndRotation) {
  Session s;
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks(R"(
    0 BLOCK
    8 0
    2 Part
    70 0
    10 2
    20 1
    30 0
    3 Part
    1
    0 LINE
    8 0
    10 2
    20 1
    11 4
    21 1
    0 ARC
    8 0
    10 4
    20 1
    40 1
    50 0
    51 90
    0 POINT
    10 2
    20 3
    0 ENDBLK)",
                                         R"(
    0 INSERT
    8 0
    2 Part
    10 10
    20 10
    41 3
    42 3
    43 3
    50 90)")));
  // Traced: the line (2,1)-(4,1) is (0,0)-(2,0) from the base, (0,0)-(6,0) scaled and (0,0)-(0,6)
  // turned, so (10,10)-(10,16). The arc's centre (4,1) lands at (10,16) with radius 3, its angles
  // turned by 90 to 90-180, and the point (2,3) becomes (4,10).
  ASSERT_EQ(s.Stored(), 3);
  ExpectLine(s, 0, 10, 10, 10, 16);
  ExpectArc(s, 1, 10, 16, 3, 90, 180);
  ExpectPoint(s, 2, 4, 10);
  // A block with no inserts of its own raises no nested-block question.
  EXPECT_TRUE(s.platform.Messages().empty());
}

// INNER (base 0,0): a line (0,0)-(1,0) and an arc about (1,0) of radius 1 from 0 to 90.
// OUTER (base 1,1) inserts INNER at (5,0) turned 90 degrees; OUTER goes in at (100,100) scaled 2.
// INNER's (0,0) is OUTER's (5,0), the world's (100,100) + 2 * ((5,0) - (1,1)) = (108,98);
// INNER's (1,0) is OUTER's (5,1), the world's (108,100).
TEST(DxfReaderTest, NestedInsertsComposeTheirPlacements) {
  const std::string blocks = R"(
    0 BLOCK
    2 INNER
    70 0
    10 0
    20 0
    0 LINE
    10 0
    20 0
    11 1
    21 0
    0 ARC
    10 1
    20 0
    40 1
    50 0
    51 90
    0 ENDBLK
    0 BLOCK
    2 OUTER
    70 0
    10 1
    20 1
    0 INSERT
    2 INNER
    10 5
    20 0
    50 90
    0 ENDBLK)";
  Session s;
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks(blocks, "0 INSERT\n2 OUTER\n10 100\n20 100\n41 2\n42 2\n")));
  ASSERT_EQ(s.Stored(), 2);
  ExpectLine(s, 0, 108, 98, 108, 100);
  // The arc's centre (1,0) lands with INNER's (1,0) at (108,100); its radius is doubled to 2 and
  // its angles turned by 90 to 90-180. The nested-block question is asked once, as a yes/no
  // question.
  ExpectArc(s, 1, 108, 100, 2, 90, 180);
  const auto messages = s.platform.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Nested Block");
  EXPECT_EQ(messages[0].text, "Allow complex block structure");
  EXPECT_EQ(messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(messages[0].icon, Icon::Question);
}

TEST(DxfReaderTest, RefusedNestedBlocksAreAskedOnceAndReported) {
  const std::string blocks = R"(
    0 BLOCK
    2 LEAF
    10 0
    20 0
    0 POINT
    10 1
    20 1
    0 ENDBLK
    0 BLOCK
    2 TWIG
    10 0
    20 0
    0 POINT
    10 2
    20 2
    0 INSERT
    2 LEAF
    0 INSERT
    2 LEAF
    0 ENDBLK)";
  Session s;
  // Refusing the nested structure keeps TWIG's own point and drops its inserts of LEAF; the
  // question is asked once and the too-complex report shown once, although TWIG is inserted twice.
  s.platform.answers.push_back(Answer::No);
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks(blocks, "0 INSERT\n2 TWIG\n0 INSERT\n2 TWIG\n")));
  ASSERT_EQ(s.Stored(), 2);  // TWIG's own point, twice
  ExpectPoint(s, 0, 2, 2);
  ExpectPoint(s, 1, 2, 2);
  EXPECT_EQ(s.MessageTexts(), (std::vector<std::string>{"Nested Block: Allow complex block structure",
                                                         kExplodeTitle + std::string(kTooComplex)}));
}

// MIRROR has a line (0,0)-(3,0) and an arc about (3,0) from 0 to 90; inserted at (10,0) with X scale
// -2: the arc turns over (90 to 180) and keeps the X scale's magnitude as its radius.
TEST(DxfReaderTest, NegativeScaleMirrorsArcsToo) {
  const std::string blocks = R"(
    0 BLOCK
    2 MIRROR
    10 0
    20 0
    0 LINE
    10 0
    20 0
    11 3
    21 0
    0 ARC
    10 3
    20 0
    40 1
    50 0
    51 90
    0 ENDBLK)";
  Session s;
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks(blocks, "0 INSERT\n2 MIRROR\n10 10\n20 0\n41 -2\n42 1\n")));
  ASSERT_EQ(s.Stored(), 2);
  // The line (0,0)-(3,0) becomes (10,0) + (-2x, y), so (10,0)-(4,0); the arc's centre (3,0) lands
  // at (4,0) with radius 2.
  ExpectLine(s, 0, 10, 0, 4, 0);
  ExpectArc(s, 1, 4, 0, 2, 90, 180);
}

// An INSERT's own extrusion mirrors the placed block; an entity's extrusion inside a block
// mirrors it within the block, before it is placed.
TEST(DxfReaderTest, ExtrusionMirrorsActWhereTheyBelong) {
  const std::string blocks = R"(
    0 BLOCK
    2 E
    10 0
    20 0
    0 LINE
    10 1
    20 0
    11 2
    21 0
    0 ENDBLK
    0 BLOCK
    2 F
    10 0
    20 0
    0 ARC
    10 1
    20 0
    40 1
    50 0
    51 90
    230 -1
    0 ENDBLK)";
  Session s;
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks(blocks, "0 INSERT\n2 E\n10 10\n20 0\n230 -1\n0 INSERT\n2 F\n10 10\n20 0\n")));
  ASSERT_EQ(s.Stored(), 2);
  // E's line (1,0)-(2,0) is first placed at (11,0)-(12,0), then mirrored in X by the INSERT's 230
  // -1. F's arc is mirrored inside the block to centre (-1,0) and 90-180, then moved by (10,0) to
  // (9,0).
  ExpectLine(s, 0, -11, 0, -12, 0);
  ExpectArc(s, 1, 9, 0, 1, 90, 180);
}

// Two columns 10 apart and three rows 20 apart along the block's axes, turned 90 degrees:
// cell (c, r) lands at (1,2) + R90 * (10c, 20r) = (1 - 20r, 2 + 10c).
TEST(DxfReaderTest, InsertWithColumnsAndRowsPlacesOneCopyPerCell) {
  Session s;
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks("0 BLOCK\n2 DOT\n10 0\n20 0\n0 POINT\n10 0\n20 0\n0 ENDBLK\n",
                                         "0 INSERT\n2 DOT\n10 1\n20 2\n50 90\n70 2\n71 3\n44 10\n45 20\n")));
  ASSERT_EQ(s.Stored(), 6);
  const double expected[6][2] = {{1, 2}, {1, 12}, {-19, 2}, {-19, 12}, {-39, 2}, {-39, 12}};
  // The copies come row by row, the columns within each: (c, r) = (0,0), (1,0), (0,1), (1,1),
  // (0,2), (1,2).
  for (int i = 0; i < 6; ++i) ExpectPoint(s, i, expected[i][0], expected[i][1]);
}

TEST(DxfReaderTest, BlocksThatInsertThemselvesStopAndAreReported) {
  struct Case {
    const char* name;
    std::string blocks;
    int points;  // each block placed once before the structure comes round again
  };
  const Case cases[] = {
      {"directly", "0 BLOCK\n2 PING\n10 0\n20 0\n0 POINT\n10 1\n0 INSERT\n2 PING\n10 5\n0 ENDBLK\n", 1},
      {"through another",
       "0 BLOCK\n2 PING\n10 0\n20 0\n0 POINT\n10 1\n0 INSERT\n2 PONG\n0 ENDBLK\n"
       "0 BLOCK\n2 PONG\n10 0\n20 0\n0 POINT\n10 2\n0 INSERT\n2 PING\n0 ENDBLK\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    // Nesting is allowed, so only the self-insertion ends the placing.
    s.platform.answers.push_back(Answer::Yes);
    ASSERT_TRUE(s.Blocks(DrawingWithBlocks(c.blocks, "0 INSERT\n2 PING\n")));
    EXPECT_EQ(s.Stored(), c.points);
    // The too-complex report comes last, after the nested-block question.
    EXPECT_EQ(s.MessageTexts().back(), kExplodeTitle + std::string(kTooComplex));
  }
}

TEST(DxfReaderTest, DeepOrMultiplyingBlockStructuresAreCutShort) {
  // A chain of 20 blocks, each with a point and an insert of the next: followed 16 deep.
  std::string chain;
  for (int i = 0; i < 20; ++i) {
    chain += "0 BLOCK\n2 B" + std::to_string(i) + "\n10 0\n20 0\n0 POINT\n10 " + std::to_string(i) +
             "\n0 INSERT\n2 B" + std::to_string(i + 1) + "\n0 ENDBLK\n";
  }
  {
    Session s;
    ASSERT_TRUE(s.Blocks(DrawingWithBlocks(chain, "0 INSERT\n2 B0\n")));
    // One point per block followed, 16 in all, is stored before the depth cut.
    EXPECT_EQ(s.Stored(), 16);
    EXPECT_EQ(s.MessageTexts().back(), kExplodeTitle + std::string(kTooComplex));
  }
  // Three inserts of the next block on each of 14 levels would be 3^14 placements of an empty block.
  std::string fan;
  for (int i = 0; i < 14; ++i) {
    const std::string next = "0 INSERT\n2 F" + std::to_string(i + 1) + "\n";
    fan += "0 BLOCK\n2 F" + std::to_string(i) + "\n10 0\n20 0\n" + next + next + next + "0 ENDBLK\n";
  }
  Session s;
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks(fan, "0 INSERT\n2 F0\n")));
  // 3^14 is 4,782,969 placements; the read must finish and report the structure as too complex
  // instead of placing them all.
  EXPECT_EQ(s.MessageTexts().back(), kExplodeTitle + std::string(kTooComplex));
}

TEST(DxfReaderTest, BlockFilesLiveInTheTemporaryFolderOnlyDuringTheRead) {
  Session s;
  // A stale block file must be gone by the time the first element is drawn, while a file of
  // another kind must stay.
  s.folder.Write("temp/stale~.blk", "left by an earlier read");
  s.folder.Write("temp/keep.txt", "not ours");
  std::vector<std::string> seenDuringRead;
  // Lists the temporary folder while the read runs, at an element being drawn.
  s.ws.hooks.drawCurrentElement = [&] {
    for (const auto& entry : fs::directory_iterator(s.TempDir()))
      seenDuringRead.push_back(entry.path().filename().string());
    std::sort(seenDuringRead.begin(), seenDuringRead.end());
  };
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks(R"(
    0 BLOCK
    2 Door 1/2?
    70 0
    10 0
    20 0
    0 POINT
    10 1
    0 ENDBLK
    0 BLOCK
    2 XREF
    70 68
    10 0
    20 0
    0 POINT
    10 2
    0 ENDBLK)",
                                         "0 INSERT\n2 Door 1/2?\n0 INSERT\n2 XREF\n")));
  // Blanks go from names; "/" and "?" become "~". The block with flags above 64 is not copied.
  EXPECT_EQ(seenDuringRead, (std::vector<std::string>{"Door1~2~~.blk", "keep.txt"}));
  // Only Door's point is stored; the XREF block's insert yields nothing. A block file's name is
  // the cleaned block name followed by "~.blk".
  EXPECT_EQ(s.Stored(), 1);
  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(s.TempDir())) after.push_back(entry.path().filename().string());
  // After the read only the foreign file remains.
  EXPECT_EQ(after, std::vector<std::string>{"keep.txt"});
}

TEST(DxfReaderTest, ManyInsertsOfOneBlockReadItsFileOnce) {
  Session s;
  std::string inserts;
  for (int i = 0; i < 50; ++i) inserts += "0 INSERT\n2 B\n10 " + std::to_string(i) + "\n";
  int drawn = 0;
  // After the first copy is placed the file goes away; the other 49 come from what was read.
  s.ws.hooks.drawCurrentElement = [&] {
    if (++drawn == 1) fs::remove(s.TempDir() / "B~.blk");
  };
  ASSERT_TRUE(s.Blocks(DrawingWithBlocks("0 BLOCK\n2 B\n10 0\n20 0\n0 POINT\n10 0\n20 0\n0 ENDBLK\n", inserts)));
  EXPECT_EQ(s.Stored(), 50);
  // The last insert's point lands at its own X, 49, so every copy got its own placement.
  ExpectPoint(s, 49, 49, 0);
}

}  // namespace
}  // namespace nvx
