// IGES import: record layout, the three entity kinds, placement matrices, endings and bad input.
#include "files/IgesReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using test::ShownEvent;

// Pads on the left with spaces up to `width`; text already as long as `width` or longer comes back
// unchanged, not cut, so "7" at width 8 becomes seven blanks and then "7".
std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}
// Every directory entry field is eight columns wide, so integers go through here.
std::string Field(int value) { return RightAligned(std::to_string(value), 8); }

// One 80-column record: data in columns 1-72, section letter in 73, sequence number in 74-80.
std::string Record(std::string data, char section, int sequence) {
  // Data longer than 72 columns is cut off here, and shorter data is padded, so every record comes
  // out exactly 72 + 1 + 7 = 80 characters.
  data.resize(72, ' ');
  return data + section + RightAligned(std::to_string(sequence), 7);
}

// Lays out a small IGES file: start, global, directory entry, parameter data and terminate
// sections.
class IgesFile {
 public:
  // Adds an entity whose parameter data takes one record per piece; returns its directory
  // entry pointer.
  int AddInRecords(int type, std::vector<std::string> pieces, int matrix = 0) {
    entities_.push_back({type, std::move(pieces), matrix});
    // Each entity takes two directory records, so the n-th entity added starts at directory
    // sequence 2n - 1: the first gives 1, the second 3, the fourth 7. The matrix cases below write
    // these numbers directly as matrix pointers.
    return 2 * static_cast<int>(entities_.size()) - 1;
  }
  int Add(int type, const std::string& parameters, int matrix = 0) {
    return AddInRecords(type, {parameters}, matrix);
  }

  // The records, each followed by `lineEnd`.
  std::string Text(const std::string& lineEnd = "") const {
    // The global record declares the comma and semicolon as the parameter and record delimiters in
    // Hollerith form; the start record's text is never checked.
    std::vector<std::string> records = {Record("made by the reader's tests", 'S', 1), Record("1H,,1H;;", 'G', 1)};
    // Parameter data sequence number at which the next entity's records begin; it goes into the
    // entity's parameter pointer field.
    int parameterLine = 1;
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      const Entity& e = entities_[i];
      const int sequence = 2 * static_cast<int>(i) + 1;
      // First directory record: type, parameter pointer, four zero fields, the matrix pointer as
      // the seventh field, a zero label field and an all-zero status.
      records.push_back(Record(Field(e.type) + Field(parameterLine) + Field(0) + Field(0) + Field(0) + Field(0) +
                                   Field(e.matrix) + Field(0) + "00000000",
                               'D', sequence));
      // Second directory record: the fourth field holds the number of parameter records, which is
      // the entity's piece count.
      records.push_back(Record(Field(e.type) + Field(0) + Field(0) + Field(static_cast<int>(e.pieces.size())) +
                                   Field(0),
                               'D', sequence + 1));
      parameterLine += static_cast<int>(e.pieces.size());
    }
    // Parameter records are numbered from 1 again, in the order the entities were added, so they
    // match the pointers written above.
    int sequence = 1;
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      for (std::string piece : entities_[i].pieces) {
        // Pieces are padded to 64 columns, and column 65 is a blank, so the back pointer to the
        // entity's directory entry (2i + 1) fills columns 66-72.
        piece.resize(64, ' ');
        records.push_back(Record(piece + " " + RightAligned(std::to_string(2 * i + 1), 7), 'P', sequence++));
      }
    }
    // The terminate record gives each section's record count: one start, one global, two directory
    // records per entity, and `sequence - 1` parameter records.
    records.push_back(Record("S      1G      1D" + RightAligned(std::to_string(2 * entities_.size()), 7) + "P" +
                                 RightAligned(std::to_string(sequence - 1), 7),
                             'T', 1));
    std::string text;
    // With the default empty `lineEnd`, the records run together as one stream of fixed 80-column
    // records.
    for (const std::string& r : records) text += r + lineEnd;
    return text;
  }

 private:
  struct Entity {
    int type;
    std::vector<std::string> pieces;
    int matrix;
  };
  std::vector<Entity> entities_;
};

// An element as the store holds it.
struct Stored {
  // Type codes as the cases use them: 0 point, 1 line, 2 arc. For an arc, P1-P6 are centre X, Y,
  // Z, radius, start angle and end angle in degrees.
  int type;
  std::array<double, 6> P;
};

// Order counts, so elements must be stored in file order. The size assertion returns before any
// indexing if the counts differ.
void ExpectSame(const std::vector<Stored>& actual, const std::vector<Stored>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i));
    EXPECT_EQ(actual[i].type, expected[i].type);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(actual[i].P[k], expected[i].P[k], 1e-9) << "P" << k + 1;
  }
}

class IgesReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ws.messages.SetFirstDefaults(); }

  // Each call overwrites the same part.igs in the temporary folder, and its path goes to the
  // reader.
  bool Read(const std::string& bytes) { return ReadIgesFile(ws, folder.Write("part.igs", bytes).string()); }

  // Reads slots from `firstSlot` through `ElementCount` inclusive and takes P[1]..P[6]; P[0] is
  // not compared.
  std::vector<Stored> StoredElements(int firstSlot = kFirstDrawingSlot) const {
    std::vector<Stored> out;
    for (int slot = firstSlot; slot <= ws.store.ElementCount; ++slot) {
      const ElementRecord& r = ws.store[slot];
      out.push_back({DecodeType(r.code), {r.P[1], r.P[2], r.P[3], r.P[4], r.P[5], r.P[6]}});
    }
    return out;
  }

  // An element already in the drawing, which no import may disturb.
  void AddExistingLine() {
    // Line from (-1, -2, 0) to (-3, -4, 0); `ExpectExistingLineKept` checks P[4], the end X of -3.
    ws.CurrentElement.type = element_type::kLine;
    ws.CurrentElement.P = {0, -1, -2, 0, -3, -4, 0};
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
  }
  void ExpectExistingLineKept() const {
    ASSERT_GE(ws.store.ElementCount, kFirstDrawingSlot);
    EXPECT_EQ(DecodeType(ws.store[kFirstDrawingSlot].code), element_type::kLine);
    EXPECT_EQ(ws.store[kFirstDrawingSlot].P[4], -3);
  }

  // Declared before `ws`, so the folder and platform are built first and outlive the workspace
  // that holds the platform.
  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

struct EntityCase {
  const char* name;
  int type;
  std::vector<std::string> pieces;
  Stored expected;
};

// Arc angles are worked out from the centre: in "arc_through_zero_degrees" the start (0, -4) lies
// at 270 and the end (0, 4) at 90, and the end is stored as 90 + 360 = 450 so it stays above the
// start. In "blanks_inside_the_field_removed", " 1 2.5 " reads 12.5.
const EntityCase kEntityCases[] = {
    {"point", 116, {"116,1.,2.,3.;"}, {0, {1, 2, 3, 0, 0, 0}}},
    {"line", 110, {"110,0.,0.,0.,10.,5.,-2.;"}, {1, {0, 0, 0, 10, 5, -2}}},
    // Start and end both at (X1 + r, Y1).
    {"circle_with_equal_ends", 100, {"100,0.,5.,5.,7.,5.,7.,5.;"}, {2, {5, 5, 0, 2, 0, 360}}},
    {"arc_from_top_to_left", 100, {"100,1.5,0.,0.,0.,3.,-3.,0.;"}, {2, {0, 0, 1.5, 3, 90, 180}}},
    {"arc_from_left_to_right", 100, {"100,0.,1.,1.,-1.,1.,3.,1.;"}, {2, {1, 1, 0, 2, 180, 360}}},
    {"arc_through_zero_degrees", 100, {"100,0.,0.,0.,0.,-4.,0.,4.;"}, {2, {0, 0, 0, 4, 270, 450}}},
    {"arc_starting_along_x", 100, {"100,0.,0.,0.,2.,0.,0.,2.;"}, {2, {0, 0, 0, 2, 0, 90}}},
    {"d_and_e_exponents", 116, {"116,1.5D2,-2.5d-1,1.E1;"}, {0, {150, -0.25, 10, 0, 0, 0}}},
    {"empty_parameters_read_zero", 110, {"110,,,,1.,1.,;"}, {1, {0, 0, 0, 1, 1, 0}}},
    {"text_that_is_no_number_reads_zero", 116, {"116,nan,inf,2.;"}, {0, {0, 0, 2, 0, 0, 0}}},
    {"blanks_inside_the_field_removed", 116, {"116, 1 2.5 , -3 ,0;"}, {0, {12.5, -3, 0, 0, 0, 0}}},
    // Numbers split across records join again once the records are appended.
    {"entity_over_several_records", 110, {"110,1.,2.,", "3.,4", "0.,5", "0.,6.;"}, {1, {1, 2, 3, 40, 50, 6}}},
};

class IgesEntityTest : public IgesReaderTest, public ::testing::WithParamInterface<EntityCase> {};

TEST_P(IgesEntityTest, BecomesTheElementWorkedOutByHand) {
  const EntityCase& c = GetParam();
  // The colour and layer set here beforehand must be the ones the stored element takes on.
  ws.layers.CurrentColour = 6;
  ws.CurrentElement.layer = 4;
  IgesFile file;
  file.AddInRecords(c.type, c.pieces);
  ASSERT_TRUE(Read(file.Text()));
  ExpectSame(StoredElements(), {c.expected});
  EXPECT_EQ(ws.store[kFirstDrawingSlot].colour, 6);
  EXPECT_EQ(DecodeLayer(ws.store[kFirstDrawingSlot].code), 4);
}

// Each instance is named after its case, so a failure names the entity kind.
INSTANTIATE_TEST_SUITE_P(Kinds, IgesEntityTest, ::testing::ValuesIn(kEntityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IgesReaderTest, CountsElementsAndReportsRefusedZeroLengthLines) {
  IgesFile file;
  // Expected counts: the zero-length line is refused, leaving five elements. End points are one
  // per point, two for the line and two per arc, counting the full circle as well: 2 + 2 + 4.
  file.Add(116, "116,0.,0.,0.;");
  file.Add(110, "110,5.,5.,0.,5.,5.,0.;");  // both ends equal
  file.Add(110, "110,0.,0.,0.,1.,0.,0.;");
  file.Add(100, "100,0.,0.,0.,1.,0.,1.,0.;");
  file.Add(116, "116,9.,9.,0.;");
  file.Add(100, "100,0.,3.,3.,4.,3.,3.,4.;");
  // The "\r\n" endings also make the progress maximum checked below depend on the bytes actually
  // written.
  const std::string text = file.Text("\r\n");
  ASSERT_TRUE(Read(text));

  EXPECT_EQ(ws.store.ElementCount, kScratchSlots + 5);
  EXPECT_EQ(ws.counts.PointCount, 2);
  EXPECT_EQ(ws.counts.LineCount, 1);
  EXPECT_EQ(ws.counts.ArcCount, 2);
  EXPECT_EQ(ws.counts.EndPointCount, 2 + 2 + 4);
  EXPECT_EQ(ws.lastImportRejected, 1);
  EXPECT_EQ(ws.zeroLengthReport, ZeroLengthReport::Message) << "interactive reporting comes back";

  const std::vector<ShownEvent> messages = platform.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Import Information");
  EXPECT_EQ(messages[0].text, "1 Zero Length Line(s) Ignored");
  EXPECT_EQ(messages[0].icon, Icon::Warning);

  std::string path = (folder / "part.igs").string();
  // The status message names the path in capitals, so the expected text is built in the same way.
  for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(platform.LastStatus(), "Loaded File [" + path + "]");
  ASSERT_FALSE(platform.events.empty());
  const auto shown = std::find_if(platform.events.begin(), platform.events.end(),
                                  [](const ShownEvent& e) { return e.kind == ShownEvent::Kind::Progress; });
  ASSERT_NE(shown, platform.events.end());
  EXPECT_EQ(shown->title, "show");
  // The progress bar is shown with a maximum one above the file's byte count.
  EXPECT_EQ(shown->text, std::to_string(text.size() + 1));
  EXPECT_EQ(platform.events.back().kind, ShownEvent::Kind::Message) << "the report comes after the progress bar";
}

TEST_F(IgesReaderTest, LineEndsAfterColumn80DoNotChangeWhatIsRead) {
  IgesFile file;
  file.AddInRecords(110, {"110,0.,0.,0.,", "25.,0.,0.;"});
  file.Add(100, "100,0.,10.,0.,10.,5.,5.,0.;");
  file.Add(116, "116,-1.,-2.,0.;");
  // The arc has centre (10, 0) and radius 5, going from (10, 5) at 90 degrees to (5, 0) at 180.
  const std::vector<Stored> expected = {
      {1, {0, 0, 0, 25, 0, 0}}, {2, {10, 0, 0, 5, 90, 180}}, {0, {-1, -2, 0, 0, 0, 0}}};
  for (const char* lineEnd : {"", "\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
    // Resetting the count and the events makes each pass store from `kFirstDrawingSlot` and check
    // only its own status.
    ws.store.ElementCount = kScratchSlots;
    platform.events.clear();
    ASSERT_TRUE(Read(file.Text(lineEnd)));
    ExpectSame(StoredElements(), expected);
    EXPECT_NE(platform.LastStatus().find("Loaded File ["), std::string::npos);
  }
}

TEST_F(IgesReaderTest, ExtensionIsAddedToAPathWithoutAPointAndAMissingFileIsNamed) {
  IgesFile file;
  file.Add(116, "116,1.,1.,0.;");
  folder.Write("part.igs", file.Text());
  const std::string folderText = folder.path().string();
  // The first call's path must be a path without any point at all, which holds only if the folder
  // name has none.
  ASSERT_EQ(folderText.find('.'), std::string::npos) << "the test needs a folder name without a point";

  EXPECT_TRUE(ReadIgesFile(ws, (folder / "part").string()));
  // One point was read from part.igs, so the count is exactly `kFirstDrawingSlot`.
  EXPECT_EQ(ws.store.ElementCount, kFirstDrawingSlot);

  std::string capitals = folderText;
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // "part.iges" already has a point, so no extension is added and the file is not found. The
  // message repeats the name as given, in capitals.
  for (const char* name : {"missing", "part.iges"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadIgesFile(ws, (folder / name).string()));
    std::string shown = name;
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(platform.LastStatus(), "File [" + capitals + "/" + shown + "] not found");
    // A failed read adds no element, so the count stays at the one point read earlier.
    EXPECT_EQ(ws.store.ElementCount, kFirstDrawingSlot);
  }
}

// Rows of the transformation matrix entity: R11 R12 R13 T1 R21 R22 R23 T2 R31 R32 R33 T3.
std::string Matrix(const char* rows) { return std::string("124,") + rows + ";"; }

struct MatrixCase {
  const char* name;
  // Builds the file: the entities under test name the matrix their test places them by.
  void (*build)(IgesFile& file);
  std::vector<Stored> expected;
};

// Worked numbers: the translation moves (1, 2, 3) to (11, 22, 8). The 90-degree turn maps (x, y)
// to (-y, x), so the arc's centre (2, 0) goes to (0, 2) and its angles gain 90. The mirror maps x
// to 10 - x and z to -z, so the line (1, 2, 3)-(4, 5, 6) becomes (9, 2, -3)-(6, 5, -6).
const MatrixCase kMatrixCases[] = {
    {"translation",
     [](IgesFile& f) {
       const int m = f.Add(124, Matrix("1.,0.,0.,10.,0.,1.,0.,20.,0.,0.,1.,5."));
       f.Add(116, "116,1.,2.,3.;", m);
       f.Add(110, "110,0.,0.,0.,1.,0.,0.;", m);
       f.Add(100, "100,0.,0.,0.,5.,0.,0.,5.;", m);
     },
     {{0, {11, 22, 8, 0, 0, 0}}, {1, {10, 20, 5, 11, 20, 5}}, {2, {10, 20, 5, 5, 0, 90}}}},
    {"rotation_by_90_degrees",
     [](IgesFile& f) {
       const int m = f.Add(124, Matrix("0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0."));
       f.Add(116, "116,1.,0.,0.;", m);
       f.Add(100, "100,0.,2.,0.,7.,0.,2.,5.;", m);  // 0 to 90 degrees about (2, 0)
     },
     {{0, {0, 1, 0, 0, 0, 0}}, {2, {0, 2, 0, 5, 90, 180}}}},
    // A clockwise arc written as an anticlockwise one turned over about Y: from (10, 5) the
    // short way round to (5, 0), which is 90 to 180 degrees anticlockwise.
    {"mirror_makes_a_clockwise_arc",
     [](IgesFile& f) {
       const int m = f.Add(124, Matrix("-1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,-1.,0."));
       f.Add(100, "100,0.,0.,0.,5.,0.,0.,5.;", m);
       f.Add(110, "110,1.,2.,3.,4.,5.,6.;", m);
     },
     {{2, {10, 0, 0, 5, 90, 180}}, {1, {9, 2, -3, 6, 5, -6}}}},
    // The entity names A (move 10 along X), A names B (turn 90 degrees): B after A.
    {"composed_matrices",
     [](IgesFile& f) {
       const int b = f.Add(124, Matrix("0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0."));
       const int a = f.Add(124, Matrix("1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0."), b);
       // The point (1, 0, 0) is moved by A to (11, 0, 0) and then turned by B to (0, 11, 0);
       // applying B first would give (10, 1, 0).
       f.Add(116, "116,1.,0.,0.;", a);
       f.Add(100, "100,0.,0.,0.,1.,0.,0.,1.;", a);
       // The 402 entity adds nothing to the store, as the expected list holds only two elements.
       f.Add(402, "402,2,1,3;");
     },
     {{0, {0, 11, 0, 0, 0, 0}}, {2, {0, 10, 0, 1, 90, 180}}}},
    // The matrix's parameter data comes after the entity that names it.
    {"matrix_after_the_entity",
     [](IgesFile& f) {
       // Pointer 3 is the second entity added, the matrix whose parameter data follows this
       // point's.
       f.Add(116, "116,1.,2.,3.;", 3);
       f.Add(124, Matrix("1.,0.,0.,10.,0.,1.,0.,20.,0.,0.,1.,5."));
     },
     {{0, {11, 22, 8, 0, 0, 0}}}},
    // A names B and B names A: each is applied once.
    {"matrices_naming_each_other",
     [](IgesFile& f) {
       // Entity 1 moves X by 1 and names entity 3, which moves Y by 1 and names entity 1 again.
       // The point at the origin ends at (1, 1, 0) because the chain stops instead of going round
       // it again.
       f.Add(124, Matrix("1.,0.,0.,1.,0.,1.,0.,0.,0.,0.,1.,0."), 3);
       f.Add(124, Matrix("1.,0.,0.,0.,0.,1.,0.,1.,0.,0.,1.,0."), 1);
       f.Add(116, "116,0.,0.,0.;", 1);
       // Entity 7 is the fourth added, so it names itself; its Z move of 7 is applied just once.
       f.Add(124, Matrix("1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,7."), 7);  // names itself
       f.Add(116, "116,0.,0.,0.;", 7);
     },
     {{0, {1, 1, 0, 0, 0, 0}}, {0, {0, 0, 7, 0, 0, 0}}}},
};

class IgesMatrixTest : public IgesReaderTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(IgesMatrixTest, PlacesEntitiesByTheMatrixTheirEntryNames) {
  IgesFile file;
  GetParam().build(file);
  ASSERT_TRUE(Read(file.Text("\r\n")));
  ExpectSame(StoredElements(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Matrices, IgesMatrixTest, ::testing::ValuesIn(kMatrixCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IgesReaderTest, ContinuationRecordThatLooksLikeALineIsNotOne) {
  IgesFile file;
  // A spline whose second parameter record happens to start with "110,".
  file.AddInRecords(126, {"126,1,1,0,0,1,0,0.,0.,", "110,0.,0.,0.,1.,1.,0.;"});
  file.Add(116, "116,4.,4.,0.;");
  ASSERT_TRUE(Read(file.Text()));
  ExpectSame(StoredElements(), {{0, {4, 4, 0, 0, 0, 0}}});
}

TEST_F(IgesReaderTest, FileEndingInsideAnEntityStopsWithAWarningAndKeepsWhatWasRead) {
  AddExistingLine();
  IgesFile file;
  file.Add(110, "110,0.,0.,0.,1.,0.,0.;");
  file.AddInRecords(110, {"110,7.,7.,0.,", "8.,8.,0.;"});
  std::string text = file.Text();
  // With no line ends, the piece starts at the first column of its record, so 80 characters later
  // is that record's end. The second line's remaining parameters and the terminate record are
  // lost.
  text.resize(text.find("110,7.,7.,0.,") + 80);  // cut after the first record of the second line
  // Running out mid-entity still counts as a successful read, with the warning given through the
  // status and a beep.
  EXPECT_TRUE(Read(text));

  EXPECT_EQ(platform.LastStatus(), "End of File reached unexpectedly");
  EXPECT_EQ(platform.Beeps(), 1);
  ExpectSame(StoredElements(), {{1, {-1, -2, 0, -3, -4, 0}}, {1, {0, 0, 0, 1, 0, 0}}});
  EXPECT_EQ(ws.zeroLengthReport, ZeroLengthReport::Message);
}

// Stops the import by raising the abort flag the first time events are let through.
class EscapePressingPlatform : public test::ScriptedPlatform {
 public:
  Workspace* ws = nullptr;
  // The base handling runs first. After that, every pass through here raises the flag, so the
  // first chance the reader gives to process events stops the import.
  void ProcessEvents() override {
    ScriptedPlatform::ProcessEvents();
    ws->AbortFlag = -1;
  }
};

TEST(IgesReaderAbortTest, AbortFlagEndsTheImportAtTheNext17RecordMark) {
  test::TempFolder folder;
  EscapePressingPlatform platform;
  Workspace ws{platform};
  platform.ws = &ws;
  ws.messages.SetFirstDefaults();
  // Parameter records only, one point in each.
  std::string text;
  // Only parameter records, with no other sections. Point i has X = i, so the slot checked below,
  // `kScratchSlots + 17`, must hold X = 17.
  for (int i = 1; i <= 40; ++i) text += Record("116," + std::to_string(i) + ".,0.,0.;", 'P', i);
  ASSERT_TRUE(ReadIgesFile(ws, folder.Write("points.igs", text).string()));

  EXPECT_EQ(ws.store.ElementCount, kScratchSlots + 17);
  EXPECT_EQ(ws.store[kScratchSlots + 17].P[1], 17);
  EXPECT_EQ(ws.AbortFlag, 0) << "cleared when the import ends";
  // Events were let through exactly once, at the 17th record, and the progress value then stood at
  // 17 records of 80 bytes.
  EXPECT_EQ(platform.processEventsCalls, 1);
  EXPECT_EQ(platform.LastStatus().find("Loaded"), std::string::npos);
  const auto progress = std::find_if(platform.events.begin(), platform.events.end(), [](const ShownEvent& e) {
    return e.kind == ShownEvent::Kind::Progress && e.title == "value";
  });
  ASSERT_NE(progress, platform.events.end());
  EXPECT_EQ(progress->text, std::to_string(17 * 80));
}

std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  // A fixed seed makes the bytes the same on every run. The arithmetic wraps modulo 2^32, and each
  // byte is the top 8 bits of the state.
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

std::string OneRecordFile(const std::string& parameters) {
  // One parameter record and a terminate record, with no start, global or directory sections.
  return Record(parameters, 'P', 1) + Record("S      0G      0D      0P      1", 'T', 1);
}

TEST_F(IgesReaderTest, SurvivesBadInputAndKeepsTheDrawing) {
  struct Case {
    const char* name;
    std::string bytes;
    int stored;  // elements added; -1 when any number will do
  };
  // A megabyte of 'x' in a single run, with no line end anywhere.
  const std::string megabyte(1 << 20, 'x');
  const Case cases[] = {
      {"random_bytes", RandomBytes(200000), -1},
      {"nul_bytes", std::string(20000, '\0'), 0},
      {"nul_bytes_inside_an_entity", OneRecordFile(std::string("116,1.\0\0,2.,0.;", 15)), 1},
      {"number_beyond_a_double", OneRecordFile("116,1e400,0.,0.;"), 0},
      {"matrix_beyond_a_double", OneRecordFile("124,1D999,0,0,0,0,1,0,0,0,0,1,0;"), 0},
      {"megabyte_line_without_line_ends", megabyte, 0},
      {"megabyte_of_line_ends", std::string(1 << 20, '\n'), 0},
      {"entity_never_closed", "110," + std::string(1 << 20, '7'), 0},
      {"megabyte_number",
       OneRecordFile("116,0.,0.,0.;") + "116," + std::string(1 << 20, '9') + ";" + std::string(80, ' '), 1},
      {"empty_file", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty drawing holding only the one existing line. The read's
    // result is ignored, because only the drawing's state is checked.
    ws.store.ElementCount = kScratchSlots;
    AddExistingLine();
    Read(c.bytes);
    ExpectExistingLineKept();
    if (c.stored >= 0) {
      EXPECT_EQ(ws.store.ElementCount - kFirstDrawingSlot, c.stored);
    }
    ws.LoadDeleted = false;
    // Starts after the existing line. Elements that load with a negative type are skipped, and
    // every other one must hold only finite numbers.
    for (int slot = kFirstDrawingSlot + 1; slot <= ws.store.ElementCount; ++slot) {
      LoadElem(ws, slot);
      if (ws.CurrentElement.type < 0) continue;
      for (std::size_t k = 1; k <= 6; ++k) EXPECT_TRUE(std::isfinite(ws.CurrentElement.P[k])) << slot;
    }
    // Whatever happened during the read, reporting of zero-length lines must be back to
    // interactive messages afterwards.
    EXPECT_EQ(ws.zeroLengthReport, ZeroLengthReport::Message);
  }
}

}  // namespace
}  // namespace nvx
