// A layout run: a toolpath repeated over the cells of a plate, written to a work file and put
// into the output toolpath when the user accepts it.
#include "layout/LayoutRun.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "core/ChainState.h"
#include "core/MessageNumbers.h"
#include "core/Paths.h"
#include "core/Workspace.h"
#include "files/ReadOnlyCheck.h"
#include "layout/LayoutHost.h"
#include "layout/LayoutOutput.h"
#include "layout/LayoutPart.h"
#include "layout/LayoutWriter.h"
#include "toolpath/ToolpathWorkFile.h"

namespace nvx {

namespace {

namespace fs = std::filesystem;

constexpr int kAcceptText = 1030;     // "Accept Toolpath"
constexpr int kMachiningText = 1109;  // "Machining"
constexpr int kStopText = 1162;       // "Stop"
constexpr int kStartText = 1193;      // "Start"
constexpr int kContinuedText = 1194;  // "Continued"
constexpr int kFileText = 2124;       // "File ["
constexpr int kTooManyText = 2143;    // "Maximum number of elements exceeded"

// The name is appended to TemporaryDirectory with no separator inserted between them, so the
// directory text must already end with one.
constexpr char kWorkFileName[] = "NEST$DAT.B$$";
// Title of every message that Fail shows.
constexpr char kRunErrorTitle[] = "NestError";

constexpr int kPlateColour = 10;
constexpr int kUsedAreaColour = 13;

// Four lines run corner to corner at depth 0, the last one closing back at (x1, y1).
void Rectangle(LayoutHost& host, double x1, double y1, double x2, double y2, int colour) {
  host.PreviewLine(x1, y1, x2, y1, 0, 0, colour);
  host.PreviewLine(x2, y1, x2, y2, 0, 0, colour);
  host.PreviewLine(x2, y2, x1, y2, 0, 0, colour);
  host.PreviewLine(x1, y2, x1, y1, 0, 0, colour);
}

// The plate (Width across, Length up; the part's own size stands in for a side left at 0)
// and the cells that will be used.
void ShowPlate(LayoutHost& host, const LayoutSettings& s, const LayoutCells& cells, const LayoutExtents& part) {
  // The fit is made only when at least one side is set. A side left at 0 takes the part's extent
  // instead: width 0 and length 1250 fit x from part.minx to part.maxx and y from 0 to 1250. With
  // both sides at 0, no fit is made and no plate is drawn here.
  const double w = s.plateWidth, l = s.plateLength;
  if (w != 0 || l != 0) {
    host.PreviewFit(w != 0 ? 0 : part.minx, w != 0 ? w : part.maxx, l != 0 ? 0 : part.miny, l != 0 ? l : part.maxy);
    Rectangle(host, 0, 0, w, l, kPlateColour);
  }
  // The used area starts at the offsets and spans whole cells. Offset (5, 5) with 3 cells 100 wide
  // and 2 cells 80 high draws (5, 5) to (305, 165).
  Rectangle(host, s.xOffset, s.yOffset, s.xOffset + cells.nx * cells.width, s.yOffset + cells.ny * cells.height,
            kUsedAreaColour);
}

// The output becomes the toolpath file the next toolpath run continues.
void ChooseAsToolpathFile(Workspace& ws, const std::string& output) {
  const fs::path path(output);
  ToolpathChoice& choice = ws.toolpathFile;
  // A bare file name has no parent, so the current directory "." is used.
  choice.folder = WithTrailingSeparator(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  choice.baseName = path.stem().string();
  // Without an extension, the choice keeps the extension it had before.
  if (path.has_extension()) choice.extension = path.extension().string();
  choice.continued = true;
}

// Callers set errno to 0 before the call, so a value left over from earlier is not reported. When
// the failing call left errno at 0, the fallback text is used.
std::string SystemError(const char* fallback) {
  return errno != 0 ? std::generic_category().message(errno) : std::string(fallback);
}

// The work file of one run, written a copy at a time; deleted whatever becomes of the run.
class LayoutWorkFile {
 public:
  explicit LayoutWorkFile(std::string path) : path_(std::move(path)) {}
  // The handle is closed before the file is removed. Removal errors are ignored, so a run that
  // never created the file ends quietly.
  ~LayoutWorkFile() {
    file_.reset();
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  LayoutWorkFile(const LayoutWorkFile&) = delete;
  LayoutWorkFile& operator=(const LayoutWorkFile&) = delete;

  // Empty on success, else the failure.
  std::string Create() {
    errno = 0;
    // "wb" truncates whatever an earlier run left under the same name.
    file_.reset(std::fopen(path_.c_str(), "wb"));
    return file_ ? std::string() : SystemError("The file could not be created");
  }
  std::string Write(std::string& bytes) {
    errno = 0;
    // A short write counts as a failure. The buffer is cleared either way, so the caller reuses it
    // for the next copy.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
    bytes.clear();
    return written ? std::string() : SystemError("The file could not be written");
  }
  std::string Close() {
    errno = 0;
    // fclose flushes what is still buffered: a full disk often shows only here.
    return std::fclose(file_.release()) == 0 ? std::string() : SystemError("The file could not be written");
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  OpenTextFile file_;
};

class Run {
 public:
  Run(Workspace& ws, LayoutHost& host, const LayoutSettings& settings)
      : ws_(ws), host_(host), s_(settings), writer_(ws.Text(kStopText), host, ws.layers.CurrentColour) {}

  LayoutResult& result() { return result_; }

  // Reads the input into lines; false when it cannot be used (told).
  bool ReadInput(const std::string& input) {
    input_ = ReadLayoutInput(input);
    // Too long is told only as information, not through Fail, and leaves end at its default,
    // Failed.
    if (input_.status == LayoutInput::Status::TooLong) {
      ws_.platform.Tell(kApplicationName, ws_.Text(kTooManyText), Icon::Information);
      return false;
    }
    if (input_.status == LayoutInput::Status::Unreadable) {
      Fail(ws_.Text(kFileText) + input + "] " + input_.error);
      return false;
    }
    return true;
  }

  // The first section read and the counts confirmed; false when the user stopped there.
  bool Confirm() {
    // Built here and not in the constructor, because it needs the lines ReadInput has just filled.
    reader_.emplace(input_.lines, s_.programNumber);
    // The first section is read before the cells are proposed, since reading it fills extents_,
    // which ProposeCells measures.
    section_ = NextSection();
    result_.cells = ProposeCells(extents_, s_);
    const auto typed = host_.ConfirmCounts(result_.cells.nx, result_.cells.ny);
    // The abort flag is checked first, so Escape or Close during the dialog ends the run as
    // Aborted even if counts came back.
    if (ws_.AbortFlag == -1) {
      result_.end = LayoutEnd::Aborted;
      return false;
    }
    if (!typed) {
      result_.end = LayoutEnd::Cancelled;
      return false;
    }
    // The typed counts may be expressions: each is evaluated by the host, then passed through
    // ConfirmedCount.
    result_.cells.nx = ConfirmedCount(host_.Evaluate(typed->first));
    result_.cells.ny = ConfirmedCount(host_.Evaluate(typed->second));
    return true;
  }

  // Every section, copy after copy; false when stopped or failed.
  bool Write(LayoutWorkFile& work) {
    host_.PreviewClear();
    // Refused write access to the work file ends the run as Aborted, before anything is created.
    if (!PassReadOnlyCheck(ws_, work.Path())) {
      result_.end = LayoutEnd::Aborted;
      return false;
    }
    if (const std::string failure = work.Create(); !failure.empty()) return Fail(work.Path() + ": " + failure);
    ShowPlate(host_, s_, result_.cells, extents_);
    const LayoutCells& cells = result_.cells;
    // Widened before multiplying, so large counts such as 50000 by 50000 do not overflow int.
    const long long copies = static_cast<long long>(cells.nx) * cells.ny;
    std::string out;
    // One pass per section. section_ already holds the first section, read in Confirm.
    for (;;) {
      ++result_.sections;
      writer_.StartSection(section_, extents_, s_, cells, out);
      for (long long copy = 0; copy < copies; ++copy) {
        // The events run before each copy, so Escape or Close can set the abort flag to -1, which
        // is checked at once. Early returns leave the work file open; its destructor closes and
        // deletes it.
        ws_.platform.ProcessEvents();
        if (ws_.AbortFlag == -1) {
          result_.end = LayoutEnd::Aborted;
          return false;
        }
        writer_.Copy(SerpentineCorner(cells, s_, copy), out);
        // Each copy goes to the file as soon as it is made, which keeps out to one copy's size.
        if (const std::string failure = work.Write(out); !failure.empty()) return Fail(work.Path() + ": " + failure);
      }
      writer_.EndSection(out);
      if (const std::string failure = work.Write(out); !failure.empty()) return Fail(work.Path() + ": " + failure);
      // Another section follows only after a change of tool.
      if (!section_.toolChangeFollows) break;
      section_ = NextSection();
    }
    // The writer counts copies across sections, so this is the run's total.
    result_.copies = writer_.CopiesWritten();
    // Closing can fail on data still buffered, so it is checked like any write.
    if (const std::string failure = work.Close(); !failure.empty()) return Fail(work.Path() + ": " + failure);
    return true;
  }

  void Accept(const LayoutWorkFile& work, const std::string& output, const LayoutFields& fields) {
    // Read before accepting, because a successful accept sets it to true.
    const bool continued = ws_.layout.continued;
    const std::string title = ws_.Text(continued ? kContinuedText : kStartText) + " " + ws_.Text(kMachiningText);
    // Any answer other than Yes leaves the work file out of the output.
    if (ws_.platform.Ask(title, ws_.Text(kAcceptText), Buttons::YesNo, Icon::Question) != Answer::Yes) {
      result_.end = LayoutEnd::Rejected;
      return;
    }
    if (!PassReadOnlyCheck(ws_, output)) {
      result_.end = LayoutEnd::Aborted;
      return;
    }
    if (const std::string failure = PutLayoutIntoOutput(work.Path(), output, continued); !failure.empty()) {
      ReportToolpathWriteFailure(ws_, output, failure);
      result_.end = LayoutEnd::Failed;
      return;
    }
    // These three steps happen only after the records are in the output.
    ChooseAsToolpathFile(ws_, output);
    SaveScrapFields(ws_, fields);
    ws_.layout.continued = true;
    result_.end = LayoutEnd::Accepted;
  }

 private:
  LayoutSection NextSection() {
    LayoutSection section = reader_->NextSection(extents_);
    // Truncation is told once per run, with a beep and the status text; RunLayout keeps that text
    // in view.
    if (reader_->Truncated() && !result_.truncated) {
      result_.truncated = true;
      WarningBeep(ws_);
      ws_.platform.SetStatusText(ws_.Text(text::kUnexpectedEnd));
    }
    return section;
  }

  // Returns false so that callers can write return Fail(...).
  bool Fail(const std::string& description) {
    ws_.platform.Tell(kRunErrorTitle, description, Icon::Error);
    result_.end = LayoutEnd::Failed;
    return false;
  }

  Workspace& ws_;
  LayoutHost& host_;
  // A copy of the settings, so values evaluated at the start hold for the whole run.
  const LayoutSettings s_;
  LayoutInput input_;
  std::optional<LayoutPartReader> reader_;
  LayoutExtents extents_;
  LayoutSection section_;
  LayoutWriter writer_;
  LayoutResult result_;
};

}  // namespace

std::string LayoutWorkFilePath(const Workspace& ws) { return ws.options.TemporaryDirectory + kWorkFileName; }

LayoutResult RunLayout(Workspace& ws, LayoutHost& host, const std::string& input, const std::string& output,
                       const LayoutFields& fields) {
  // Cleared first, so a -1 left by an earlier action does not stop this run.
  ws.AbortFlag = 0;
  Run run(ws, host, EvaluateLayoutFields(fields, host));
  // Short-circuited: Confirm runs only on usable input.
  if (run.ReadInput(input) && run.Confirm()) {
    // Scoped to this block, so the file is closed and deleted after Accept has copied it into the
    // output.
    LayoutWorkFile work(LayoutWorkFilePath(ws));
    if (run.Write(work)) run.Accept(work, output, fields);
  }
  const LayoutResult& result = run.result();
  // A truncated input keeps its message in view.
  if (result.end != LayoutEnd::Aborted && !result.truncated) ws.platform.SetStatusText("");
  return result;
}

}  // namespace nvx
