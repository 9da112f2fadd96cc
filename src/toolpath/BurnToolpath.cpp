#include "toolpath/BurnToolpath.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chains/ChainBuilder.h"
#include "chains/ChainColours.h"
#include "chains/ChainDissolve.h"
#include "chains/ChainFile.h"
#include "chains/ChainNesting.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileMeasure.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "files/ReadOnlyCheck.h"
#include "offset/AreaOffset.h"
#include "offset/OffsetProfile.h"
#include "toolpath/BurnChecks.h"
#include "toolpath/CutClearance.h"
#include "toolpath/BurnLeads.h"
#include "toolpath/CutOrder.h"
#include "toolpath/LeadPlacement.h"
#include "toolpath/MaterialIndex.h"
#include "toolpath/ToolpathCopy.h"
#include "toolpath/ToolpathRecords.h"
#include "toolpath/ToolpathWorkFile.h"

namespace nvx {

namespace {

constexpr int kCompletedOutputText = 24;  // "Completed Output of ["
constexpr int kNoChainText = 42;          // "No Chain existing!"
constexpr int kNotSavedText = 99;         // "Toolpath NOT saved!"
constexpr int kDissolvedText = 142;       // "[Path dissolved] "
constexpr int kAcceptText = 1030;         // "Accept Toolpath"
constexpr int kCompOffText = 1063;        // "Comp.Off"
constexpr int kLineArcFailureText = 1101;  // "Line Arc intersection Not found! Accept Toolpath"
constexpr int kMachiningErrorText = 1108;  // "Machining Error"
constexpr int kMachiningTitleText = 1109;  // "Machining"
constexpr int kMachiningText = 1111;       // "Machining"
constexpr int kStopText = 1162;            // "Stop"
constexpr int kUndoChainsText = 1176;      // "Undo Chain(s)"
constexpr int kStartText = 1193;           // "Start"
constexpr int kContinuedText = 1194;       // "Continued"

// The offset when the kerf is 0 but an edge allowance is set: it carries the side.
constexpr double kSideOnly = 1e-8;

namespace code = toolpath_record;

double Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// The distances and radii a run takes from the tool data.
struct RunGeometry {
  double side = 0;         // +1 left, -1 right, 0 compensation off
  double offset = 0;       // o: the side's sign, half the kerf
  double edge = 0;
  double entryRadius = 0;  // signed like the offset; 0 with compensation off
  double exitRadius = 0;
  double approach = 0;
  double feed = 0;
};

RunGeometry GeometryOf(const ToolData& tool) {
  RunGeometry g;
  const double side = tool[tool_value::kCompensation];
  const double sign = side == kCompensationRight ? -1 : side == kCompensationOff ? 0 : 1;
  g.side = sign;
  g.edge = tool[tool_value::kEdgeAllowance];
  g.offset = sign * std::fabs(tool[tool_value::kKerf]) / 2;
  if (g.offset == 0 && sign != 0 && g.edge != 0) g.offset = sign * kSideOnly;
  g.entryRadius = sign * std::fabs(tool[tool_value::kEntryRadius]);
  g.exitRadius = sign * std::fabs(tool[tool_value::kExitRadius]);
  g.approach = std::fabs(tool[tool_value::kClearance]);
  g.feed = tool[tool_value::kFeedrate];
  return g;
}

class BurnWriter {
 public:
  BurnWriter(Workspace& ws, ToolpathWorkFile& work, const RunGeometry& g) : ws_(ws), work_(work), g_(g) {
    stopBeforeMove_ = std::atoi(ReadSetting(ws, "ToolPathBurn", "StopBeforeMove").c_str()) != 0;
    forceRapids_ = ws.options.ForceRapids >= 1;
  }

  // The tool record ("10" for a new nozzle, "14" for the same one), the comment and the kerf.
  bool Header() {
    const ToolData& t = ws_.tool;
    const int nozzle = static_cast<int>(t[tool_value::kNozzle]);
    const int codeOfTool = nozzle != ws_.burn.nozzleWritten ? code::kTool : code::kToolContinued;
    const auto& at = ws_.burn.position;
    const double zFeedPercentage = 1;  // burning feeds z at the cutting rate
    bool ok = work_.WriteRecord(
        codeOfTool, {t[tool_value::kProgramNumber], t.retract ? 1 : 0, t[tool_value::kClearance], nozzle, 0,
                     t[tool_value::kSecondDepth], t.outputKind, t[3], t[tool_value::kFeedrate],
                     t[tool_value::kCoolant] == kCoolantOff ? 1 : 0, at[0], at[1], at[2], t[tool_value::kHomeX],
                     t[tool_value::kHomeY], 0, t[tool_value::kEdgeAllowance],
                     t[tool_value::kFeedrate] * zFeedPercentage});
    ws_.burn.nozzleWritten = nozzle;
    if (!t.comment.empty()) ok = ok && work_.WriteRecord(code::kComment, {t.comment});
    ok = ok && work_.WriteRecord(code::kKerf, {"0", t[tool_value::kKerf], t[tool_value::kClearance],
                                               ws_.options.ExpandPecking, t.outputKind});
    return ok;
  }

  // One cut with the leads of `plan`; a cut without a plan (an open chain, or compensation off)
  // is pierced at its start and has no leads.
  bool Chain(const Profile& profile, const LeadPlan& plan) {
    if (profile.count < 2) return true;
    const ProfileSegment& start = profile[1];
    const ProfileSegment& first = profile[2];
    z_ = start.values[3];
    const Point2 P{start.values[1], start.values[2]};

    bool ok = work_.WriteRecord(code::kLeadInCentre, {"0", plan.entry.centre.x, plan.entry.centre.y, z_, first.values[6]});
    ok = ok && Rapid(plan.entry.pierce);
    if (plan.in == LeadShape::Arc) {
      ok = ok && Feed(plan.entry.arcStart);
      ok = ok && Arc(plan.inRadius > 0, P, plan.entry.centre);
    } else if (plan.in != LeadShape::None) {
      ok = ok && Feed(P);
    }
    ok = ok && work_.WriteRecord(code::kChainMark, {kStartOfCut});
    for (int i = 2; i <= profile.count && ok; ++i) {
      const bool lastFeed = i == profile.count && plan.out == LeadShape::None;
      ok = Segment(profile[i], lastFeed);
    }
    if (plan.out == LeadShape::Arc) ok = ok && Arc(plan.outRadius > 0, plan.exit.arcEnd, plan.exit.centre);
    if (plan.out != LeadShape::None) ok = ok && Feed(plan.exit.runOffEnd);
    ok = ok && work_.WriteRecord(code::kChainMark, {kEndOfCut});
    ok = ok && work_.WriteRecord(code::kCompensationOff, {ws_.Text(kCompOffText)});
    return ok;
  }

 private:
  bool Rapid(Point2 to) {
    Remember(to.x, to.y, 0);
    return work_.WriteRecord(code::kRapid, {"0", to.x, to.y, 0.0, "0"});
  }
  bool Feed(Point2 to) { return Feed(to.x, to.y); }
  bool Feed(double x, double y) {
    Remember(x, y, z_);
    return work_.WriteRecord(code::kLine, {"0", x, y, z_, g_.feed});
  }
  bool Arc(bool anticlockwise, Point2 to, Point2 centre) {
    Remember(to.x, to.y, z_);
    return work_.WriteRecord(anticlockwise ? code::kAnticlockwiseArc : code::kClockwiseArc,
                             {"0", "0", to.x, to.y, centre.x, centre.y, z_, g_.feed});
  }
  bool StopRecord() { return work_.WriteRecord(code::kStop, {ws_.Text(kStopText)}); }

  bool Segment(const ProfileSegment& s, bool lastFeed) {
    const bool stop = s.colour == kStopColour;
    bool ok = true;
    if (stop && stopBeforeMove_) ok = StopRecord();
    if (lastFeed) ok = ok && work_.WriteRecord(code::kLastFeed, {kLastFeedText});
    if (s.kind == chain_record::kArc) {
      const Point3 end = SegmentEnd(s);
      ok = ok && Arc(s.values[6] >= 0, {end.x, end.y}, {s.values[3], s.values[4]});
    } else if (forceRapids_ && s.colour == kRapidColour) {
      ok = ok && Rapid({s.values[4], s.values[5]});
    } else {
      ok = ok && Feed(s.values[4], s.values[5]);
    }
    if (stop && !stopBeforeMove_) ok = ok && StopRecord();
    return ok;
  }

  void Remember(double x, double y, double z) { ws_.burn.position = {x, y, z}; }

  Workspace& ws_;
  ToolpathWorkFile& work_;
  const RunGeometry& g_;
  double z_ = 0;
  bool stopBeforeMove_ = false;
  bool forceRapids_ = false;
};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The warnings of the run as lines under the question, so that the user knows what was not cut
// as drawn before accepting the toolpath.
std::string WarningLines(const JobReport& report) {
  constexpr std::size_t kMostShown = 12;
  std::string lines;
  for (std::size_t k = 0; k < report.warnings.size() && k < kMostShown; ++k) lines += "\n- " + report.warnings[k].words;
  if (report.warnings.size() > kMostShown)
    lines += "\n- and " + std::to_string(report.warnings.size() - kMostShown) + " more";
  return lines;
}

// Asks whether to keep the run; the joining failure of the offset, if any, leads the question,
// and the warnings follow it.
bool AskAcceptance(Workspace& ws, OffsetJoinFailure failure, int dissolved, bool continued, const JobReport& report) {
  if (failure != OffsetJoinFailure::None) {
    std::string text = ws.Text(kLineArcFailureText);
    if (failure == OffsetJoinFailure::ArcArc) {
      const std::size_t blank = text.find(' ');
      if (blank != std::string::npos) text = text.substr(blank + 1);
    }
    text += WarningLines(report);
    return ws.platform.Ask(ws.Text(kMachiningErrorText), text, Buttons::YesNo, Icon::Question) == Answer::Yes;
  }
  std::string text = ws.Text(kAcceptText);
  if (dissolved > 0) text += ws.Text(kDissolvedText);
  text += WarningLines(report);
  const std::string title = ws.Text(continued ? kContinuedText : kStartText) + " " + ws.Text(kMachiningTitleText);
  return ws.platform.Ask(title, text, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

// What happens to one chain before it is written.
enum class ChainVerdict {
  Offset,    // a closed outline, offset by the kerf to its side and led in and out
  AsDrawn,   // compensation off, or an open chain when the offset is 0: cut on its line
  OnLine,    // open, cut on its line as asked, without leads
  LeaveOut,  // not cut (the report says why)
};

// Open chains are no outlines: with compensation they are left out (or cut on their line when
// asked). A closed outline already cut in this run is not cut again.
ChainVerdict CheckChain(const Workspace& ws, const RunGeometry& g, int number, const Profile& profile,
                        CutOutlines& cut, JobReport& report) {
  if (profile.count < 2) return ChainVerdict::LeaveOut;
  const bool closed = IsClosedProfile(profile);
  if (closed && !cut.Take(profile)) {
    report.warnings.push_back(DuplicateChainFinding(number, profile));
    return ChainVerdict::LeaveOut;
  }
  if (closed && g.side != 0) return ChainVerdict::Offset;
  if (g.offset == 0) return ChainVerdict::AsDrawn;
  if (ws.tool.openChainsOnLine) {
    report.notes.push_back(OpenOnLineFinding(number, profile));
    return ChainVerdict::OnLine;
  }
  report.warnings.push_back(OpenOutlineFinding(number, profile));
  return ChainVerdict::LeaveOut;
}

// A cut pierced at its start, without leads.
LeadPlan UnledPlan(const Profile& profile) {
  LeadPlan plan;
  if (profile.count < 1) return plan;
  const Point2 start{profile[1].values[1], profile[1].values[2]};
  plan.entry = {start, start, start};
  const Point3 end = SegmentEnd(profile[profile.count]);
  plan.exit = {{end.x, end.y}, {end.x, end.y}, {end.x, end.y}};
  return plan;
}

// Leads keep half the kerf from every part, or the cut's own distance when an edge allowance
// below 0 brings the cut nearer.
LeadRules LeadRulesOf(const Workspace& ws, const RunGeometry& g) {
  LeadRules rules;
  const double half = std::fabs(ws.tool[tool_value::kKerf]) / 2;
  rules.clearance = g.offset == 0 ? 0 : std::max(0.0, std::min(half, std::fabs(g.offset + g.edge * Sign(g.offset))));
  rules.entryRadius = g.entryRadius;
  rules.exitRadius = g.exitRadius;
  rules.approach = g.approach;
  rules.entryAngle = ws.tool.entryAngle;
  rules.exitAngle = ws.tool.exitAngle;
  return rules;
}

// What the leads of a chain became, when not what was asked: a start moved off the one the user
// picked and smaller or straight leads are noted; no room for any lead is a warning.
void ReportLeads(int chain, Point2 own, Point2 start, const LeadPlan& plan, bool movable, const RunGeometry& g,
                 JobReport& report) {
  const std::string where = "chain " + std::to_string(chain) + " at " + PointWords(own.x, own.y);
  if (plan.noRoom) {
    report.warnings.push_back(FindingAt(finding_kind::kNoLeadRoom, chain, own.x, own.y,
                                        where + ": no lead-in fits in the scrap; pierced on the cut"));
    return;
  }
  if (plan.moved && !movable)
    report.notes.push_back(FindingAt(finding_kind::kStartMoved, chain, own.x, own.y,
                                     where + ": no room for the lead at the start picked; started at " +
                                         PointWords(start.x, start.y) + " instead"));
  if (!plan.smaller) return;
  std::string words = where + ": ";
  if (plan.in == LeadShape::Arc && std::fabs(plan.inRadius) < std::fabs(g.entryRadius))
    words += "lead-in arc of " + LengthWords(std::fabs(plan.inRadius)) + " (" + LengthWords(std::fabs(g.entryRadius)) + " asked)";
  else if (plan.in == LeadShape::Straight)
    words += "straight lead-in (no room for an arc)";
  else if (plan.in == LeadShape::FromCentre)
    words += "straight lead-in from the centre of the hole";
  else
    words += "lead-in as asked";
  if (g.exitRadius != 0 && plan.out != LeadShape::Arc)
    words += plan.out == LeadShape::Straight ? "; straight lead-out" : "; no lead-out (no room)";
  else if (plan.out == LeadShape::Arc && std::fabs(plan.outRadius) < std::fabs(g.exitRadius))
    words += "; lead-out arc of " + LengthWords(std::fabs(plan.outRadius));
  report.notes.push_back(FindingAt(finding_kind::kSmallerLead, chain, own.x, own.y, words));
}

// 12 for "…/00012.CB$".
int ChainNumberOfFile(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  int number = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number;
}

// A chain file as read, holding its segments in use only.
struct LoadedChain {
  int number = 0;
  Profile profile;
};

// Every chain file, arcs of more than half a turn split in two as the cuts take them; false
// when Escape stopped the reading.
bool LoadChains(Workspace& ws, const std::vector<std::string>& chains, std::vector<LoadedChain>& loaded) {
  Profile reading;
  ProfileLoadOptions options;
  options.splitArcs = true;
  // Appended to an empty profile that grows as the records come: a fresh load would first make
  // room for the largest profile there may be, for every chain of a sheet.
  options.append = true;
  loaded.reserve(chains.size());
  for (const std::string& path : chains) {
    KeepResponsive(ws);
    reading.segments.assign(1, ProfileSegment{});
    reading.count = 0;
    if (LoadProfile(ws, reading, path, options) == ProfileLoadEnd::Aborted || ws.AbortFlag == -1) return false;
    loaded.push_back({ChainNumberOfFile(path), reading.InUse()});
  }
  return true;
}

// `chain` into the working profile, which keeps the room the offset may need for corner arcs.
void TakeInto(Profile& working, const Profile& chain) {
  if (working.segments.size() < chain.segments.size()) working.segments.resize(chain.segments.size());
  std::copy(chain.segments.begin(), chain.segments.end(), working.segments.begin());
  working.count = chain.count;
  working.offsetCornersDone = false;
}

// A chain ready to be written: which of the chains read it is, its cut and its leads.
struct PreparedCut {
  int number = 0;
  int loaded = 0;
  Profile path;
  LeadPlan plan;
  bool fromArea = false;  // one of the cuts of the chain's area grown or shrunk
};

// The cuts as the ordering sees them: where each is pierced and left, and the cut round it
// (the smallest closed outline round it that is cut too) that must come after it.
// The chains read are taken over: they are no longer wanted once the cuts are ordered.
std::vector<CutStop> CutStopsOf(const std::vector<PreparedCut>& cuts, std::vector<LoadedChain>& loaded) {
  std::vector<NestedChain> nested(cuts.size());
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    NestedChain& n = nested[k];
    // A cut of the area stands for itself: its chain may have given several, each round what
    // it holds (the chain is read once only when it gave one cut).
    if (cuts[k].fromArea)
      n.profile = cuts[k].path;
    else
      n.profile = std::move(loaded[static_cast<std::size_t>(cuts[k].loaded)].profile);
    n.closed = IsClosedProfile(n.profile);
    if (!n.closed) continue;
    n.area = SignedArea(n.profile);
    n.box = ExtentsOf(n.profile);
    n.probe = PointOnProfile(n.profile);
  }
  NestChains(nested);
  std::vector<CutStop> stops(cuts.size());
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const LeadPlan& plan = cuts[k].plan;
    stops[k].pierce = plan.entry.pierce;
    stops[k].end = plan.exit.runOffEnd;
    // An open chain cut on its line holds nothing and lies in nothing that must wait for it.
    stops[k].after = nested[k].closed ? nested[k].parent : -1;
  }
  return stops;
}

// What the kerf's offset made of one closed chain.
struct ChainOffset {
  bool aborted = false;
  bool collapsed = false;  // nothing was left to cut
  OffsetJoinFailure failure = OffsetJoinFailure::None;
  bool fromArea = false;   // the cuts come from the area's offset
  std::vector<Profile> cuts;
};

// Corners of the area's offset in the sharp corner mode stay within this many distances of the
// corner they round, and are bevelled beyond.
constexpr double kAreaMitreLimit = 4;

// Offsets `profile` (the chain `chain` as read, in the working profile) segment by segment and
// keeps the result when it keeps half the kerf from every part. Where it does not (it crossed a
// neck or a notch narrower than the kerf, or came within the kerf of its own far side), or where
// its segments could not be joined or nothing was left, the chain's area is grown or shrunk
// instead: what the kerf cannot enter stays uncut, a hole it splits is cut piece by piece.
// Any cut that still passes too near a part is left out and listed.
ChainOffset OffsetChain(Workspace& ws, const RunGeometry& g, int number, Profile& profile, const Profile& chain,
                        const MaterialIndex& material, JobReport& report) {
  ChainOffset result;
  const Point2 start{profile[1].values[1], profile[1].values[2]};
  const double distance = g.offset + g.edge * Sign(g.offset) + kOffsetNudge;
  const OffsetOutcome outcome = OffsetProfile(ws, profile, distance);
  if (outcome.aborted || ws.AbortFlag == -1) {
    result.aborted = true;
    return result;
  }
  const double kerf = std::fabs(ws.tool[tool_value::kKerf]);
  const double clearance = LeadRulesOf(ws, g).clearance;
  const bool joined = profile.count >= 2 && outcome.failure == OffsetJoinFailure::None;
  const CutFault fault = joined ? FirstCutFault(profile, material, clearance) : CutFault{};
  if (joined && !fault.found) {
    if (outcome.lostSegments > 0) report.warnings.push_back(NarrowFeatureFinding(number, outcome, kerf));
    result.cuts.push_back(profile.InUse());
    return result;
  }
  if (OutlineCrossesItself(chain)) {
    report.warnings.push_back(CrossesItselfFinding(number, fault.found ? fault.at : start));
    return result;
  }
  AreaOffsetOptions options;
  if (ws.tool[tool_value::kCornerMode] != kRolledCorners) options.mitreLimit = kAreaMitreLimit;
  std::vector<Profile> pieces = OffsetByArea(chain, distance, options);
  if (pieces.empty()) {
    if (outcome.failure != OffsetJoinFailure::None) {
      result.failure = outcome.failure;
      report.warnings.push_back(OffsetJoinFinding(number, start, outcome.failure == OffsetJoinFailure::LineArc));
    }
    result.collapsed = true;
    report.warnings.push_back(CollapsedFinding(number, start, kerf));
    return result;
  }
  result.fromArea = true;
  std::vector<JobFinding> tooNear;
  for (Profile& piece : pieces) {
    const CutFault left = FirstCutFault(piece, material, clearance);
    if (left.found) {
      tooNear.push_back(CutsPartFinding(number, left.at, left.distance, left.inMaterial, kerf));
      continue;
    }
    result.cuts.push_back(std::move(piece));
  }
  // A feature of the chain's own the area went round; when nothing of the area could be cut
  // either, the fault lies with a part near it (a web between two holes narrower than the kerf),
  // which the findings of the cuts left out say.
  if (outcome.lostSegments > 0)
    report.warnings.push_back(NarrowFeatureFinding(number, outcome, kerf));
  else if (!result.cuts.empty() && (fault.found || profile.count < 2))
    report.warnings.push_back(NarrowFeatureAtFinding(number, fault.found ? fault.at : start, kerf));
  report.warnings.insert(report.warnings.end(), tooNear.begin(), tooNear.end());
  return result;
}

std::vector<int> InNameOrder(std::size_t count) {
  std::vector<int> order(count);
  for (std::size_t k = 0; k < count; ++k) order[k] = static_cast<int>(k);
  return order;
}

}  // namespace

BurnRun GenerateBurnToolpath(Workspace& ws, const std::string& toolpathFile, bool continued) {
  BurnRun run;
  EndChain(ws);
  const RunGeometry g = GeometryOf(ws.tool);
  const std::vector<std::string> chains = ChainFilesInOrder(ws);
  if (chains.empty()) {
    WarningBeep(ws);
    ws.platform.Tell(ws.Text(kMachiningErrorText), ws.Text(kNoChainText), Icon::Warning);
    return run;
  }
  ToolpathWorkFile work(ws);
  if (!PassReadOnlyCheck(ws, ToolpathWorkFilePath(ws)) || !work.Start()) return run;
  const BurnState before = ws.burn;
  const auto restore = [&ws, &before] { ws.burn = before; };

  ws.AbortFlag = 0;
  ws.command.longOperation = true;
  ws.platform.ShowProgress(static_cast<int>(chains.size()));
  BurnWriter writer(ws, work, g);
  CutOutlines cutOutlines;
  // Every chain is read first: the leads of each keep clear of all the others.
  std::vector<LoadedChain> loaded;
  run.aborted = !LoadChains(ws, chains, loaded);
  MaterialIndex material;
  // The leads keep clear of every part, and so does every cut; of the lines of open chains too,
  // which may be the edges of a part the chaining could not close.
  if (g.side != 0 && g.offset != 0) {
    // An outline drawn twice is one part, not a part and a hole.
    CutOutlines once;
    for (const LoadedChain& chain : loaded) {
      if (!IsClosedProfile(chain.profile))
        material.AddLines(chain.profile);
      else if (once.Take(chain.profile))
        material.Add(chain.profile);
    }
    material.Build();
  }
  OffsetJoinFailure failure = OffsetJoinFailure::None;
  std::vector<PreparedCut> cuts;
  Profile profile;
  profile.Reset(ws.options.MaximumElements);
  for (std::size_t i = 0; i < loaded.size() && !run.aborted; ++i) {
    ws.platform.SetProgress(static_cast<int>(i));
    KeepResponsive(ws);
    if (ws.AbortFlag == -1) {
      run.aborted = true;
      break;
    }
    TakeInto(profile, loaded[i].profile);
    ++run.chains;
    const int number = loaded[i].number;
    const ChainVerdict verdict = CheckChain(ws, g, number, profile, cutOutlines, run.report);
    if (verdict == ChainVerdict::LeaveOut) continue;
    std::vector<Profile> paths;
    bool fromArea = false;
    if (verdict == ChainVerdict::Offset && g.offset != 0) {
      const ChainOffset offset = OffsetChain(ws, g, number, profile, loaded[i].profile, material, run.report);
      if (offset.aborted) {
        run.aborted = true;
        break;
      }
      if (offset.failure != OffsetJoinFailure::None) failure = offset.failure;
      if (offset.collapsed) ++run.dissolved;
      paths = std::move(offset.cuts);
      fromArea = offset.fromArea;
    } else {
      paths.push_back(profile.InUse());
    }
    for (Profile& path : paths) {
      LeadPlan plan = UnledPlan(path);
      if (verdict == ChainVerdict::Offset) {
        const Point2 own{path[1].values[1], path[1].values[2]};
        const bool movable = fromArea || ws.chains.table.MovableStart(number);
        plan = PlanLeads(path, material, LeadRulesOf(ws, g), movable);
        ReportLeads(number, own, {path[1].values[1], path[1].values[2]}, plan, movable, g, run.report);
      }
      cuts.push_back({number, static_cast<int>(i), std::move(path), plan, fromArea});
    }
  }
  // The ordering takes the chains read over; the material index, which refers to them, has done.
  bool ok = !run.aborted && writer.Header();
  if (ok) {
    const std::vector<int> order = ws.options.OrderCuts
                                       ? OrderCuts(CutStopsOf(cuts, loaded), {ws.tool[tool_value::kHomeX], ws.tool[tool_value::kHomeY]})
                                       : InNameOrder(cuts.size());
    for (std::size_t k = 0; k < order.size() && ok; ++k) {
      const PreparedCut& cut = cuts[static_cast<std::size_t>(order[k])];
      ok = writer.Chain(cut.path, cut.plan);
      if (ok) ++run.cut;
    }
  }
  ws.platform.HideProgress();
  ws.command.longOperation = false;
  const bool closed = work.Close();
  if (run.aborted || !ok || !closed) {
    restore();
    ws.platform.SetStatusText("");
    return run;
  }

  if (run.cut == 0) {
    // Nothing is left to cut: no toolpath to accept, only the reasons to show.
    restore();
    WarningBeep(ws);
    ws.platform.Tell(ws.Text(kMachiningErrorText), ws.Text(kNotSavedText) + WarningLines(run.report), Icon::Warning);
    ws.platform.SetStatusText(ws.Text(kNotSavedText));
    return run;
  }
  // The user judges the toolpath drawn, not only the words: it is on the screen while the
  // question is asked, and goes again with the answer.
  const bool shown = ws.hooks.backplotToolpath != nullptr;
  if (shown) ws.hooks.backplotToolpath(ToolpathWorkFilePath(ws));
  const bool accepted = AskAcceptance(ws, failure, run.dissolved, continued, run.report);
  if (shown) {
    ws.views.BackplotMode = false;
    if (ws.hooks.redrawAll) ws.hooks.redrawAll();
  }
  if (!accepted) {
    restore();
    ws.platform.SetStatusText(ws.Text(kNotSavedText));
    return run;
  }
  if (!CopyWorkFile(ws, toolpathFile, continued)) {
    restore();
    return run;
  }
  run.accepted = true;
  // The post processor takes the toolpath file from here.
  WriteSetting(ws, "PostProcessor", "ToolFileUsed", toolpathFile);
  if (ws.platform.Ask(ws.Text(kMachiningText), ws.Text(kUndoChainsText), Buttons::YesNo, Icon::Question) ==
      Answer::Yes) {
    DissolveAllChains(ws, false);
  }
  ws.platform.SetStatusText(ws.Text(kCompletedOutputText) + Upper(toolpathFile) + "]");
  return run;
}

}  // namespace nvx
