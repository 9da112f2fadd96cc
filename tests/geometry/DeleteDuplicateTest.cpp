// Delete Duplicate: which elements go, its progress and abort, and the hashed pass against
// the plain comparison of every pair.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "geometry/DeleteDuplicate.h"
#include "geometry/DeleteElements.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using Params = std::array<double, 7>;

constexpr int kHiddenLayer = 3;

struct Erased {
  int type;
  Params P;
  bool operator==(const Erased&) const = default;
};

// A drawing with layer 3 hidden, whose erase hook notes what it erased.
struct Drawing {
  Drawing() {
    ws.messages.SetFirstDefaults();
    ws.zeroLengthReport = ZeroLengthReport::Quiet;
    ws.layers.LayerVisible[kHiddenLayer] = false;
    ws.hooks.eraseCurrentElement = [this] { erased.push_back({ws.CurrentElement.type, ws.CurrentElement.P}); };
  }

  // Saves an element as a reader would; a negative type stores it already deleted.
  int Put(int type, const Params& P, int layer = 0, int tag = 0) {
    ElementBuffer& e = ws.CurrentElement;
    e = ElementBuffer{};
    e.type = type;
    e.layer = layer;
    e.tag = tag;
    e.P = P;
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
    if (e.type >= 0) CountElement(ws.counts, e.type, +1);
    return ws.store.ElementCount;
  }

  int Type(int index) const { return DecodeType(ws.store[index].code); }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  std::vector<Erased> erased;
};

bool Visible(const Workspace& ws, int layer) {
  return layer >= 0 && layer <= kHighlightLayer && ws.layers.LayerVisible[static_cast<std::size_t>(layer)];
}

// The pass exactly as it reads: each live element on a visible layer against every later
// one, deleting as it goes. Slow, and the measure of the hashed pass.
DuplicateResult PairwiseDeleteDuplicates(Workspace& ws) {
  DuplicateResult result;
  const int last = ws.store.LastSlot();
  ws.AbortFlag = 0;
  ws.platform.SetStatusText(ws.Text(21));
  ws.platform.ShowProgress(last - 10);
  for (int j = 11; j <= last; ++j) {
    LoadElem(ws, j);
    const ElementBuffer mine = ws.CurrentElement;
    if (mine.type < 0 || !Visible(ws, mine.layer)) continue;
    if ((j - 11) % 5 == 0) {
      ws.platform.SetStatusText(ws.Text(21) + FormatGeneral(j - 10) + " -" + FormatGeneral(j - 6));
      ws.platform.SetProgress(j - 10);
      KeepResponsive(ws);
      if (ws.AbortFlag == -1) {
        ws.platform.HideProgress();
        ws.AbortFlag = 0;
        result.aborted = true;
        return result;
      }
    }
    for (int i = j + 1; i <= last; ++i) {
      LoadElem(ws, i);
      ElementBuffer& other = ws.CurrentElement;
      // A deleted element loads only its (negative) type, so it never matches.
      if (other.type != mine.type || !Visible(ws, other.layer)) continue;
      bool same = true;
      for (int k = 1; k <= 6; ++k) same = same && PBROUND(other.P[k], 5) == PBROUND(mine.P[k], 5);
      const bool reversed = mine.type == 1 && other.P[1] == mine.P[4] && other.P[2] == mine.P[5] &&
                            other.P[3] == mine.P[6] && other.P[4] == mine.P[1] && other.P[5] == mine.P[2] &&
                            other.P[6] == mine.P[3];
      if (!same && !reversed) continue;
      if (ws.hooks.eraseCurrentElement) ws.hooks.eraseCurrentElement();
      other.tag -= kRestoreMarkOffset;
      other.type = -(mine.type + 10);
      SaveElem(ws, i);
      CountElement(ws.counts, mine.type, -1);
      ++result.deleted;
    }
  }
  ws.platform.HideProgress();
  ws.platform.SetStatusText(ws.Text(1072) + std::to_string(result.deleted) + ws.Text(1014));
  return result;
}

Params Line(double x1, double y1, double z1, double x2, double y2, double z2) { return {0, x1, y1, z1, x2, y2, z2}; }
Params At(double x, double y = 0) { return {0, x, y, 0, 0, 0, 0}; }

struct Placed {
  int type;  // negative: stored already deleted
  Params P;
  int layer = 0;
};

struct DuplicateCase {
  const char* name;
  std::vector<Placed> elements;
  std::vector<int> deleted;  // positions in `elements` (slot 11 is position 0)
};

constexpr int kL = element_type::kLine;
constexpr int kP = element_type::kPoint;
constexpr int kA = element_type::kArc;

const DuplicateCase kDuplicateCases[] = {
    {"line_drawn_twice_in_opposite_directions", {{kL, Line(0, 0, 0, 10, 5, 0)}, {kL, Line(10, 5, 0, 0, 0, 0)}}, {1}},
    // The reversed test is exact, and rounding compares start with start.
    {"reversed_line_must_match_exactly",
     {{kL, Line(0, 0, 0, 10, 5, 0)}, {kL, Line(10.000001, 5, 0, 0, 0, 0)}}, {}},
    {"reversed_line_needs_equal_z", {{kL, Line(0, 0, 0, 10, 5, 1)}, {kL, Line(10, 5, 0, 0, 0, 0)}}, {}},
    // 1.000004 and 0.999996 both round to 1.00000.
    {"rounding_together", {{kP, At(1.000004, 2)}, {kP, At(0.999996, 2)}}, {1}},
    // 1.000004 rounds to 1.00000, 1.000006 to 1.00001.
    {"rounding_apart", {{kP, At(1.000004, 2)}, {kP, At(1.000006, 2)}}, {}},
    // Halves round away from zero: 1.000005 and 1.000014 give 1.00001, 1.0000049 gives 1.00000.
    {"half_rounds_away_from_zero", {{kP, At(1.000005)}, {kP, At(1.0000049)}, {kP, At(1.000014)}}, {2}},
    // -0.000004 rounds to a zero that must meet +0; -0.000006 rounds to -0.00001.
    {"signed_zero", {{kP, At(-0.000004)}, {kP, At(0.000004)}, {kP, At(-0.000006)}}, {1}},
    // B is A reversed and goes at A's turn; C rounds like B but is no duplicate of A, and B,
    // deleted, has no turn: C stays.
    {"deleted_element_deletes_nothing",
     {{kL, Line(0, 0, 0, 10, 0, 0)}, {kL, Line(10, 0, 0, 0, 0, 0)}, {kL, Line(10.000001, 0, 0, 0, 0, 0)}},
     {1}},
    // The same three with B first: B deletes A by reversal and C by rounding.
    {"survivor_deletes_by_either_rule",
     {{kL, Line(10, 0, 0, 0, 0, 0)}, {kL, Line(0, 0, 0, 10, 0, 0)}, {kL, Line(10.000001, 0, 0, 0, 0, 0)}},
     {1, 2}},
    // 1.000004 -> 1.00000, 1.000006 -> 1.00001, 0.999996 -> 1.00000, 1.000014 -> 1.00001.
    {"two_survivors_each_keep_their_own",
     {{kP, At(1.000004)}, {kP, At(1.000006)}, {kP, At(0.999996)}, {kP, At(1.000014)}}, {2, 3}},
    {"hidden_layer_takes_no_part",
     {{kL, Line(0, 0, 0, 10, 0, 0), kHiddenLayer},
      {kL, Line(0, 0, 0, 10, 0, 0)},
      {kL, Line(0, 0, 0, 10, 0, 0)},
      {kL, Line(10, 0, 0, 0, 0, 0), kHiddenLayer}},
     {2}},
    {"already_deleted_elements_take_no_part",
     {{DeletedType(kL), Line(0, 0, 0, 10, 0, 0)},
      {kL, Line(0, 0, 0, 10, 0, 0)},
      {DeletedType(kL), Line(0, 0, 0, 10, 0, 0)},
      {kL, Line(10, 0, 0, 0, 0, 0)}},
     {3}},
    // A hatch line has a line's parameters but is another type, and only lines match reversed.
    {"types_must_match",
     {{kL, Line(0, 0, 0, 10, 0, 0)},
      {element_type::kHatch, Line(0, 0, 0, 10, 0, 0)},
      {element_type::kHatch, Line(10, 0, 0, 0, 0, 0)},
      {element_type::kHandLine, Line(0, 0, 0, 10, 0, 0)},
      {kP, Line(0, 0, 0, 10, 0, 0)}},
     {}},
    {"arcs_compare_all_six",
     {{kA, {0, 0, 0, 0, 5, 0, 90}}, {kA, {0, 0, 0, 0, 5, 0, 180}}, {kA, {0, 0, 0, 0, 5.000001, 0, 90}}},
     {2}},
};

class DuplicateCaseTest : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateCaseTest, HashedAndPairwisePassesDeleteTheWorkedOutElements) {
  const DuplicateCase& c = GetParam();
  for (const bool hashed : {true, false}) {
    Drawing d;
    for (const Placed& s : c.elements) d.Put(s.type, s.P, s.layer);
    const DuplicateResult result = hashed ? DeleteDuplicates(d.ws) : PairwiseDeleteDuplicates(d.ws);
    std::vector<int> deleted;
    for (std::size_t pos = 0; pos < c.elements.size(); ++pos) {
      const int slot = kFirstDrawingSlot + static_cast<int>(pos);
      if (c.elements[pos].type >= 0 && d.Type(slot) < 0) deleted.push_back(static_cast<int>(pos));
      // An element deleted before keeps its membership: it was not deleted again.
      if (c.elements[pos].type < 0) {
        EXPECT_EQ(d.ws.store[slot].tag, 0);
      }
    }
    const char* pass = hashed ? "hashed" : "pairwise";
    EXPECT_EQ(deleted, c.deleted) << pass;
    EXPECT_EQ(result.deleted, static_cast<int>(c.deleted.size())) << pass;
    EXPECT_FALSE(result.aborted) << pass;
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DuplicateCaseTest, ::testing::ValuesIn(kDuplicateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteDuplicateTest, DuplicatesGoWithTheRestoreMarkAndUndeleteLastDeleteBringsThemBack) {
  Drawing d;
  const int line = d.Put(kL, Line(0, 0, 0, 10, 5, 0));
  const int reversed = d.Put(kL, Line(10, 5, 0, 0, 0, 0));
  const int point = d.Put(kP, At(3, 4));
  const int chainedCopy = d.Put(kP, At(3, 4), 0, 4);  // member of chain 4
  d.ws.DrawingModified = false;

  EXPECT_EQ(DeleteDuplicates(d.ws).deleted, 2);

  EXPECT_EQ(d.Type(reversed), -11);
  EXPECT_EQ(d.ws.store[reversed].tag, -kRestoreMarkOffset);
  EXPECT_EQ(d.Type(chainedCopy), -10);
  EXPECT_EQ(d.ws.store[chainedCopy].tag, 4 - kRestoreMarkOffset);
  EXPECT_EQ(d.Type(line), kL);
  EXPECT_EQ(d.Type(point), kP);
  EXPECT_EQ(d.ws.counts.LineCount, 1);
  EXPECT_EQ(d.ws.counts.PointCount, 1);
  EXPECT_EQ(d.ws.counts.EndPointCount, 3);
  EXPECT_TRUE(d.ws.DrawingModified);
  EXPECT_EQ(d.erased, (std::vector<Erased>{{kL, Line(10, 5, 0, 0, 0, 0)}, {kP, At(3, 4)}}));

  EXPECT_EQ(UndeleteLastDelete(d.ws), 2);
  EXPECT_EQ(d.Type(reversed), kL);
  EXPECT_EQ(d.ws.store[reversed].tag, 0);
  EXPECT_EQ(d.Type(chainedCopy), kP);
  EXPECT_EQ(d.ws.store[chainedCopy].tag, 4);
  EXPECT_EQ(d.ws.counts.EndPointCount, 6);
}

std::vector<std::string> Shown(const test::ScriptedPlatform& platform) {
  std::vector<std::string> shown;
  for (const test::ShownEvent& e : platform.events) {
    using Kind = test::ShownEvent::Kind;
    if (e.kind == Kind::Status) shown.push_back("status " + e.text);
    if (e.kind == Kind::Progress) shown.push_back(e.title + (e.text.empty() ? "" : " " + e.text));
    if (e.kind == Kind::Message || e.kind == Kind::Beep) shown.push_back("message or beep " + e.text);
  }
  return shown;
}

TEST(DeleteDuplicateTest, ProgressAtEveryFifthSlotOfAVisibleLiveElement) {
  Drawing d;
  // Twelve points in slots 11..22; slot 16 lies on the hidden layer, so its turn shows nothing;
  // slot 22 repeats slot 11.
  for (int n = 0; n < 11; ++n) d.Put(kP, At(n), n == 5 ? kHiddenLayer : 0);
  d.Put(kP, At(0));

  DeleteDuplicates(d.ws);

  EXPECT_EQ(Shown(d.platform), (std::vector<std::string>{
                                   "status Checking Elements",
                                   "show 12",
                                   "status Checking Elements 1 - 5",
                                   "value 1",
                                   "status Checking Elements 11 - 15",
                                   "value 11",
                                   "hide",
                                   "status Deleted 1 Duplicate(s)",
                               }));
  EXPECT_GE(d.platform.processEventsCalls, 1);
}

// Pending events run at every pause; the right button (here: the Nth pause) sets the abort flag.
class AbortingPlatform : public test::ScriptedPlatform {
 public:
  Workspace* ws = nullptr;
  int abortAtCall = 0;
  void ProcessEvents() override {
    ScriptedPlatform::ProcessEvents();
    ws->lastEventsRun = {};  // let the next pause run events too, however soon it comes
    if (processEventsCalls == abortAtCall) ws->AbortFlag = -1;
  }
};

TEST(DeleteDuplicateTest, AbortAtAPauseStopsThePassWithWhatWasDeletedSoFar) {
  for (const bool hashed : {true, false}) {
    AbortingPlatform platform;
    Workspace ws(platform);
    platform.ws = &ws;
    platform.abortAtCall = 2;  // the pause at slot 16
    ws.messages.SetFirstDefaults();
    // Slot 13 repeats 12 and goes at 12's turn, before the pause at 16; slot 18 repeats 17,
    // whose turn never comes.
    const double xs[] = {0, 1, 1, 3, 4, 5, 6, 6, 8, 9, 10};
    for (double x : xs) {
      ws.CurrentElement = ElementBuffer{};
      ws.CurrentElement.P = At(x);
      NewSlot(ws);
      SaveElem(ws, ws.store.ElementCount);
    }
    platform.events.clear();

    const DuplicateResult result = hashed ? DeleteDuplicates(ws) : PairwiseDeleteDuplicates(ws);

    const char* pass = hashed ? "hashed" : "pairwise";
    EXPECT_TRUE(result.aborted) << pass;
    EXPECT_EQ(result.deleted, 1) << pass;
    EXPECT_LT(DecodeType(ws.store[13].code), 0) << pass;
    EXPECT_EQ(DecodeType(ws.store[18].code), kP) << pass;
    EXPECT_EQ(ws.AbortFlag, 0) << pass;
    EXPECT_EQ(Shown(platform), (std::vector<std::string>{"status Checking Elements", "show 11",
                                                         "status Checking Elements 1 - 5", "value 1",
                                                         "status Checking Elements 6 - 10", "value 6", "hide"}))
        << pass;
  }
}

TEST(RoundedForDuplicatesTest, GivesExactlyTheDecimalRoundingOfPBROUND) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0,       -0.0,        1e-300,    -1e-300, 5e-6,  4.9999999999999996e-6,
                                1.000005,  -1.000005,   1.0000049, 123.456785, 9e8, -9e8,
                                1e15,      1e16,        1e300,     kInf,    -kInf, std::nan("")};
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> anywhere(-1e6, 1e6);
  for (int n = 0; n < 20000; ++n) {
    // A half of the last kept place, which only the decimal form decides, and the doubles a
    // few units in the last place either side of it.
    const double k = static_cast<double>(rng() % 100000000000ULL);
    double v = (k + 0.5) / 1e5;
    for (int step = 0; step < 3; ++step) v = std::nextafter(v, 0.0);
    for (int step = 0; step < 7; ++step) {
      values.push_back(v);
      values.push_back(-v);
      v = std::nextafter(v, kInf);
    }
    values.push_back(anywhere(rng));
    values.push_back(std::bit_cast<double>(rng()));
  }
  for (double v : values) {
    const double want = PBROUND(v, kDuplicatePlaces);
    const double got = RoundedForDuplicates(v);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got));
      continue;
    }
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << std::setprecision(17) << v;
  }
}

// A drawing made to collide a lot: few distinct values, many near and reversed copies, hidden
// layers, elements already deleted, chained ones.
void BuildRandomDrawing(Drawing& d, std::uint32_t seed, int count) {
  std::mt19937 rng(seed);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const double values[] = {0, 1, 2, 1.000004, 0.999996, 1.000006, 1.000005, 1.0000049, -0.000004, 0.000004, 10};
  const double nudges[] = {0.000001, -0.000001, 0.000004, -0.000004, 0.000006, 0.0000049, 0.000005};
  const int types[] = {kP, kL, kL, kL, kA, element_type::kHandLine, element_type::kHatch};
  std::vector<std::pair<int, Params>> made;
  for (int n = 0; n < count; ++n) {
    int type = types[pick(std::size(types))];
    Params P{};
    if (!made.empty() && pick(10) < 7) {
      const auto& [sourceType, sourceP] = made[pick(made.size())];
      P = sourceP;
      if (pick(5) != 0) type = sourceType;
      const std::size_t how = pick(4);
      if (how == 1 || how == 3) {
        std::swap(P[1], P[4]);
        std::swap(P[2], P[5]);
        std::swap(P[3], P[6]);
      }
      if (how >= 2) P[1 + pick(6)] += nudges[pick(std::size(nudges))];
    } else {
      for (std::size_t k = 1; k <= 6; ++k) P[k] = values[pick(std::size(values))];
    }
    const int layer = pick(8) == 0 ? kHiddenLayer : static_cast<int>(pick(3));
    const int tag = pick(10) == 0 ? 1 + static_cast<int>(pick(5)) : 0;
    const bool deleted = pick(20) == 0;
    d.Put(deleted ? DeletedType(type) : type, P, layer, tag);
    made.emplace_back(type, P);
  }
}

TEST(DeleteDuplicateTest, HashedPassEqualsThePairwisePassOnARandomDrawing) {
  constexpr int kCount = 3000;
  Drawing hashed, pairwise;
  BuildRandomDrawing(hashed, 20240611, kCount);
  BuildRandomDrawing(pairwise, 20240611, kCount);
  ASSERT_EQ(hashed.ws.store.ElementCount, pairwise.ws.store.ElementCount);
  hashed.platform.events.clear();
  pairwise.platform.events.clear();

  const DuplicateResult fast = DeleteDuplicates(hashed.ws);
  const DuplicateResult slow = PairwiseDeleteDuplicates(pairwise.ws);

  // Enough of every kind to mean something.
  EXPECT_GT(slow.deleted, kCount / 10);
  EXPECT_LT(slow.deleted, kCount - kCount / 4);
  EXPECT_EQ(fast.deleted, slow.deleted);
  for (int slot = kFirstDrawingSlot; slot <= hashed.ws.store.ElementCount; ++slot) {
    const ElementRecord& a = hashed.ws.store[slot];
    const ElementRecord& b = pairwise.ws.store[slot];
    ASSERT_EQ(a.code, b.code) << "slot " << slot;
    ASSERT_EQ(a.tag, b.tag) << "slot " << slot;
    ASSERT_EQ(a.P, b.P) << "slot " << slot;
  }
  EXPECT_EQ(hashed.erased, pairwise.erased) << "erased in the same order";
  EXPECT_EQ(Shown(hashed.platform), Shown(pairwise.platform));
  EXPECT_EQ(hashed.ws.counts.EndPointCount, pairwise.ws.counts.EndPointCount);
  EXPECT_EQ(hashed.ws.counts.LineCount, pairwise.ws.counts.LineCount);
  EXPECT_EQ(hashed.ws.counts.HatchCount, pairwise.ws.counts.HatchCount);
}

}  // namespace
}  // namespace nvx
