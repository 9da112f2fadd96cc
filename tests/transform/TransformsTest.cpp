// Xform and Mirror over the store: copies and moves, repetitions, one-axis scales with their arc
// question, refusals before anything changes, Escape, and chains left as groups.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/ChainNumbers.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "geometry/ElementTransform.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "transform/Transforms.h"

namespace nvx {
namespace {

// The platform of a window in which Escape was pressed while events ran.
class EscapingPlatform : public test::ScriptedPlatform {
 public:
  // Each event poll first runs the scripted platform, then raises AbortFlag whenever `ws` is set.
  // Any transform that looks at the window's events therefore sees Escape. Tests that must run to
  // the end set `ws` back to null first.
  void ProcessEvents() override {
    ScriptedPlatform::ProcessEvents();
    if (ws != nullptr) ws->AbortFlag = -1;
  }
  // Set by the fixture's constructor. When it is null, ProcessEvents behaves exactly like the
  // scripted platform.
  Workspace* ws = nullptr;
};

// One slot as the tests compare it.
struct Slot {
  int type = 0;
  int tag = 0;
  // P1..P6 of the record, copied from `P[1]`..`P[6]`; index 0 here is P1.
  std::array<double, 6> P{};
};

// Type and tag must match exactly, while each coordinate may differ by up to 1e-9. This lets
// rotated and scaled results compare without rounding noise.
bool operator==(const Slot& a, const Slot& b) {
  if (a.type != b.type || a.tag != b.tag) return false;
  for (std::size_t k = 0; k < 6; ++k)
    if (std::fabs(a.P[k] - b.P[k]) > 1e-9) return false;
  return true;
}

// Lets gtest print a failing slot's type, tag and six values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Slot& s) {
  out << "type " << s.type << " tag " << s.tag << " (";
  for (std::size_t k = 0; k < 6; ++k) out << (k ? ", " : "") << s.P[k];
  return out << ")";
}

// Both ends lie at z = 0, matching the lines the tests add.
Slot Line(double x1, double y1, double x2, double y2, int tag) { return {element_type::kLine, tag, {x1, y1, 0, x2, y2, 0}}; }

class TransformsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so `folder` and `platform` exist before this body
  // runs. Emptying slots 1..kScratchSlots and the chain table keeps leftovers out of the drawing.
  // Counting redraws through the hook lets tests check that a refusal draws nothing.
  TransformsTest() {
    platform.ws = &ws;
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = folder.path();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
    ClearChainTable(ws);
    ws.hooks.redrawAll = [this] { ++redraws; };
  }

  // Gives the element in `slot` the membership `tag`, taking its number from the pool once.
  void Tag(int slot, int tag) {
    // A positive tag marks a chain member and a negative one a group member; both draw on one
    // number pool. The loop allocates only until `inUse` reaches the number, so tagging -1 after 1
    // takes nothing new.
    const int number = std::abs(tag);
    while (ws.chains.table.inUse < number) AllocateChainNumber(ws);
    ws.store[slot].tag = static_cast<std::int16_t>(tag);
  }
  // A chain file for chain `number`, as chaining would have left it.
  std::filesystem::path ChainFile(int number) {
    const std::filesystem::path file = ChainFilePath(ws, number);
    // Only the file's existence matters to the tests: a move that turns the chain into a group
    // must delete it.
    std::ofstream(file, std::ios::binary) << "9,0,0,0,0,0\r\n";
    return file;
  }

  std::vector<Slot> Store() const {
    std::vector<Slot> slots;
    // Runs from the first drawing slot to ElementCount and keeps deleted slots too. This is how
    // the arc test can see the arc's deleted type in slot 11.
    for (int slot = kFirstDrawingSlot; slot <= ws.store.ElementCount; ++slot) {
      const ElementRecord& r = ws.store[slot];
      slots.push_back({DecodeType(r.code), r.tag, {r.P[1], r.P[2], r.P[3], r.P[4], r.P[5], r.P[6]}});
    }
    return slots;
  }

  // Only the shift, repetition count and copy flag are set; scale, angle, centre, axis mode and
  // slot range keep TransformRequest's defaults.
  TransformRequest Request(double dx, int repetitions, bool copy) const {
    TransformRequest request;
    request.dx = dx;
    request.repetitions = repetitions;
    request.copy = copy;
    return request;
  }

  // Declared before `platform` and `ws` so that its path exists when the constructor points the
  // workspace at it.
  test::TempFolder folder;
  EscapingPlatform platform;
  Workspace ws{platform};
  int redraws = 0;
};

TEST_F(TransformsTest, CopiesAreFreeInTheirSlotsAndTheGroupMovesToTheEnd) {
  AddLine(ws, 0, 0, 0, 5, 0, 0);
  Tag(11, -1);
  platform.ws = nullptr;  // no Escape
  // Copy k is shifted by 10k, giving x = 10, 20, 30. The copies, left free with tag 0, take slot
  // 11 onwards, and the tagged original is moved after them. One redraw covers all three
  // repetitions.
  const TransformOutcome outcome = TransformSelection(ws, Request(10, 3, true));
  EXPECT_FALSE(outcome.refused || outcome.aborted);
  EXPECT_EQ(outcome.processed, 3);
  EXPECT_EQ(Store(), (std::vector<Slot>{Line(10, 0, 15, 0, 0), Line(20, 0, 25, 0, 0), Line(30, 0, 35, 0, 0),
                                         Line(0, 0, 5, 0, -1)}));
  EXPECT_EQ(ws.counts.LineCount, 4);
  EXPECT_EQ(redraws, 1);
}

TEST_F(TransformsTest, ScaleRepetitionsGrowTheFactorAboutTheCentre) {
  AddLine(ws, 0, 0, 0, 10, 0, 0);
  AddPoint(ws, 5, 5, 0);  // free: stays where it is
  Tag(11, -1);
  platform.ws = nullptr;
  // Repetition k scales by 1 + k(scale − 1), so scale 2 gives factors 2 and 3, not 2 and 4. The
  // first copy takes the original's slot, the free point keeps slot 12, and the second copy and
  // the group follow it.
  TransformRequest request = Request(0, 2, true);
  request.scale = 2;
  request.centreX = 5;
  request.centreY = 5;
  TransformSelection(ws, request);
  // Factors 2 and 3 about (5, 5): (0, 0) lies 5 left and below it, (10, 0) 5 right and below.
  EXPECT_EQ(Store(), (std::vector<Slot>{Line(-5, -5, 15, -5, 0),
                                         {element_type::kPoint, 0, {5, 5, 0, 0, 0, 0}}, Line(-10, -10, 20, -10, 0),
                                         Line(0, 0, 10, 0, -1)}));
}

TEST_F(TransformsTest, MoveTurnsChainsIntoGroupsAndDeletesTheirFiles) {
  AddLine(ws, 0, 0, 0, 10, 0, 0);
  AddLine(ws, 0, 5, 0, 10, 5, 0);
  Tag(11, 1);
  Tag(12, -2);
  const std::filesystem::path file = ChainFile(1);
  TransformRequest request = Request(0, 1, false);
  request.angle = 90;
  request.centreX = 10;
  // centreY is left at its default of 0, so the turn is about (10, 0).
  TransformSelection(ws, request);
  // Turned a quarter about (10, 0): (0, 0) goes to (10, -10), (0, 5) to (5, -10).
  EXPECT_EQ(Store(), (std::vector<Slot>{Line(10, -10, 10, 0, -1), Line(5, -10, 5, 0, -2)}));
  EXPECT_FALSE(std::filesystem::exists(file));
  // Chain 1 became group 1, and it now counts as a group alongside group 2.
  EXPECT_EQ(ws.chains.table.groupsInUse, 2);
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());
}

TEST_F(TransformsTest, ARangeOfSlotsLeavesOtherChainsAndTheirFilesAlone) {
  AddLine(ws, 0, 0, 0, 10, 0, 0);
  AddLine(ws, 0, 5, 0, 10, 5, 0);
  Tag(11, 1);
  Tag(12, -2);
  const std::filesystem::path file = ChainFile(1);
  TransformRequest request = Request(3, 1, false);
  // Only slot 12 is transformed. The chain in slot 11 keeps its positive tag, its place and its
  // file.
  request.firstSlot = 12;
  request.lastSlot = 12;
  TransformSelection(ws, request);
  EXPECT_EQ(Store(), (std::vector<Slot>{Line(0, 0, 10, 0, 1), Line(3, 5, 13, 5, -2)}));
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(TransformsTest, HatchLinesMoveOnlyWhenGrouped) {
  for (int k = 0; k < 2; ++k) {
    AddLine(ws, 0, k, 0, 10, k, 0);
    // The record is added as a line and then recoded as a hatch line, so its points stay those of
    // a line.
    ws.store[11 + k].code = EncodeCode(element_type::kHatch, 0);
  }
  // A positive tag on a hatch line names its hatch set, not a group. The shift by 1 therefore
  // passes over it and moves only slot 12.
  ws.store[11].tag = 4;  // its hatch set
  Tag(12, -1);
  TransformSelection(ws, Request(1, 1, false));
  EXPECT_EQ(Store()[0], (Slot{element_type::kHatch, 4, {0, 0, 0, 10, 0, 0}}));
  EXPECT_EQ(Store()[1], (Slot{element_type::kHatch, -1, {1, 1, 0, 11, 1, 0}}));
}

TEST_F(TransformsTest, DimensionsKeepTheirKindThroughTheStore) {
  ElementBuffer& e = ws.CurrentElement;
  // Reset so that no field left over from an earlier element reaches the saved record.
  e = ElementBuffer{};
  e.type = element_type::kDimension;
  e.colour = 1003;  // a radius leader: centre, radius 5, label at (3, 0)
  e.P = {0, 1, 0, 0, 5, 3, 0};
  NewSlot(ws);
  // NewSlot appends a slot and SaveElem writes CurrentElement into it, so the two dimensions land
  // in slots 11 and 12.
  SaveElem(ws, ws.store.ElementCount);
  e.type = element_type::kDimension2;
  e.colour = 3;  // an angle dimension
  e.P = {0, 1, 0, 10, 100, 4, kAngleDimensionMarker};
  NewSlot(ws);
  SaveElem(ws, ws.store.ElementCount);
  Tag(11, -1);
  Tag(12, -1);
  TransformRequest request = Request(0, 1, false);
  request.angle = 90;
  request.scale = 2;
  TransformSelection(ws, request);
  // The turn and the doubling are applied about the default centre. The angle dimension's marker
  // in P6 comes through unchanged.
  EXPECT_EQ(Store(), (std::vector<Slot>{{element_type::kDimension, -1, {0, 2, 0, 10, 0, 6}},
                                         {element_type::kDimension2, -1, {0, 2, 100, 190, 8, kAngleDimensionMarker}}}));

  // A one-axis scale leaves dimensions as they are: not moved and not copied.
  request.axisMode = 1;
  request.copy = true;
  TransformSelection(ws, request);
  // Still 12 slots: with a one-axis scale the dimensions are neither moved nor copied, so no slot
  // is appended.
  EXPECT_EQ(ws.store.ElementCount, 12);
}

// The parameter is the axis mode: 1 scales along x only, 2 along y only.
class ArcQuestionTest : public TransformsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ArcQuestionTest, DecliningLeavesTheDrawingAsItWas) {
  AddArc(ws, 0, 0, 0, 10, 0, 90);
  Tag(11, -1);
  const std::vector<Slot> before = Store();
  // Cancel answers the conversion question. The transform must then report a refusal and leave the
  // arc untouched, after one message and one beep.
  platform.answers.push_back(Answer::Cancel);
  TransformRequest request = Request(0, 1, false);
  request.scale = 2;
  request.axisMode = GetParam();
  const TransformOutcome outcome = TransformSelection(ws, request);
  EXPECT_TRUE(outcome.refused);
  EXPECT_EQ(Store(), before);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "ARC's will be converted to LINES");
  EXPECT_EQ(platform.Messages()[0].title, "Modify Geometry");
  EXPECT_EQ(platform.Beeps(), 1);
}

// Mode 1 doubles x distances from the centre's x, mode 2 y distances; the quarter circle of
// radius 10 becomes 7 lines (see the chordal deviation's count) whose ends lie on the ellipse.
TEST_P(ArcQuestionTest, AgreeingScalesTheArcsLinesAlongOneAxis) {
  AddArc(ws, 0, 0, 0, 10, 0, 90);
  Tag(11, -1);
  platform.answers.push_back(Answer::Ok);
  TransformRequest request = Request(0, 1, false);
  request.scale = 2;
  request.axisMode = GetParam();
  request.centreX = 0;
  request.centreY = 0;
  TransformSelection(ws, request);
  const std::vector<Slot> store = Store();
  ASSERT_EQ(store.size(), 8u);
  // Slot 11 keeps the arc as a deleted element rather than erasing it, which is why Undelete
  // becomes enabled.
  EXPECT_EQ(store[0].type, DeletedType(element_type::kArc));
  // These are the semi-axes of the ellipse the radius-10 circle becomes: mode 1 stretches x to 20,
  // mode 2 stretches y to 20.
  const double ax = GetParam() == 1 ? 20 : 10, ay = GetParam() == 1 ? 10 : 20;
  for (std::size_t k = 1; k < store.size(); ++k) {
    const Slot& line = store[k];
    EXPECT_EQ(line.type, element_type::kLine);
    EXPECT_EQ(line.tag, -1);
    for (const std::size_t at : {0u, 3u})
      EXPECT_NEAR(std::pow(line.P[at] / ax, 2) + std::pow(line.P[at + 1] / ay, 2), 1, 1e-9) << k;
  }
  EXPECT_NEAR(store[1].P[0], ax, 1e-9);  // the first line starts on the x axis
  EXPECT_NEAR(store[7].P[4], ay, 1e-9);  // the last ends on the y axis
  EXPECT_EQ(ws.counts.ArcCount, 0);
  EXPECT_EQ(ws.counts.LineCount, 7);
  EXPECT_TRUE(ws.menus.Find("mnuCUnDelete")->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Modes, ArcQuestionTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "x_only" : "y_only"; });

struct Refusal {
  const char* name;
  double scale;
  int repetitions;
  const char* text;
};

// Each row runs as one test named by `name`. In the third row the 10-unit line becomes 1e-8 long,
// which the transform refuses as zero length.
const Refusal kRefusals[] = {
    {"scale_beyond_the_coordinate_limit", 1e308, 1, "Number outside Range"},
    {"factor_that_reaches_zero", 0.5, 2, "Number outside Range"},  // 1 + 2 (0.5 - 1) = 0
    {"line_shrunk_to_a_point", 1e-9, 1, "Zero Length not allowed"},
};

class RefusalTest : public TransformsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, NothingChangesAndTheBoxSaysWhy) {
  AddLine(ws, 1, 1, 0, 11, 1, 0);
  Tag(11, -1);
  const std::vector<Slot> before = Store();
  TransformRequest request = Request(0, GetParam().repetitions, true);
  request.scale = GetParam().scale;
  const TransformOutcome outcome = TransformSelection(ws, request);
  EXPECT_TRUE(outcome.refused);
  EXPECT_EQ(outcome.message, GetParam().text);
  // A refusal happens before any change. The store is unchanged and no redraw is made.
  EXPECT_EQ(Store(), before);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, GetParam().text);
  EXPECT_EQ(redraws, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformsTest, EscapeStopsBetweenRepetitionsKeepingWhatWasDone) {
  AddPoint(ws, 0, 0, 0);
  Tag(11, -1);
  // The first look at the window's events after repetition 1 finds Escape.
  const TransformOutcome outcome = TransformSelection(ws, Request(1, 10000, true));
  EXPECT_TRUE(outcome.aborted);
  EXPECT_EQ(outcome.processed, 1);
  EXPECT_EQ(Store(), (std::vector<Slot>{{element_type::kPoint, 0, {1, 0, 0, 0, 0, 0}},
                                         {element_type::kPoint, -1, {0, 0, 0, 0, 0, 0}}}));
  EXPECT_EQ(ws.chains.table.groupsInUse, 1);
  EXPECT_EQ(redraws, 1);
}

// The store stops growing one step past its growth limit (here 65426): 65502 slots from the
// initial 8202 in steps of 100. A one-point group copied that often fills it exactly; once more is refused.
TEST_F(TransformsTest, CopiesThatWouldOverrunTheStoreAreRefusedBeforeAny) {
  ws.store.SetGrowthLimit(65426);
  AddPoint(ws, 0, 0, 0);
  Tag(11, -1);
  platform.ws = nullptr;
  // Slots left before the limit: 65502 − 11 = 65491.
  const int room = 65502 - ws.store.ElementCount;
  TransformOutcome outcome = TransformSelection(ws, Request(1, room + 1, true));
  EXPECT_TRUE(outcome.refused);
  EXPECT_EQ(outcome.message, "Maximum number of elements exceeded");
  // The refused request copied nothing, so only the original remains in slot 11.
  EXPECT_EQ(ws.store.ElementCount, 11);

  outcome = TransformSelection(ws, Request(1, room, true));
  EXPECT_FALSE(outcome.refused);
  EXPECT_EQ(ws.store.ElementCount, 65502);
  // Copy k lies at x = k and fills slot 10 + k, so slot 65501 holds copy 65491.
  EXPECT_EQ(ws.store[65501].P[1], room);  // the last copy
  EXPECT_EQ(ws.store[65502].tag, -1);     // the group at the very end
  // Only the first call's refusal showed a message. The filling copy showed none.
  EXPECT_EQ(platform.Messages().size(), 1u);
}

TEST_F(TransformsTest, MirrorCopyLeavesTheOriginalFreeAndAppendsTheGroup) {
  AddArc(ws, 0, 0, 0, 1, 0, 90);
  AddLine(ws, 0, 0, 0, 1, 2, 0);
  Tag(11, 1);
  Tag(12, -2);
  const std::filesystem::path file = ChainFile(1);
  MirrorRequest request;
  request.mirrorX = true;
  request.centreX = 5;
  request.copy = true;
  const TransformOutcome outcome = MirrorSelection(ws, request);
  EXPECT_EQ(outcome.processed, 2);
  EXPECT_EQ(Store(), (std::vector<Slot>{{element_type::kArc, 0, {0, 0, 0, 1, 0, 90}}, Line(0, 0, 1, 2, 0),
                                         {element_type::kArc, -1, {10, 0, 0, 1, 90, 180}}, Line(10, 0, 9, 2, -2)}));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(ws.counts.ArcCount, 2);

  // Move: in place, in both axes about (5, 2).
  request.mirrorY = true;
  request.centreY = 2;
  request.copy = false;
  MirrorSelection(ws, request);
  const std::vector<Slot> store = Store();
  // Mirroring about (5, 2) in both axes turns the group half a turn in place: the arc centre goes
  // from (10, 0) to (0, 4) and its angles from 90..180 to 270..360.
  EXPECT_EQ(store[2], (Slot{element_type::kArc, -1, {0, 4, 0, 1, 270, 360}}));
  EXPECT_EQ(store[3], Line(0, 4, 1, 2, -2));
}

}  // namespace
}  // namespace nvx
