// Real DXF drawings read by both DXF readers; the block-aware reader's geometry compared with
// figures of an independent reader (reference.json beside the drawings).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/DxfBlockReader.h"
#include "files/DxfReader.h"
#include "geometry/Bounds.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;

// Turns the store's degree angles into radians for the cosine, sine and arc length below.
constexpr double kPi = 3.14159265358979323846;
// Pieces shorter than this are degenerate to the independent reader.
constexpr double kDegenerate = 1e-9;

// ---- The figures, as the independent reader defines them --------------------------------

using Box = Bounds;

// Tallies of one drawing's geometry: FiguresOf builds them from a workspace store and
// ReadReference from reference.json, and Differences compares the two field by field.
struct Figures {
  int lines = 0;    // stored lines (zero-length ones are refused by the store)
  int arcs = 0;     // arcs and circles, zero-radius ones included
  int circles = 0;  // arcs of a whole turn
  int points = 0;
  int zeroLengthLines = 0;  // no length in the XY plane (vertical ones among them)
  // Zero-length lines still add their length, each below kDegenerate, so the total barely moves.
  double lineLength = 0;
  double arcLength = 0;
  Box box;  // lines and arcs, arc extremes exact
};

// The XY extremes of an arc: its ends and the quadrant points inside its sweep.
void AddArcExtremes(Box& box, double cx, double cy, double r, double start, double end) {
  // The ends come first, then every multiple of 90 from the first one at or after the start and
  // strictly before the end. Example: 45 to 200 degrees adds 90 and 180, the top and left
  // extremes; 0 to 360 adds 0, 90, 180 and 270, so a full circle bounds its whole square. An end
  // not above the start adds only the two ends.
  std::vector<double> angles{start, end};
  for (double quadrant = std::ceil(start / 90) * 90; quadrant < end; quadrant += 90) angles.push_back(quadrant);
  for (double a : angles) box.Add(cx + r * std::cos(a * kPi / 180), cy + r * std::sin(a * kPi / 180));
}

// A whole turn is an end angle (P[6]) 360 degrees past the start (P[5]), within 1e-9.
bool IsCircle(const std::array<double, 7>& P) { return std::fabs(P[6] - P[5] - 360) < 1e-9; }

// Walks the slots from kFirstDrawingSlot up to and including ElementCount; slots before
// kFirstDrawingSlot are not looked at. Types other than points, lines, arcs and zero-radius arcs
// fall to the default and are passed over.
Figures FiguresOf(const Workspace& ws) {
  Figures f;
  for (int i = kFirstDrawingSlot; i <= ws.store.ElementCount; ++i) {
    const ElementRecord& e = ws.store[i];
    const auto& P = e.P;
    switch (DecodeType(e.code)) {
      case element_type::kPoint: ++f.points; break;
      case element_type::kLine: {
        ++f.lines;
        // Length in the XY plane from the start (P[1], P[2]) to the end (P[4], P[5]); the Z values
        // P[3] and P[6] are left out, so a vertical line has length 0 here.
        const double length = std::hypot(P[4] - P[1], P[5] - P[2]);
        f.lineLength += length;
        // Lines without XY length are counted in lines and zeroLengthLines but kept out of the
        // box.
        if (length < kDegenerate) {
          ++f.zeroLengthLines;
          break;
        }
        f.box.Add(P[1], P[2]);
        f.box.Add(P[4], P[5]);
        break;
      }
      case element_type::kArc:
        ++f.arcs;
        if (IsCircle(P)) ++f.circles;
        // Radius P[4] times the sweep in radians. Example: radius 2 from 0 to 90 degrees gives 2 *
        // 90 * pi / 180 = pi.
        f.arcLength += P[4] * (P[6] - P[5]) * kPi / 180;
        AddArcExtremes(f.box, P[1], P[2], P[4], P[5], P[6]);
        break;
      case element_type::kZeroArc:  // radius 0: counted, no length, not bounded
        ++f.arcs;
        if (IsCircle(P)) ++f.circles;
        break;
      default: break;
    }
  }
  return f;
}

// ---- reference.json, read with a few string searches --------------------------------------
// The file is a list of one object per drawing, each with a "figures" object whose keys are
// unique within it, and the drawing's size in bytes.

struct Reference {
  Figures figures;
  std::uintmax_t size = 0;
};

// Finds the first "key": at or after from, skips the key, its two quotes and the colon (key size
// plus 3), and reads a number from the next 40 characters in the classic locale, so '.' is the
// decimal separator whatever the global locale is. A missing key, a null value or a from of npos
// gives nullopt. Example: for "lines": 12 the read starts at the blank before 12, which the stream
// skips.
std::optional<double> NumberAfter(const std::string& text, std::size_t from, const std::string& key) {
  const std::size_t at = text.find("\"" + key + "\":", from);
  if (at == std::string::npos) return std::nullopt;
  std::istringstream in(text.substr(at + key.size() + 3, 40));
  in.imbue(std::locale::classic());
  double value = 0;
  if (!(in >> value)) return std::nullopt;
  return value;
}

std::optional<Box> BoxAfter(const std::string& text, std::size_t from) {
  const std::size_t at = text.find("\"bbox\":", from);
  if (at == std::string::npos) return std::nullopt;
  // Takes everything between the 7 characters of "bbox": and the next ']'; blanking the brackets
  // and commas turns a flat list such as [1, 2, 3, 4] into four blank-separated numbers.
  std::string list = text.substr(at + 7, text.find(']', at) - at - 7);
  std::replace(list.begin(), list.end(), '[', ' ');
  std::replace(list.begin(), list.end(), ',', ' ');
  std::istringstream in(list);
  in.imbue(std::locale::classic());
  Box box;
  // A bbox of null reads no number and gives an empty Box, so the drawing counts as having nothing
  // to bound.
  if (!(in >> box.xmin >> box.ymin >> box.xmax >> box.ymax)) return Box{};  // null: nothing to bound
  return box;
}

// Reads the whole file as bytes and cuts it at each "file": " into one piece per drawing, each
// running to the next such key or to the end. Keys missing from a piece give -1 for the counts and
// lengths, which no real figure equals, 0 for the size and for zero-length lines, and an empty
// box. A name given twice keeps its last piece.
std::map<std::string, Reference> ReadReference(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::map<std::string, Reference> references;
  const std::string fileKey = "\"file\": \"";
  for (std::size_t at = text.find(fileKey); at != std::string::npos;) {
    const std::size_t nameStart = at + fileKey.size();
    const std::size_t next = text.find(fileKey, nameStart);
    // Searched alone, so that a key missing from one drawing is not taken from the next.
    const std::string object = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    at = next;
    // The name is everything after "file": " up to the next quote.
    const std::string name = object.substr(fileKey.size(), object.find('"', fileKey.size()) - fileKey.size());
    // When a piece has no "figures" key this is npos, every search from it fails, and all figures
    // take their fallback values.
    const std::size_t figures = object.find("\"figures\":");
    Reference r;
    // The size is searched from the start of the piece, not after "figures".
    r.size = static_cast<std::uintmax_t>(NumberAfter(object, 0, "size").value_or(0));
    r.figures.lines = static_cast<int>(NumberAfter(object, figures, "lines").value_or(-1));
    r.figures.arcs = static_cast<int>(NumberAfter(object, figures, "arcs").value_or(-1));
    r.figures.circles = static_cast<int>(NumberAfter(object, figures, "circles").value_or(-1));
    r.figures.points = static_cast<int>(NumberAfter(object, figures, "points").value_or(-1));
    r.figures.lineLength = NumberAfter(object, figures, "line_length").value_or(-1);
    r.figures.arcLength = NumberAfter(object, figures, "arc_length").value_or(-1);
    r.figures.box = BoxAfter(object, figures).value_or(Box{});
    // A missing count of zero-length lines means none, unlike the other counts.
    r.figures.zeroLengthLines = static_cast<int>(NumberAfter(object, figures, "lines_zero_length").value_or(0));
    references[name] = r;
  }
  return references;
}

// ---- Where we differ, and why ---------------------------------------------------------------

enum Figure : unsigned {
  // One bit per figure, so Differences can return, and a KnownDifference can list, any set of
  // figures as a single unsigned.
  kLines = 1,
  kArcs = 2,
  kCircles = 4,
  kPoints = 8,
  kLineLength = 16,
  kArcLength = 32,
  kBox = 64,
};

struct KnownDifference {
  const char* file;
  unsigned figures;  // the figures that differ; every other one must still match
  const char* reason;
};

// Each entry must still differ in at least one of its listed figures and in no other; the main
// test fails both when a listed difference disappears and when an unlisted one appears.
const KnownDifference kKnownDifferences[] = {
    {"lc_aw21_splines.dxf", kPoints,
     "holds 15 SPLINEs, counted as unsupported; their control and fit points are kept as points"},
    {"os_null-polygons.dxf", kCircles,
     "its ARC of radius 0 from 0 to 0 degrees is a whole turn by the arc-angle normal form (equal "
     "angles make a circle); the reference counts it as an arc, not a circle"},
    {"fc_a4_landscape.dxf", kLines,
     "one LWPOLYLINE segment is 0.0000022 long, below the store's four decimal places: its end is "
     "taken as a repeated vertex, where the reference counts a line"},
};

// Exact match on the file name; nullptr for a file with no known difference.
const KnownDifference* KnownDifferenceOf(const std::string& file) {
  for (const KnownDifference& d : kKnownDifferences) {
    if (file == d.file) return &d;
  }
  return nullptr;
}

// ---- The test -------------------------------------------------------------------------------

fs::path CorpusFolder() { return fs::path(NVX_CORPUS_DIR); }

// Lists the .dxf files directly under the corpus's dxf folder. An error ends the listing without
// throwing, so a missing folder gives an empty list, which the main test refuses. Sorting fixes
// the order and lets the second test compare the names with the reference map's keys, which come
// out sorted.
std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(CorpusFolder() / "dxf", error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    if (it->path().extension() == ".dxf") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// One fresh workspace per read, with its own scripted platform and temporary folder; the members
// are declared so that both exist before ws is built around the platform.
class CorpusWorkspace {
 public:
  CorpusWorkspace() {
    ws.messages.SetFirstDefaults();
    // Block files go to this folder, given with a trailing slash; ExpectValidStore later checks
    // that it is empty again.
    ws.options.TemporaryDirectory = temporary.path().string() + "/";
    ws.options.DXFPolyline = true;
    // Queued before the read, so that the nested-block question, if asked, is answered yes.
    platform.answers.push_back(Answer::Yes);  // nested blocks allowed
  }

  // The store holds only what the counters say, with finite coordinates on layers 0 to 9.
  void ExpectValidStore(const std::string& file) const {
    // The count may not drop below the scratch slots, which an empty store holds, nor pass the
    // capacity.
    ASSERT_GE(ws.store.ElementCount, kScratchSlots) << file;
    ASSERT_LE(ws.store.ElementCount, ws.store.Capacity()) << file;
    ElementCounts found;
    for (int i = kFirstDrawingSlot; i <= ws.store.ElementCount; ++i) {
      const ElementRecord& e = ws.store[i];
      const int type = DecodeType(e.code);
      // Types that decode negative are left out of the tally; the tally must then equal the
      // workspace's running counters.
      if (type >= 0) CountElement(found, type, +1);
      EXPECT_LE(DecodeLayer(e.code), 9) << file << " slot " << i;
      for (int k = 1; k <= 6; ++k) EXPECT_TRUE(std::isfinite(e.P[k])) << file << " slot " << i;
    }
    EXPECT_EQ(found.PointCount, ws.counts.PointCount) << file;
    EXPECT_EQ(found.LineCount, ws.counts.LineCount) << file;
    EXPECT_EQ(found.ArcCount, ws.counts.ArcCount) << file;
    EXPECT_EQ(found.AnnotationCount, ws.counts.AnnotationCount) << file;
    // Passes when the folder is gone or empty; any file still in it is a block file the reader did
    // not remove.
    EXPECT_FALSE(fs::exists(temporary.path()) && !fs::is_empty(temporary.path()))
        << file << ": block files left behind";
  }

  test::TempFolder temporary;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

// The tolerance is relative for magnitudes above 1 and absolute below. Example: with 1e-6, a
// reference value of 1000 allows 0.001 of difference and one of 0.5 allows 1e-6.
bool Near(double ours, double theirs, double tolerance) {
  return std::fabs(ours - theirs) <= tolerance * std::max(1.0, std::fabs(theirs));
}

// Which figures differ beyond the reference's rounding (6 decimals).
unsigned Differences(const Figures& ours, const Reference& reference) {
  const Figures& r = reference.figures;
  unsigned differ = 0;
  // Zero-length lines are taken out on both sides, so lines differ only when their counts of lines
  // with length do.
  if (ours.lines - ours.zeroLengthLines != r.lines - r.zeroLengthLines) differ |= kLines;
  if (ours.arcs != r.arcs) differ |= kArcs;
  if (ours.circles != r.circles) differ |= kCircles;
  if (ours.points != r.points) differ |= kPoints;
  if (!Near(ours.lineLength, r.lineLength, 1e-6)) differ |= kLineLength;
  if (!Near(ours.arcLength, r.arcLength, 1e-6)) differ |= kArcLength;
  // Boxes match when both are empty, or when both hold something and each side lies within 2e-6,
  // relative above 1.
  const bool boxesMatch = ours.box.Empty() == r.box.Empty() &&
                          (ours.box.Empty() || (Near(ours.box.xmin, r.box.xmin, 2e-6) &&
                                                Near(ours.box.ymin, r.box.ymin, 2e-6) &&
                                                Near(ours.box.xmax, r.box.xmax, 2e-6) &&
                                                Near(ours.box.ymax, r.box.ymax, 2e-6)));
  if (!boxesMatch) differ |= kBox;
  return differ;
}

// The figures as one line for failure messages; zeroLengthLines is left out.
std::string Describe(const Figures& f) {
  std::ostringstream out;
  out << "lines " << f.lines << ", arcs " << f.arcs << " (circles " << f.circles << "), points " << f.points
      << ", line length " << f.lineLength << ", arc length " << f.arcLength << ", box [" << f.box.xmin << ", "
      << f.box.ymin << ", " << f.box.xmax << ", " << f.box.ymax << "]";
  return out.str();
}

TEST(DxfCorpusTest, EveryDrawingReadsWithBothReadersAndMatchesTheIndependentFigures) {
  const std::vector<fs::path> files = CorpusFiles();
  ASSERT_FALSE(files.empty()) << "DXF corpus not found under '" << CorpusFolder().string() << "'";
  const std::map<std::string, Reference> references = ReadReference(CorpusFolder() / "reference.json");
  ASSERT_FALSE(references.empty()) << "reference.json holds no figures";

  // Each drawing is read once by each reader, each time into a fresh CorpusWorkspace; the plain
  // one lives in its own scope, so its workspace and temporary folder are gone before the
  // block-aware read.
  for (const fs::path& path : files) {
    const std::string file = path.filename().string();
    SCOPED_TRACE(file);
    {
      CorpusWorkspace plain;
      EXPECT_TRUE(ReadDxfFile(plain.ws, path.string()));
      plain.ExpectValidStore(file);
      EXPECT_EQ(plain.platform.LastStatus(), "Loaded File [" + path.string() + "]");
    }
    CorpusWorkspace blocks;
    EXPECT_TRUE(ReadDxfWithBlocks(blocks.ws, path.string()));
    blocks.ExpectValidStore(file);
    EXPECT_EQ(blocks.platform.LastStatus(), "Loaded File [" + path.string() + "]");

    // Only the block-aware reader's store is compared with the reference.
    const auto reference = references.find(file);
    ASSERT_NE(reference, references.end()) << file << " has no reference figures";
    const Figures ours = FiguresOf(blocks.ws);
    const unsigned differ = Differences(ours, reference->second);
    const KnownDifference* known = KnownDifferenceOf(file);
    const unsigned allowed = known ? known->figures : 0;
    // Any differing figure outside the allowed set fails, with both sets of figures shown.
    EXPECT_EQ(differ & ~allowed, 0u) << file << "\n  ours:      " << Describe(ours)
                                     << "\n  reference: " << Describe(reference->second.figures);
    if (known) {
      // A listed difference that no longer shows fails too, so the table keeps no stale entries.
      EXPECT_NE(differ & allowed, 0u) << file << " now matches; its known difference (" << known->reason
                                      << ") has gone";
    }
  }
}

// A copy missing a drawing would leave that drawing's figures unchecked, and a copy whose line
// ends were converted would be read as other bytes than the reference figures describe.
TEST(DxfCorpusTest, TheCopyHoldsExactlyTheDrawingsOfTheReferenceEachWithItsSize) {
  // Checks the copy against reference.json: equal byte sizes for each shared name, and the same
  // sorted list of names.
  const std::map<std::string, Reference> references = ReadReference(CorpusFolder() / "reference.json");
  ASSERT_FALSE(references.empty()) << "no reference figures under '" << CorpusFolder().string() << "'";
  std::vector<std::string> present;
  for (const fs::path& path : CorpusFiles()) {
    const std::string file = path.filename().string();
    present.push_back(file);
    const auto reference = references.find(file);
    if (reference != references.end()) {
      EXPECT_EQ(fs::file_size(path), reference->second.size) << file;
    }
  }
  std::vector<std::string> referenced;
  for (const auto& [file, reference] : references) referenced.push_back(file);
  // present is sorted by CorpusFiles and referenced comes from the map in key order, so equal
  // lists mean the same drawings, with none extra and none missing.
  EXPECT_EQ(present, referenced);
}

}  // namespace
}  // namespace nvx
