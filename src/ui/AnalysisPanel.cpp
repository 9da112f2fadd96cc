// Chooses the strip or the tall window for the analysis texts and keeps the drawing's pointer.
#include "ui/AnalysisPanel.h"

#include <utility>

#include "core/AnalysisShow.h"
#include "core/Workspace.h"
#include "interaction/CommandCodes.h"
#include "ui/AnalysisStrip.h"
#include "ui/AnalysisWindow.h"
#include "ui/DrawingArea.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

constexpr int kCloseTip = 750;      // "Close the Analyse/Backplot window"
constexpr char kTitle[] = "Analyse";

}  // namespace

AnalysisPanel::AnalysisPanel(Workspace& ws, DrawingArea& drawing, QWidget* window, std::function<void()> close)
    : QObject(window), ws_(ws), drawing_(drawing) {
  strip_ = new AnalysisStrip(&drawing, ws.options.AnalyseHeight);
  tall_ = new AnalysisWindow(ws, window);
  strip_->closeClicked = close;
  tall_->closedByUser = std::move(close);
  tall_->returnFocus = [this] {
    if (ws_.views.hooks.focus) ws_.views.hooks.focus(0);
  };
  ws.backplot.analysisChanged = [this] { ShowTexts(); };
}

AnalysisPanel::~AnalysisPanel() { ws_.backplot.analysisChanged = nullptr; }

void AnalysisPanel::ShowTexts() {
  const AnalysisTexts& texts = ws_.analysis;
  if (!texts.shown) {
    strip_->hide();
    tall_->Withdraw();
    ws_.views.analysisBandHeight = 0;
    return;
  }
  if (ws_.options.AnalyseTall == 0) {
    strip_->Show(FromBytes(StripAnalysisText(texts)), FromBytes(ws_.Text(kCloseTip)));
    ws_.views.analysisBandHeight = strip_->height();
  } else {
    tall_->Present(FromBytes(TallAnalysisText(texts)), FromBytes(texts.caption.empty() ? kTitle : texts.caption));
  }
}

// The window puts the cross back after every command step; a zoom window keeps its own pointer.
void AnalysisPanel::FollowCommand() {
  if (ws_.command.CommandCode == command::kAnalyse && ws_.views.pendingPick != ViewPick::Window)
    drawing_.setCursor(Qt::WhatsThisCursor);
}

}  // namespace nvx::ui
