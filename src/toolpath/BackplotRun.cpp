/*
 * Reads a toolpath file one record at a time, drawing each move and adding up distances, times and
 * extents in ws.backplot, with pauses between moves as the pace chooses. A caller runs Start once,
 * then Advance until it returns Finished or Stopped; at each pause, Take turns the user's input
 * into a new pace or a stop request. Interpret sends tool records to ToolRecord, which sets home,
 * feed rates and nozzle, and sends moves to RapidMove, LineMove or ArcMove. Those fill
 * ws.CurrentElement and Show it, or, in an import, make drawing elements through the import
 * functions. EndOfFile closes a complete run with the return home and the summary, and Finish
 * leaves every run with over_ set and no progress bar.
 */
#include "toolpath/BackplotRun.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <string_view>

#include "core/AnalysisShow.h"
#include "core/ElementStore.h"
#include "core/MessageNumbers.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "toolpath/BackplotImport.h"
#include "toolpath/BackplotTexts.h"
#include "toolpath/ToolpathReader.h"

namespace nvx {

namespace {

namespace rec = toolpath_record;

constexpr int kStepPrompt = 22;          // "Click Left button for next Step. Hit 'A' for Auto"
constexpr int kAutomaticPrompt = 36;     // "Hit 'S' for Step"
constexpr int kToolLayersHidden = 174;   // "Some Tool Layer(s) are Invisible"
constexpr int kBackplotComplete = 1043;  // "Backplot Complete"
constexpr int kRapidColour = 20;
constexpr int kFeedColour = 21;
// Output kinds whose moves are always drawn thin: they are not burnt with a kerf.
constexpr int kThinKinds[] = {0, 6, 8};
// The progress bar moves in this many steps over a file, not once per record.
constexpr std::uintmax_t kProgressSteps = 200;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Value k of a value line as text: the k-th of its blank-separated words.
std::string ValueText(std::string_view line, int k) {
  int count = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    // k counts from 1, so k of 0 or less never matches and gives an empty string; for "  A  B" and
    // k 2 the result is "B".
    if (++count == k) return Trimmed(line.substr(start, end - start));
    at = end;
  }
  return {};
}

// A straight-line distance in all three axes, used for the rapid and feed distance totals.
double Length3(Point3 a, Point3 b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z)); }

bool SamePoint(Point3 a, Point3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Feed rates are divisors in LineMove and ArcMove, so a zero read from a tool record becomes 1
// rather than dividing by zero.
double NonZero(double value) { return value == 0 ? 1 : value; }

bool SettingIsTrue(const std::string& text) {
  // A leading number decides alone, so "0" is false and "2" is true; otherwise only "TRUE" or
  // "YES", trimmed and in any case, count as true.
  if (const auto number = NumericPrefix(text)) return *number != 0;
  const std::string upper = Upper(Trimmed(text));
  return upper == "TRUE" || upper == "YES";
}

// A dotted line in the Rapid colour; `from` and `to` are drawing points.
void SetDottedLine(ElementBuffer& e, Point3 from, Point3 to) {
  e.type = element_type::kLine;
  e.P = {0, from.x, from.y, from.z, to.x, to.y, to.z};
  e.extraValue = kExtraDotted;
}

}  // namespace

std::string WithToolpathExtension(const std::string& path) {
  // Only the last part of the path is checked, so a dot in a folder name does not count:
  // "parts.v2/job" becomes "parts.v2/job.cnk".
  if (std::filesystem::path(path).filename().string().find('.') != std::string::npos) return path;
  return path + ".cnk";
}

void ShareToolpathExtents(Workspace& ws) {
  const ToolpathExtents& e = ws.backplot.extents;
  if (e.Empty()) {
    // Nothing to widen the fit by: both corners at the origin, which every fit takes in anyway.
    ws.views.backplotMin = ws.views.backplotMax = ViewCorner{};
    return;
  }
  ws.views.backplotMin = ViewCorner{e.xmin, e.ymin, e.zmin};
  ws.views.backplotMax = ViewCorner{e.xmax, e.ymax, e.zmax};
}

void EmptyToolpathExtents(Workspace& ws) {
  ws.backplot.extents.Clear();
  ShareToolpathExtents(ws);
}

BackplotRun::BackplotRun(Workspace& ws, std::string path, BackplotKind kind)
    : ws_(ws), path_(WithToolpathExtension(path)), kind_(kind) {}

BackplotRun::~BackplotRun() = default;

bool BackplotRun::Start() {
  ws_.backplot.reading = BackplotReading{};
  delay_ = 0;
  // A replot is always silent, and an interactive run is too while a backplot is already shown,
  // which EndOfFile sets at the end of each full run.
  silent_ = kind_ == BackplotKind::Replot || (kind_ == BackplotKind::Interactive && ws_.views.BackplotMode);
  // Only a non-silent interactive run starts in single step; all other kinds read straight
  // through.
  pace_ = kind_ == BackplotKind::Interactive && !silent_ ? BackplotPace::Single : BackplotPace::Continuous;
  ws_.platform.SetStatusText("");
  ws_.AbortFlag = 0;

  std::error_code error;
  // The error_code overloads report failure through `error` instead of throwing, so a bad path
  // just gives false here.
  const bool isFile = std::filesystem::exists(path_, error) && !std::filesystem::is_directory(path_, error);
  if (isFile) reader_ = std::make_unique<ToolpathReader>(ws_, path_);
  // Finish marks the run over, so any later Advance returns Stopped at once.
  if (!reader_ || !reader_->IsOpen()) {
    ws_.platform.SetStatusText(ws_.Text(text::kFileOpen) + Upper(path_) + ws_.Text(text::kNotFound));
    Finish(BackplotStatus::Stopped);
    return false;
  }
  if (pace_ == BackplotPace::Single) {
    ws_.platform.SetStatusText(ws_.Text(kStepPrompt));
    // The size is kept at 1 or more so that the scale and step are never zero. For a
    // 5,000,000,000-byte file the scale is 3, so the bar's maximum of about 1,666,666,666 fits an
    // int; for a 1,000-byte file the bar is updated every 5 bytes.
    const std::uintmax_t size = std::max<std::uintmax_t>(reader_->Size(), 1);
    progressScale_ = size / INT_MAX + 1;
    progressStep_ = std::max<std::uintmax_t>(size / kProgressSteps, 1);
    ws_.platform.ShowProgress(static_cast<int>(size / progressScale_));
    ws_.platform.SetProgress(0);
    progressShown_ = true;
  }
  return true;
}

BackplotStatus BackplotRun::Advance() {
  // A run that has already finished or stopped reads nothing more.
  if (over_) return BackplotStatus::Stopped;
  advancing_ = true;
  ToolpathRecord record;
  for (;;) {
    // Checked before every record, so a Stop taken while KeepResponsive lets events in ends the
    // run at the next record, not at the next pause.
    if (stopRequested_ || ws_.AbortFlag != 0) {
      advancing_ = false;
      ws_.platform.SetStatusText("");
      return Finish(BackplotStatus::Stopped);
    }
    if (!reader_->Next(record)) break;
    Progress();
    const bool moved = Interpret(record);
    // Kept for every record, moves or not, so that EndOfFile can tell what the file's last record
    // was.
    lastCode_ = record.code;
    if (!moved) continue;
    if (const std::optional<BackplotStatus> pause = PauseAfterMove()) {
      advancing_ = false;
      return *pause;
    }
    // Lets user input in while the run reads on; Take sees advancing_ set and only changes the
    // pace for the next pause.
    KeepResponsive(ws_);
  }
  advancing_ = false;
  EndOfFile();
  return Finish(BackplotStatus::Finished);
}

bool BackplotRun::Take(BackplotInput input) {
  if (over_) return false;
  switch (input) {
    case BackplotInput::Stop:
      stopRequested_ = true;
      // The abort flag set here is the one Advance checks before each record.
      ws_.AbortFlag = -1;
      break;
    case BackplotInput::NextMove:
      break;
    case BackplotInput::StepButton:
      pace_ = BackplotPace::Single;
      break;
    case BackplotInput::SingleStep:
      // In automatic mode this only switches to single step and asks for no read-on, so the next
      // move waits for the user.
      if (pace_ == BackplotPace::Automatic) {
        pace_ = BackplotPace::Single;
        ws_.platform.SetStatusText(ws_.Text(kStepPrompt));
        return false;
      }
      break;
    case BackplotInput::Automatic:
      pace_ = BackplotPace::Automatic;
      delay_ = ws_.options.BackPlotDelay;
      ws_.platform.SetStatusText(ws_.Text(kAutomaticPrompt));
      break;
    case BackplotInput::AllAtOnce:
      pace_ = BackplotPace::Continuous;
      break;
    case BackplotInput::RunToNextOperation:
      pace_ = BackplotPace::Run;
      break;
  }
  // True only while the run is waiting; during Advance the new pace takes effect at the next
  // pause.
  return !advancing_;
}

void BackplotRun::Progress() {
  if (!progressShown_) return;
  const std::uintmax_t position = reader_->Position();
  // Positions are updated in steps of progressStep_, but reaching the end of the file always
  // updates, so the bar ends full.
  if (position - lastProgress_ < progressStep_ && position != reader_->Size()) return;
  lastProgress_ = position;
  ws_.platform.SetProgress(static_cast<int>(position / progressScale_));
}

bool BackplotRun::Interpret(const ToolpathRecord& record) {
  BackplotState& b = ws_.backplot;
  switch (record.code) {
    case rec::kComment:
      // The last comment record read stays in header slot 19.
      b.header[19] = Trimmed(record.text);
      return false;
    case rec::kKerf:
      b.reading.kerf = record.Value(2);
      // The kerf's second value is kept both as a number for drawing and extents and as text in
      // header slot 0.
      b.header[0] = ValueText(record.text, 2);
      return false;
    case rec::kTool:
    case rec::kToolContinued:
      ToolRecord(record);
      return false;
    case rec::kStop:
      b.reading.pendingStop = true;
      return false;
    case rec::kRapid:
    case rec::kLine:
    case rec::kClockwiseArc:
    case rec::kAnticlockwiseArc:
      Move(record);
      return true;
    default:
      // Chain marks, compensation, last-feed notes and the records of other kinds of operation.
      return false;
  }
}

void BackplotRun::ToolRecord(const ToolpathRecord& record) {
  BackplotState& b = ws_.backplot;
  BackplotReading& r = b.reading;
  // Every tool record, continued or not, refills the header slots 1 to kMaximumRecordValues from
  // its words.
  for (int k = 1; k <= kMaximumRecordValues; ++k) b.header[static_cast<std::size_t>(k)] = ValueText(record.text, k);
  const Point3 home{record.Value(14), record.Value(15), record.Value(16)};
  // Start resets the reading state, so nozzle 0 means that no tool record has been read yet.
  const bool first = r.nozzle == 0;
  // A continued tool record after the first one sets no home, feed or nozzle; it only refills the
  // header and may end a Run pace below.
  if (first || record.code == rec::kTool) {
    r.clearance = record.Value(3);
    if (first) {
      b.extents.Add(home.x, home.y, home.z, r.kerf);
    } else if (!SamePoint(home, {r.homeX, r.homeY, r.homeZ})) {
      const Point3 oldHome{r.homeX, r.homeY, r.homeZ};
      ToolChangeRapid({r.x, r.y, r.z}, oldHome);
      ToolChangeRapid(oldHome, home);
    }
    r.x = r.homeX = home.x;
    r.y = r.homeY = home.y;
    r.z = r.homeZ = home.z;
    r.feedrate = NonZero(record.Value(9));
    r.zFeed = NonZero(record.Value(18));
    r.nozzle = static_cast<int>(std::fabs(record.Value(4)));
    // The output kind, and so the thin-only choice, comes from the first tool record alone.
    if (!r.outputKindSet) {
      r.outputKindSet = true;
      const int kind = static_cast<int>(record.Value(7));
      r.thinOnly = std::find(std::begin(kThinKinds), std::end(kThinKinds), kind) != std::end(kThinKinds);
    }
    ++r.toolCount;
    // A new operation: "Run" stops after its first move, as single step does anyway.
    if (!first && pace_ == BackplotPace::Run) pace_ = BackplotPace::Single;
  }
  if (record.code == rec::kToolContinued && pace_ == BackplotPace::Run && delay_ == 0) {
    pace_ = BackplotPace::Single;
    ws_.platform.SetStatusText(ws_.Text(kStepPrompt));
  }
}

void BackplotRun::Move(const ToolpathRecord& record) {
  BackplotReading& r = ws_.backplot.reading;
  // A stop record is marked at the position reached before the next move, so consecutive stops
  // give one mark; an import clears the flag without marking.
  if (r.pendingStop) {
    if (kind_ != BackplotKind::Import && ws_.hooks.markStop) ws_.hooks.markStop(r.x, r.y, r.z);
    r.pendingStop = false;
  }
  if (IsStraightMove(record.code)) {
    const Point3 target{record.Value(2), record.Value(3), record.Value(4)};
    if (record.code == rec::kRapid) {
      RapidMove(target);
    } else {
      LineMove(target);
    }
    return;
  }
  // When InterpretArc gives nothing, the position stays as it was, yet Interpret still reports a
  // move, so the run may still pause.
  if (const std::optional<ToolpathArc> arc = InterpretArc({r.x, r.y, r.z}, record)) ArcMove(*arc);
}

int BackplotRun::DrawingLayer() const {
  const int nozzle = ws_.backplot.reading.nozzle;
  // With SelectTools on, nozzle n draws on layer n modulo kLayerCount; otherwise, or before any
  // tool record, everything goes on the highlight layer.
  return ws_.options.SelectTools != 0 && nozzle > 0 ? nozzle % kLayerCount : kHighlightLayer;
}

void BackplotRun::Show(int colourIndex) {
  ElementBuffer& e = ws_.CurrentElement;
  e.layer = DrawingLayer();
  e.colour = colourIndex;
  e.tag = 0;
  e.text.clear();
  // A hidden tool layer skips the drawing and sets the flag behind the message at the end of the
  // run.
  if (e.layer != kHighlightLayer && !ws_.layers.ToolLayer[static_cast<std::size_t>(e.layer)]) {
    ws_.backplot.reading.hiddenNozzle = true;
    return;
  }
  if (ws_.backplot.drawElement) ws_.backplot.drawElement(colourIndex);
}

void BackplotRun::RapidMove(Point3 target) {
  BackplotReading& r = ws_.backplot.reading;
  const Point3 from{r.x, r.y, r.z};
  // Rapids add to the distance and count even when they do not move, but add no time.
  r.rapidDistance += Length3(from, target);
  ++r.rapidMoves;
  if (kind_ == BackplotKind::Import) {
    ImportRapid(ws_, {DrawingLayer(), ImportColour(ws_, r.nozzle)}, from, target, r.clearance);
  } else if (!SamePoint(from, target)) {
    SetDottedLine(ws_.CurrentElement, from, target);
    Show(kRapidColour);
  }
  lastArc_.reset();
  lastTarget_ = target;
  // Both ends widen the extents, each by the kerf, so the view fit takes in the whole burnt width.
  ws_.backplot.extents.Add(from.x, from.y, from.z, r.kerf);
  ws_.backplot.extents.Add(target.x, target.y, target.z, r.kerf);
  r.x = target.x, r.y = target.y, r.z = target.z;
  r.lowestZ = std::min(r.lowestZ, target.z);
}

void BackplotRun::LineMove(Point3 target) {
  BackplotState& b = ws_.backplot;
  BackplotReading& r = b.reading;
  const Point3 from{r.x, r.y, r.z};
  r.feedDistance += Length3(from, target);
  // Plan distance at the feed rate plus Z travel at the Z feed: a move of 30 by 40 at feed 100
  // takes 0.5, and a Z change of 2 at Z feed 10 adds 0.2.
  r.feedTime += std::hypot(target.x - from.x, target.y - from.y) / r.feedrate + std::fabs(target.z - from.z) / r.zFeed;
  ++r.feedMoves;
  if (kind_ == BackplotKind::Import) {
    ImportLine(ws_, {DrawingLayer(), ImportColour(ws_, r.nozzle)}, from, target);
  } else {
    ElementBuffer& e = ws_.CurrentElement;
    e.extraValue = 0;
    // Only flat moves can be drawn wide; in that form the last coordinate slot holds half the kerf
    // instead of a Z value.
    if (b.wideDrawing && from.z == target.z && r.kerf >= 0 && !r.thinOnly) {
      e.type = element_type::kHandLine;
      e.P = {0, from.x, from.y, from.z, target.x, target.y, r.kerf / 2};
    } else {
      e.type = element_type::kLine;
      e.P = {0, from.x, from.y, from.z, target.x, target.y, target.z};
    }
    Show(kFeedColour);
  }
  lastArc_.reset();
  lastTarget_ = target;
  b.extents.Add(from.x, from.y, from.z, r.kerf);
  b.extents.Add(target.x, target.y, target.z, r.kerf);
  r.x = target.x, r.y = target.y, r.z = target.z;
  r.lowestZ = std::min(r.lowestZ, target.z);
}

void BackplotRun::ArcMove(const ToolpathArc& arc) {
  BackplotState& b = ws_.backplot;
  BackplotReading& r = b.reading;
  // |r| · 2π · sweep / 360; a full circle sweeps 360.
  const double length = arc.radius * arc.sweep * std::numbers::pi / 180;
  r.feedDistance += length;
  r.feedTime += length / r.feedrate;
  ++r.arcMoves;
  if (kind_ == BackplotKind::Import) {
    ImportArc(ws_, {DrawingLayer(), ImportColour(ws_, r.nozzle)}, arc);
  } else {
    ElementBuffer& e = ws_.CurrentElement;
    e.extraValue = 0;
    if (b.wideDrawing && r.kerf >= 0 && !r.thinOnly) {
      e.type = element_type::kWideArc;
      e.P = {0, arc.centre.x, arc.centre.y, r.kerf / 2, arc.radius, arc.ElementFrom(), arc.ElementTo()};
    } else {
      e.type = element_type::kArc;
      e.P = {0, arc.centre.x, arc.centre.y, arc.z, arc.radius, arc.ElementFrom(), arc.ElementTo()};
    }
    Show(kFeedColour);
  }
  lastArc_ = arc;
  lastTarget_ = {arc.end.x, arc.end.y, arc.z};
  // The start is taken at the height before the move and the end at the arc's height.
  b.extents.Add(arc.start.x, arc.start.y, r.z, r.kerf);
  b.extents.Add(arc.end.x, arc.end.y, arc.z, r.kerf);
  // And the points where the arc bulges furthest, or a fit would cut the toolpath off.
  const double from = arc.ElementFrom(), to = arc.ElementTo();
  // Each multiple of 90 degrees from ElementFrom up to ElementTo is a point where the arc reaches
  // furthest along an axis; from 30 to 200 that adds 90 and 180.
  for (double q = std::ceil(from / 90) * 90; q <= to; q += 90) {
    const double a = q * M_PI / 180;
    b.extents.Add(arc.centre.x + arc.radius * std::cos(a), arc.centre.y + arc.radius * std::sin(a), arc.z, r.kerf);
  }
  r.x = arc.end.x, r.y = arc.end.y, r.z = arc.z;
  r.lowestZ = std::min(r.lowestZ, arc.z);
}

void BackplotRun::ToolChangeRapid(Point3 from, Point3 to) {
  if (SamePoint(from, to)) return;
  if (kind_ == BackplotKind::Import) {
    const int nozzle = ws_.backplot.reading.nozzle;
    // Clearance 0 puts the point at the new place itself rather than lowering it.
    ImportRapid(ws_, {DrawingLayer(), ImportColour(ws_, nozzle)}, from, to, 0);
    return;
  }
  SetDottedLine(ws_.CurrentElement, from, to);
  Show(kRapidColour);
}

std::optional<BackplotStatus> BackplotRun::PauseAfterMove() {
  switch (pace_) {
    case BackplotPace::Run:
    case BackplotPace::Continuous:
      return std::nullopt;
    case BackplotPace::Automatic:
      // The automatic pause is returned whatever the delay; only the texts are left out when the
      // delay is short.
      if (delay_ >= kShortestTextDelay) ShowMoveTexts();
      return BackplotStatus::WaitingForDelay;
    case BackplotPace::Single:
      break;
  }
  ShowMoveTexts();
  ws_.platform.SetStatusText(ws_.Text(kStepPrompt));
  return BackplotStatus::WaitingForUser;
}

void BackplotRun::ShowMoveTexts() {
  // The title and the analysis follow the last move's kind: an arc when lastArc_ is set, otherwise
  // a straight move to lastTarget_.
  ws_.analysis.AnalysisText1 = MoveTitle(ws_, lastArc_.has_value(), ws_.backplot.reading.nozzle);
  if (lastArc_) {
    AnalyseArcMove(ws_, *lastArc_);
  } else {
    AnalyseStraightMove(ws_, lastTarget_);
  }
  ShowAnalysisTexts(ws_);
}

void BackplotRun::EndOfFile() {
  BackplotReading& r = ws_.backplot.reading;
  const Point3 at{r.x, r.y, r.z}, home{r.homeX, r.homeY, r.homeZ};
  // The return home always counts in the rapid distance, but it is drawn only when the file ended
  // on a rapid or a truncated record.
  r.rapidDistance += Length3(at, home);
  const bool drawReturn = lastCode_ == rec::kRapid || lastCode_ == rec::kTruncated;
  if (kind_ != BackplotKind::Import && drawReturn && !SamePoint(at, home)) {
    SetDottedLine(ws_.CurrentElement, at, home);
    Show(kRapidColour);
  }
  reader_.reset();
  ws_.platform.SetStatusText("");
  // An import ends with the loaded message only: no summary, no extents shared, no settings
  // written.
  if (kind_ == BackplotKind::Import) {
    ws_.platform.SetStatusText(ws_.Text(text::kLoadedFile) + Upper(path_) + "]");
    return;
  }
  if (silent_) return;
  WriteSummaryTexts(ws_);
  ShowAnalysisTexts(ws_);
  if (r.hiddenNozzle) ws_.platform.Tell(ws_.Text(text::kInformation), ws_.Text(kToolLayersHidden), Icon::Information);
  // Set so that the next interactive run over a shown toolpath is silent.
  ws_.views.BackplotMode = true;
  ShareToolpathExtents(ws_);
  ws_.menus.SetAvailable("mnuDAnalyse", false);
  ws_.menus.SetAvailable("mnuDDistance", false);
  ws_.platform.SetStatusText(ws_.Text(kBackplotComplete));
  // The command-line tool reads files without handing them to the post processor.
  if (kind_ == BackplotKind::AtOnce) return;
  // The file is kept for the post processor unless the NotPostOut option reads as true.
  if (!SettingIsTrue(ReadSetting(ws_, "Options", "NotPostOut"))) WriteSetting(ws_, "PostProcessor", "ToolFileUsed", path_);
}

BackplotStatus BackplotRun::Finish(BackplotStatus status) {
  // Reached by every run, finished or stopped, so the abort flag and progress bar never outlast a
  // run.
  over_ = true;
  reader_.reset();
  ws_.AbortFlag = 0;
  if (progressShown_) ws_.platform.HideProgress();
  progressShown_ = false;
  return status;
}

bool BackplotToolpath(Workspace& ws, const std::string& path, BackplotKind kind) {
  BackplotRun run(ws, path, kind);
  if (!run.Start()) return false;
  BackplotStatus status = run.Advance();
  while (status == BackplotStatus::WaitingForUser || status == BackplotStatus::WaitingForDelay) {
    // Any pause is answered by switching to AllAtOnce, so the run reads on to the end without
    // waiting.
    run.Take(BackplotInput::AllAtOnce);
    status = run.Advance();
  }
  return status == BackplotStatus::Finished;
}

}  // namespace nvx
