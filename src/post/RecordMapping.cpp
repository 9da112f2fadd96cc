/*
 * Turns toolpath records into one machine's G-code and, when asked, into a list of posted moves
 * for a backplot. MapRecords builds a fresh Mapper for each call. Run writes the header, sends
 * each record through Record to its handler for moves, tools, stops or comments, then closes with
 * the torch off, height control back on and the footer. The handlers share state: toolpath_ is the
 * exact toolpath position and machine_ the rounded one written, and torch, Z, feed and height
 * control are tracked so each word is written only when it changes. The time estimate and the
 * summary counts grow as blocks are written.
 */
#include "post/RecordMapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/TextNumbers.h"
#include "post/ArcBlocks.h"
#include "post/TimeEstimate.h"
#include "toolpath/ToolpathArc.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

namespace {

namespace code = toolpath_record;

// Multiplying radians by this gives degrees: pi radians times 180/pi is 180.
constexpr double kDegrees = 180 / std::numbers::pi;

// A record's coordinates beyond this are no plate's (100 km); such a record is skipped.
constexpr double kFarthestCoordinate = 1e8;

double Distance(Point2 a, Point2 b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }
// Degrees in (-180, 180]: from (0,0) to (0,1) gives 90, and to (-1,0) gives 180.
double Direction(Point2 from, Point2 to) { return std::atan2(to.y - from.y, to.x - from.x) * kDegrees; }

// The values a move record must carry: "0", x, y, z, feed for lines and rapids; "0", "0",
// x, y, cx, cy, z, feed for arcs.
int ValuesOfMove(int recordCode) { return IsArcMove(recordCode) ? 8 : 5; }

bool WithinReach(const PostRecord& record) {
  // Every value the move needs must lie within 1e8, the leading "0" values included; NaN fails
  // too, since any comparison with NaN is false.
  for (int k = 1; k <= ValuesOfMove(record.code); ++k)
    if (!(std::abs(record.Value(k)) <= kFarthestCoordinate)) return false;
  return true;
}

// The number of a program as its header writes it.
std::string ProgramNumberText(double value) {
  // The clamp keeps llround within the range of long long: 12.6 gives "13", and 1e20 gives
  // "1000000000000000".
  return std::to_string(std::llround(std::clamp(value, -1e15, 1e15)));
}

std::string Replace(std::string text, std::string_view placeholder, std::string_view value) {
  // The search resumes after the inserted value, so a value that contains the placeholder is not
  // replaced again; "{p}-{p}" with "7" gives "7-7".
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

// For each record, whether the cut it belongs to fits in a square of `size`: a hole, cut with
// height control off from its pierce on. A record between a Start_C mark and its End_C belongs
// to that cut; any other (a lead-in, the rapid before it) to the cut that starts next. Arcs
// count with their whole circle, which can only make a cut look larger.
std::vector<char> SmallCuts(const std::vector<PostRecord>& records, double size) {
  const auto startsCut = [](const PostRecord& r) { return r.code == code::kChainMark && r.text.starts_with(kStartOfCut); };
  const auto endsCut = [](const PostRecord& r) { return r.code == code::kChainMark && r.text.starts_with(kEndOfCut); };
  // The flag goes on the start mark's record, filled in when the matching end mark is met.
  std::vector<char> startsSmall(records.size(), 0);
  Point2 position;
  std::optional<std::size_t> cutStart;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  const auto grow = [&](double x, double y, double r) {
    minX = std::min(minX, x - r), minY = std::min(minY, y - r);
    maxX = std::max(maxX, x + r), maxY = std::max(maxY, y + r);
  };
  for (std::size_t k = 0; k < records.size(); ++k) {
    const PostRecord& r = records[k];
    if (startsCut(r)) {
      cutStart = k;
      // The box starts at the point the last move reached before the mark, which is where the cut
      // is pierced.
      minX = maxX = position.x;
      minY = maxY = position.y;
    } else if (endsCut(r) && cutStart) {
      // An end mark with no open cut is ignored. A box 8 wide and 5 tall against a size of 10 is
      // small, because the larger side decides.
      startsSmall[*cutStart] = std::max(maxX - minX, maxY - minY) <= size;
      cutStart.reset();
    } else if (IsStraightMove(r.code)) {
      position = {r.Value(2), r.Value(3)};
      if (cutStart) grow(position.x, position.y, 0);
    } else if (IsArcMove(r.code)) {
      const Point2 end{r.Value(3), r.Value(4)};
      // The arc's whole circle, about its centre through its end: centre (5,5) with end (8,5)
      // grows the box to 2..8 on both axes.
      if (cutStart) grow(r.Value(5), r.Value(6), Distance({r.Value(5), r.Value(6)}, end));
      position = end;
    }
  }
  // One extra zero entry, so that records after the last cut take "not small".
  std::vector<char> nextSmall(records.size() + 1, 0);
  // Backwards pass: each record takes the flag of the nearest start mark at or after it.
  for (std::size_t k = records.size(); k-- > 0;) nextSmall[k] = startsCut(records[k]) ? startsSmall[k] : nextSmall[k + 1];
  std::vector<char> small(records.size(), 0);
  std::optional<char> inside;  // the open cut's flag
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (startsCut(records[k])) inside = startsSmall[k];
    // Inside an open cut, the cut's own flag; the end mark itself still gets it, because the cut
    // closes only after this assignment.
    small[k] = inside ? *inside : nextSmall[k];
    if (endsCut(records[k])) inside.reset();
  }
  return small;
}

class Mapper {
 public:
  Mapper(const MachineProfile& profile, const std::vector<PostRecord>& records, bool collectMoves)
      : profile_(profile), records_(records), collect_(collectMoves), out_(profile), time_(profile.acceleration) {
    // Without a radius or without the words, smallCuts_ stays empty and InSmallCut is always
    // false.
    if (profile.heightControlRadius > 0 && !profile.heightControlOff.empty())
      smallCuts_ = SmallCuts(records, 2 * profile.heightControlRadius);
  }

  MappedProgram Run(const std::function<bool()>& aborted) {
    Header();
    for (std::size_t k = 0; k < records_.size(); ++k) {
      // Polled every few thousand records: often enough to stop at once, rarely enough to cost nothing.
      if (aborted && k % 4096 == 0 && aborted()) return Failed("the post was stopped before its end");
      index_ = k;
      // Record has already put the error in result_; ok is still false.
      if (!Record(records_[k])) return std::move(result_);
    }
    // Skipped and dropped moves are not counted, so a toolpath whose moves were all skipped fails
    // as well.
    if (result_.summary.rapids + result_.summary.feeds + result_.summary.arcs == 0)
      return Failed("no move to post");
    // The torch goes off and height control comes back on before the footer, so the footer never
    // runs with either one left in the cut state.
    TorchOff();
    SetHeightControlOff(false);
    for (const std::string& line : profile_.footer) ProgramLine(line);
    result_.ok = true;
    result_.summary.machine = profile_.name;
    result_.summary.lines = out_.Lines();
    result_.summary.timeSeconds = time_.Seconds();
    if (warningsLeftOut_ > 0)
      result_.summary.warnings.push_back("... and " + std::to_string(warningsLeftOut_) + " more warnings");
    result_.gcode = out_.TakeText();
    return std::move(result_);
  }

 private:
  MappedProgram Failed(std::string error) {
    result_.ok = false;
    result_.error = std::move(error);
    return std::move(result_);
  }

  void Warn(int line, const std::string& text) {
    // Past kMostWarnings, warnings are only counted; Run then adds a single line that gives the
    // count.
    if (result_.summary.warnings.size() < kMostWarnings) {
      result_.summary.warnings.push_back("line " + std::to_string(line) + ": " + text);
    } else {
      ++warningsLeftOut_;
    }
  }

  void ProgramLine(const std::string& line) {
    out_.ProgramLine(Replace(Replace(line, "{program}", program_), "{units}",
                             profile_.units == LengthUnits::Inches ? "G20" : "G21"));
  }

  void Header() {
    // The program number comes from the first tool record's first value, or 0 when there is none;
    // a later tool record can change it.
    const auto tool = std::find_if(records_.begin(), records_.end(), [](const PostRecord& r) {
      return r.code == code::kTool || r.code == code::kToolContinued;
    });
    program_ = ProgramNumberText(tool == records_.end() ? 0 : tool->Value(1));
    for (const std::string& line : profile_.header) ProgramLine(line);
  }

  // False when the post must stop (result_ then holds the error).
  bool Record(const PostRecord& r) {
    switch (r.code) {
      case code::kRapid: Rapid(r); return true;
      case code::kLine: return Line(r);
      case code::kClockwiseArc:
      case code::kAnticlockwiseArc: return Arc(r);
      case code::kStop:
        TorchOff();
        out_.Block(profile_.stop);
        time_.Break();
        return true;
      case code::kTool:
      case code::kToolContinued: Tool(r); return true;
      case code::kKerf: out_.Comment("kerf " + FormatRecordNumber(r.Value(2))); return true;
      case code::kComment:
        if (!r.text.empty()) out_.Comment(r.text);
        return true;
      case code::kLayoutCounts:
        out_.Comment("layout of " + FormatRecordNumber(r.Value(1)) + " x " + FormatRecordNumber(r.Value(2)));
        return true;
      // The value counts copies from 0, so a value of 0 is written as "copy 1".
      case code::kLayoutCopyStart: out_.Comment("copy " + FormatRecordNumber(r.Value(1) + 1)); return true;
      // What these carry is either written by the records around them or already done by
      // the toolpath: the compensation is in its moves, the lead-in in its arcs.
      case code::kCompensationOff:
      case code::kToolChange:
      case code::kClosing:
      case code::kChainMark:
      case code::kLeadInCentre:
      case code::kLayoutCopyEnd:
      case code::kLastFeed: return true;
      case code::kTruncated:
        // Unlike a bad move, a truncated record fails the whole post.
        result_.error = "line " + std::to_string(r.line) + ": the toolpath ends inside a record (a code line without its values)";
        return false;
      default:
        Warn(r.line, "record " + std::to_string(r.code) + " has no meaning for a burning machine; skipped");
        return true;
    }
  }

  // Checks a move's values; false (with a warning) for a record that cannot be a move.
  bool UsableMove(const PostRecord& r) {
    // A missing value, or text among the values, only skips the record; the post goes on.
    if (!r.allNumbers || r.valueCount < ValuesOfMove(r.code)) {
      Warn(r.line, "record " + std::to_string(r.code) + " needs " + std::to_string(ValuesOfMove(r.code)) +
                       " numbers; skipped");
      return false;
    }
    if (!WithinReach(r)) {
      Warn(r.line, "record " + std::to_string(r.code) + " reaches beyond any plate; skipped");
      return false;
    }
    return true;
  }

  std::string Coordinates(Point2 p) const {
    std::string words("X");
    words.append(out_.Number(p.x)).append(" Y").append(out_.Number(p.y));
    return words;
  }
  Point2 Rounded(Point2 p) const { return {out_.Round(p.x), out_.Round(p.y)}; }
  // An exact comparison is enough here, because both points went through the same rounding.
  bool AtMachine(Point2 p) const { return machineKnown_ && p.x == machine_.x && p.y == machine_.y; }

  void AddMove(PostedMoveKind kind, Point2 to, double toZ, Point2 centre, int toolpathLine) {
    if (!collect_) return;
    PostedMove move;
    move.kind = kind;
    // The Z before any height is written counts as 0.
    move.fromX = machine_.x, move.fromY = machine_.y, move.fromZ = z_.value_or(0);
    move.toX = to.x, move.toY = to.y, move.toZ = toZ;
    move.centreX = centre.x, move.centreY = centre.y;
    move.torchOn = torchOn_;
    // Read after the block is written, so it gives that block's line.
    move.gcodeLine = out_.Lines();
    move.toolpathLine = toolpathLine;
    result_.moves.push_back(move);
  }

  void MoveZ(double height, std::optional<double> feed) {
    const double z = out_.Round(height);
    // An empty z_ never equals a height, so the first Z move is always written.
    if (z_ == z) return;
    std::string block = (feed ? "G1 Z" : "G0 Z") + out_.Number(z);
    // F is written only when it changes; feed_ is shared with the XY feed words.
    if (feed && feed != feed_) {
      block += " F" + FormatDecimals(*feed, 0, 3);
      feed_ = feed;
    }
    out_.Block(block);
    AddMove(feed ? PostedMoveKind::Feed : PostedMoveKind::Rapid, machine_, z, {}, 0);
    // The first Z move counts as 0 long, because the unknown start is taken as z itself; from 5 to
    // 1 it counts as 4.
    const double length = std::abs(z - z_.value_or(z));
    time_.Move(length, feed ? *feed : profile_.rapidSpeed, 0, 0, 0, true);
    z_ = z;
  }

  void Dwell(double seconds) {
    if (seconds <= 0) return;
    // For 0.5 seconds, {seconds} takes the 3-place text of 0.5 and {milliseconds} becomes "500".
    out_.Block(Replace(Replace(profile_.dwell, "{seconds}", NumberText(seconds, 3)), "{milliseconds}",
                       std::to_string(std::llround(seconds * 1000))));
    time_.Dwell(seconds);
  }

  void TorchOff() {
    // Does nothing when the torch is already off, so it can be called before every rapid and stop.
    if (!torchOn_) return;
    out_.Block(profile_.torchOff);
    torchOn_ = false;
    time_.Break();
    // After the torch goes off, the head rises to the travel height.
    if (profile_.heights) MoveZ(profile_.heights->travel, std::nullopt);
  }

  void SetHeightControlOff(bool off) {
    // With no words, height control is never switched; otherwise a block is written only on a
    // change.
    if (profile_.heightControlOff.empty() || off == heightControlOff_) return;
    out_.Block(off ? profile_.heightControlOff : profile_.heightControlOn);
    heightControlOff_ = off;
  }

  // index_ is set by Run before each record, so this reads the current record's flag.
  bool InSmallCut() const { return !smallCuts_.empty() && smallCuts_[index_]; }

  // The machine stands where the toolpath does before it cuts; a cut that comes before any
  // rapid is first reached by one.
  void ReachToolpathPosition(const PostRecord& r) {
    if (machineKnown_) return;
    Warn(r.line, "a cut before any rapid: the machine is first sent to where the toolpath starts it");
    const Point2 start = Rounded(toolpath_);
    // Goes up to travel height first, as a rapid would.
    if (profile_.heights) MoveZ(profile_.heights->travel, std::nullopt);
    out_.Block("G0 " + Coordinates(start));
    AddMove(PostedMoveKind::Rapid, start, z_.value_or(0), {}, r.line);
    machine_ = start;
    machineKnown_ = true;
  }

  void Pierce() {
    if (torchOn_) return;
    // Decided at the pierce and kept for every move of the cut until the next pierce.
    cutIsSmall_ = InSmallCut();
    // Order of a pierce: up to pierce height, height control, preheat, preheat dwell, torch on,
    // pierce dwell, then down to cut height at pierceFeed.
    if (profile_.heights) MoveZ(profile_.heights->pierce, std::nullopt);
    SetHeightControlOff(cutIsSmall_);
    if (!profile_.preheatOn.empty()) out_.Block(profile_.preheatOn);
    Dwell(profile_.preheatDelay);
    out_.Block(profile_.torchOn);
    torchOn_ = true;
    time_.Break();
    Dwell(profile_.pierceDelay);
    if (profile_.heights) MoveZ(profile_.heights->cut, profile_.heights->pierceFeed);
    ++result_.summary.pierces;
  }

  // The feed rate of a cut, or the profile's default; false (the post fails) when neither.
  bool FeedOf(const PostRecord& r, double recorded, double& feed) {
    feed = recorded;
    // A feed of zero or below counts as missing.
    if (feed > 0) return true;
    if (profile_.defaultFeed <= 0) {
      result_.error = "line " + std::to_string(r.line) + ": a cut without a feed rate, and the machine profile " +
                      profile_.name + " has no default_feed";
      return false;
    }
    Warn(r.line, "a cut without a feed rate; the profile's default_feed " + FormatDecimals(profile_.defaultFeed, 0, 3) +
                     " is used");
    feed = profile_.defaultFeed;
    return true;
  }

  std::string FeedWord(double feed) {
    if (feed_ == feed) return {};
    feed_ = feed;
    return " F" + FormatDecimals(feed, 0, 3);
  }

  void Rapid(const PostRecord& r) {
    if (!UsableMove(r)) return;
    const Point2 to{r.Value(2), r.Value(3)};
    const Point2 target = Rounded(to);
    // Length and summary use exact toolpath points. Time uses the distance from the written
    // position, or this length before any position is known.
    const double length = Distance(toolpath_, to);
    toolpath_ = to;
    // A rapid to where the machine already stands writes nothing and is not counted.
    if (AtMachine(target)) return;
    TorchOff();
    if (profile_.heights) MoveZ(profile_.heights->travel, std::nullopt);
    out_.Block("G0 " + Coordinates(target));
    AddMove(PostedMoveKind::Rapid, target, z_.value_or(0), {}, r.line);
    time_.Move(machineKnown_ ? Distance(machine_, target) : length, profile_.rapidSpeed, 0, 0, 0, true);
    machine_ = target;
    machineKnown_ = true;
    ++result_.summary.rapids;
    result_.summary.rapidDistance += length;
  }

  bool Line(const PostRecord& r) {
    // An unusable move is skipped, not fatal.
    if (!UsableMove(r)) return true;
    const Point2 to{r.Value(2), r.Value(3)};
    const double length = Distance(toolpath_, to);
    // Called before toolpath_ moves on, so the machine is sent to the start of this move.
    ReachToolpathPosition(r);
    toolpath_ = to;
    const Point2 target = Rounded(to);
    // A line that rounds to where the machine stands is dropped before the feed check and the
    // pierce.
    if (AtMachine(target)) return true;
    double feed = 0;
    if (!FeedOf(r, r.Value(5), feed)) return false;
    Pierce();
    // Applied on every move, which turns height control back on after a small-radius arc within a
    // large cut.
    SetHeightControlOff(cutIsSmall_);
    out_.Block("G1 " + Coordinates(target) + FeedWord(feed));
    AddMove(PostedMoveKind::Feed, target, z_.value_or(0), {}, r.line);
    const double direction = Direction(machine_, target);
    time_.Move(Distance(machine_, target), feed, direction, direction, 0, false);
    machine_ = target;
    ++result_.summary.feeds;
    result_.summary.feedDistance += length;
    return true;
  }

  bool Arc(const PostRecord& r) {
    if (!UsableMove(r)) return true;
    ToolpathRecord asRead;
    asRead.code = r.code;
    std::copy(r.values.begin(), r.values.end(), asRead.values.begin());
    asRead.valueCount = r.valueCount;
    const ToolpathArc arc = *InterpretArc({toolpath_.x, toolpath_.y, 0}, asRead);
    ReachToolpathPosition(r);
    const double startRadius = Distance(arc.centre, arc.start);
    // Tiny means below kTinyArcUnits of the last written place: with 3 decimals, unit_ is 0.001.
    const bool tiny = arc.radius < kTinyArcUnits * unit_;
    if (tiny && Distance(arc.start, arc.end) > 0) {
      Warn(r.line, "an arc of radius " + FormatDecimals(arc.radius, 0, 9) + " is cut as a straight line");
    } else if (std::abs(startRadius - arc.radius) > kTinyArcUnits * unit_) {
      Warn(r.line, "the arc starts " + FormatDecimals(startRadius, 0, 6) + " from its centre but ends " +
                       FormatDecimals(arc.radius, 0, 6) + " from it; it is cut through both ends");
    }
    // The toolpath position advances even when the plan writes nothing.
    toolpath_ = arc.end;
    const ArcBlocks plan = PlanArc(machine_, arc, profile_.arcFormat, profile_.decimals);
    // An arc that plans to no block writes nothing: no pierce and no feed check.
    if (plan.count == 0) return true;
    double feed = 0;
    if (!FeedOf(r, r.Value(8), feed)) return false;
    Pierce();
    // A small-radius arc turns height control off only for itself, unless the whole cut is small.
    SetHeightControlOff(cutIsSmall_ || (arc.radius < profile_.heightControlRadius));
    for (int k = 0; k < plan.count; ++k) WriteArcBlock(plan.blocks[static_cast<std::size_t>(k)], feed, r.line);
    ++result_.summary.arcs;
    // A tiny arc counts as its chord; any other counts its length, radius times the sweep in
    // radians: radius 10 over 90 degrees gives 15.708.
    result_.summary.feedDistance += tiny ? Distance(arc.start, arc.end) : arc.radius * arc.sweep / kDegrees;
    return true;
  }

  void WriteArcBlock(const ArcBlock& block, double feed, int line) {
    if (block.straight) {
      out_.Block("G1 " + Coordinates(block.end) + FeedWord(feed));
      AddMove(PostedMoveKind::Feed, block.end, z_.value_or(0), {}, line);
      const double direction = Direction(machine_, block.end);
      time_.Move(Distance(machine_, block.end), feed, direction, direction, 0, false);
      machine_ = block.end;
      return;
    }
    std::string words = (block.clockwise ? "G2 " : "G3 ") + Coordinates(block.end);
    if (profile_.arcFormat == ArcFormat::Radius) {
      words += " R" + NumberText(block.r, RadiusDecimals(profile_.decimals));
    } else {
      words += " I" + out_.Number(block.i) + " J" + out_.Number(block.j);
    }
    out_.Block(words + FeedWord(feed));
    AddMove(block.clockwise ? PostedMoveKind::ClockwiseArc : PostedMoveKind::AnticlockwiseArc, block.end,
            z_.value_or(0), block.centre, line);
    // The arc as the controller makes it: from its start about the centre the block gives.
    const double radius = Distance(block.centre, block.end);
    const double from = Direction(block.centre, machine_);
    const double to = Direction(block.centre, block.end);
    // The sweep is measured from the centre and end actually written, not from the toolpath's arc.
    double sweep = block.clockwise ? from - to : to - from;
    // The difference lies in (-360, 360), so adding 720 keeps fmod positive. Anticlockwise from 0
    // to 90 gives 90; clockwise from 0 to 90 gives 270.
    sweep = std::fmod(sweep + 720.0, 360.0);
    if (sweep == 0) sweep = 360;  // the block ends where it starts: a whole circle
    // The direction of travel is the radius direction turned 90 degrees, to the right for
    // clockwise arcs and to the left for anticlockwise ones.
    const double turn = block.clockwise ? -90 : 90;
    time_.Move(radius * sweep / kDegrees, feed, from + turn, to + turn, radius, false);
    machine_ = block.end;
  }

  void Tool(const PostRecord& r) {
    const double nozzle = r.Value(4);
    const std::string program = ProgramNumberText(r.Value(1));
    // The first tool record only notes the nozzle. A later kTool with a different nozzle stops the
    // machine; kToolContinued never stops it.
    if (!nozzle_) {
      out_.Comment("nozzle " + FormatRecordNumber(nozzle));
    } else if (r.code == code::kTool && *nozzle_ != nozzle) {
      // The nozzle is changed by hand: the machine stops for it.
      TorchOff();
      out_.Comment("change to nozzle " + FormatRecordNumber(nozzle));
      out_.Block(profile_.stop);
      time_.Break();
    }
    // The program comment is written only when the rounded number changes.
    if (program != program_) {
      out_.Comment("program " + program);
      program_ = program;
    }
    nozzle_ = nozzle;
  }

  const MachineProfile& profile_;
  // Initialised from profile_, which must stay declared above it; 3 decimals give 0.001.
  const double unit_ = std::pow(10.0, -profile_.decimals);  // the last written place
  const std::vector<PostRecord>& records_;
  bool collect_;
  GcodeText out_;
  TimeEstimate time_;
  MappedProgram result_;
  std::size_t warningsLeftOut_ = 0;
  std::vector<char> smallCuts_;
  std::size_t index_ = 0;

  std::string program_;
  std::optional<double> nozzle_;
  Point2 toolpath_;         // where the toolpath's moves have reached, exactly
  Point2 machine_;          // where the machine stands, as written
  bool machineKnown_ = false;
  std::optional<double> z_;  // the machine's Z, once a height was written
  // The last F written; empty until the first one, so that one is always written.
  std::optional<double> feed_;
  bool torchOn_ = false;
  bool heightControlOff_ = false;
  // Whether the cut after the last pierce fits the small-cut square.
  bool cutIsSmall_ = false;
};

}  // namespace

MappedProgram MapRecords(const MachineProfile& profile, const std::vector<PostRecord>& records, bool collectMoves,
                         const std::function<bool()>& aborted) {
  // A fresh Mapper for each call, so no torch, feed or position state carries over between posts.
  return Mapper(profile, records, collectMoves).Run(aborted);
}

}  // namespace nvx
