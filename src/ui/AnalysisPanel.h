// Shows the analysis texts in the strip or in the tall window, as "AnalyseTall" chooses, and
// gives the drawing the analysis pointer while Analyse waits for a pick.
#pragma once

#include <QObject>

#include <functional>

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

class AnalysisStrip;
class AnalysisWindow;
class DrawingArea;

class AnalysisPanel : public QObject {
  Q_OBJECT

 public:
  // Takes over ws.backplot.analysisChanged until destroyed. `close` runs what the strip's close
  // button does (the tall window's closing does the same).
  AnalysisPanel(Workspace& ws, DrawingArea& drawing, QWidget* window, std::function<void()> close);
  ~AnalysisPanel() override;

  // The analysis pointer on the drawing while Analyse runs; to be called after every command
  // step, once the window has set its own pointer.
  void FollowCommand();

  AnalysisStrip& strip() { return *strip_; }
  AnalysisWindow& tallWindow() { return *tall_; }

 private:
  void ShowTexts();

  Workspace& ws_;
  DrawingArea& drawing_;
  AnalysisStrip* strip_ = nullptr;
  AnalysisWindow* tall_ = nullptr;
};

}  // namespace nvx::ui
