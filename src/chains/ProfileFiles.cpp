/*
 * Turns chain file text into profile segments and writes profiles back as text. LoadProfileText
 * splits the text into lines, parses each into a record and passes it to a ProfileLoader. The
 * loader keeps the last point reached, so line and point records, which carry only their end
 * point, get their start point. Loading shows progress on the message bar and stops on the abort
 * flag. ProfileText and SaveProfile go the other way, one CR LF-ended record per segment.
 */
#include "chains/ProfileFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "chains/ChainFile.h"
#include "core/ElementStore.h"
#include "core/MessageNumbers.h"
#include "core/Workspace.h"
#include "geometry/ArcPoints.h"

namespace nvx {

namespace {

constexpr int kProgressLines = 17;  // lines read between two progress texts
constexpr int kLineText = 1017;           // " Line "
constexpr int kReadingChainText = 1139;   // "Reading Chain "
constexpr int kCompletedInputText = 23;   // "Completed Input of ["

// Record values by position: start, line and point records.
constexpr std::size_t kX = 1, kY = 2, kZ = 3, kPointColour = 4, kPointLayer = 5;
// Arc records.
constexpr std::size_t kCentreX = 3, kCentreY = 4, kCentreZ = 5, kRadius = 6, kStartAngle = 7, kEndAngle = 8,
                      kArcColour = 9, kArcLayer = 10;

// A value for a 16-bit integer field, rounded to the nearest (ties to even); empty when it
// does not fit, which makes its record unreadable.
std::optional<std::int16_t> ToInt16(double value) {
  const double rounded = std::nearbyint(value);
  // The negated test also rejects NaN, which fails both comparisons.
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

// Only ASCII letters change; other bytes pass through as they are.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

class ProfileLoader {
 public:
  ProfileLoader(Profile& profile, ProfileLoadOptions options) : profile_(profile), options_(options) {
    // When appending, the next record continues from where the segments already held end.
    if (profile_.count > 0) previous_ = SegmentEnd(profile_[profile_.count]);
  }

  void Take(const ChainRecordFields& record) {
    const bool arc = record.kind == chain_record::kArc;
    // Arc records hold colour and layer at values 9 and 10; the other kinds hold them at 4 and 5.
    const std::optional<std::int16_t> colour = ToInt16(record.value[arc ? kArcColour : kPointColour]);
    const std::optional<std::int16_t> layer = ToInt16(record.value[arc ? kArcLayer : kPointLayer]);
    // An unreadable record is dropped before anything is added, so it leaves no partial segment.
    if (!colour || !layer) return;
    // A record with no start before it first gets a start at the current previous point, with
    // colour 0 and layer 0.
    if (record.kind != chain_record::kStart && profile_.count == 0) AddStart(previous_, 0, 0);
    const auto& v = record.value;
    if (record.kind == chain_record::kStart) {
      // Only a start whose colour is the taper colour has its z replaced, and only when the option
      // is set.
      const bool taperZero = options_.taperStartAtZero && *colour == kTaperColour;
      AddStart({v[kX], v[kY], taperZero ? 0.0 : v[kZ]}, *colour, *layer);
    } else if (arc) {
      AddArc(record, *colour, *layer);
    } else {
      AddMove(record.kind, {v[kX], v[kY], v[kZ]}, *colour, *layer);
    }
  }

 private:
  ProfileSegment& Add(int kind, std::int16_t colour, std::int16_t layer) {
    ProfileSegment& segment = profile_.Append();
    segment.kind = static_cast<std::int16_t>(kind);
    segment.colour = colour;
    segment.layer = layer;
    return segment;
  }

  void AddStart(Point3 point, std::int16_t colour, std::int16_t layer) {
    ProfileSegment& segment = Add(chain_record::kStart, colour, layer);
    // The start point is stored twice, so SegmentEnd and reversal can read it from values 4..6
    // like a line's point reached.
    segment.values = {0, point.x, point.y, point.z, point.x, point.y, point.z, 0, 0};
    previous_ = point;
  }

  void AddMove(int kind, Point3 point, std::int16_t colour, std::int16_t layer) {
    ProfileSegment& segment = Add(kind, colour, layer);
    // The start point of a line or point record is the previous point reached.
    segment.values = {0, previous_.x, previous_.y, previous_.z, point.x, point.y, point.z, 0, 0};
    previous_ = point;
  }

  void AddArc(const ChainRecordFields& record, std::int16_t colour, std::int16_t layer) {
    const auto& v = record.value;
    const Point2 reached{v[kX], v[kY]};
    const Point3 centre{v[kCentreX], v[kCentreY], v[kCentreZ]};
    const double a1 = v[kStartAngle];
    const double a2 = v[kEndAngle];
    // The test uses the raw angle difference. Example: a1 = 0, a2 = 270 gives middle 135, so the
    // pieces are 0..135 and 135..270; both piece ends are worked out on the circle, not taken from
    // the record's end point.
    if (options_.splitArcs && std::fabs(a2 - a1) > 180) {
      // Offsets and moves downstream take no arc beyond a half circle.
      const double middle = a1 + (a2 - a1) / 2;
      const Circle circle{centre.x, centre.y, std::fabs(v[kRadius])};
      AddArcPiece(PointOnArc(circle, middle), centre, v[kRadius], a1, middle, colour, layer);
      AddArcPiece(PointOnArc(circle, a2), centre, v[kRadius], middle, a2, colour, layer);
    } else {
      AddArcPiece(reached, centre, v[kRadius], a1, a2, colour, layer);
    }
    // The next record continues from the record's own end point at the centre's z, even when the
    // arc was split.
    previous_ = {reached.x, reached.y, centre.z};
  }

  void AddArcPiece(Point2 end, Point3 centre, double radius, double a1, double a2, std::int16_t colour,
                   std::int16_t layer) {
    ProfileSegment& segment = Add(chain_record::kArc, colour, layer);
    segment.values = {0, end.x, end.y, centre.x, centre.y, centre.z, radius, a1, a2};
  }

  Profile& profile_;
  const ProfileLoadOptions options_;
  Point3 previous_;  // the point the next line or point record starts from
};

}  // namespace

ProfileLoadEnd LoadProfile(Workspace& ws, Profile& profile, const std::string& path, ProfileLoadOptions options) {
  // Binary mode keeps CR bytes, so the splitter below sees both kinds of line end.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ws.platform.SetStatusText(ws.Text(text::kFileOpen) + path + ws.Text(text::kNotFound));
    return ProfileLoadEnd::NotOpened;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadProfileText(ws, profile, bytes, std::filesystem::path(path).filename().string(), options);
}

ProfileLoadEnd LoadProfileText(Workspace& ws, Profile& profile, std::string_view text, const std::string& name,
                               ProfileLoadOptions options) {
  // A profile that has never been sized is reset even when appending.
  if (!options.append || profile.segments.empty()) profile.Reset(ws.options.MaximumElements);
  // Clears any abort left over, so only an ESC during this load stops it.
  ws.AbortFlag = 0;
  ProfileLoader loader(profile, options);
  int lines = 0;
  std::size_t start = 0;
  // Lines end at CR or LF; the empty line between the two of a CR LF pair is no line.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    // Skips the empty piece between CR and LF and any blank line; such pieces are not counted as
    // lines.
    if (end > start) {
      if (const std::optional<ChainRecordFields> record = ParseChainRecord(text.substr(start, end - start))) {
        loader.Take(*record);
      }
      // Every non-blank line counts, whether or not it parsed, so the count follows the file's
      // lines.
      if (++lines % kProgressLines == 0) {
        ws.platform.SetStatusText(ws.Text(kReadingChainText) + name + ws.Text(kLineText) + std::to_string(lines));
      }
      KeepResponsive(ws);
      // On abort, the segments already added stay in the profile and no completion text is shown.
      if (ws.AbortFlag != 0) return ProfileLoadEnd::Aborted;
    }
    // After the last line, end + 1 passes the text's size and ends the loop.
    start = end + 1;
  }
  ws.platform.SetStatusText(ws.Text(kCompletedInputText) + UpperCase(name) + "]");
  return ProfileLoadEnd::Complete;
}

std::string ProfileText(const Profile& profile) {
  std::string text;
  for (int n = 1; n <= profile.count; ++n) {
    const ProfileSegment& segment = profile[n];
    const auto& v = segment.values;
    if (segment.kind == chain_record::kArc) {
      const Point3 end = SegmentEnd(segment);
      // The arc's end point is worked out from its angle rather than taken from values 1 and 2.
      text += ChainArcRecord({end.x, end.y}, {v[3], v[4], v[5]}, v[6], v[7], v[8], segment.colour, segment.layer);
    } else {
      // A kind that is neither start nor point is written as a line record.
      const int kind = segment.kind == chain_record::kStart   ? chain_record::kStart
                       : segment.kind == chain_record::kPoint ? chain_record::kPoint
                                                              : chain_record::kLine;
      text += ChainPointRecord(kind, {v[4], v[5], v[6]}, segment.colour, segment.layer);
    }
    text += "\r\n";
  }
  return text;
}

bool SaveProfile(const Profile& profile, const std::string& path) {
  // Binary mode writes each CR LF as it is.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const std::string text = ProfileText(profile);
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // A failed close counts as a failed write, since buffered data may not have reached the file.
  if (std::fclose(file) != 0) written = false;
  return written;
}

}  // namespace nvx
