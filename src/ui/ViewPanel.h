// The view direction panel: spin buttons, angle read-outs, SET and the view buttons.
#pragma once

#include <QFrame>
#include <string>

class QAbstractButton;
class QLabel;

namespace nvx {
struct Workspace;
class SurfaceSet;
}  // namespace nvx

namespace nvx::ui {

class ViewPanel : public QFrame {
  Q_OBJECT

 public:
  ViewPanel(Workspace& ws, SurfaceSet& surfaces, QWidget* parent = nullptr);

  // The read-outs, in whole degrees.
  void ShowAngles(const std::string& xDegrees, const std::string& yDegrees);
  QString XReadout() const;
  QString YReadout() const;
  // By object name: "SpinXPlus", "SpinXMinus", "SpinYPlus", "SpinYMinus", "SetView", "ViewISO", "ViewXY".
  QAbstractButton* Button(const QString& name) const;

 signals:
  // The picture of viewport 0 changed (triad or a fit); menus may have changed too.
  void ViewChanged();

 private:
  QWidget* MakeSpinCross();
  QWidget* MakeReadouts();
  QWidget* MakeViewButtons();

  Workspace& ws_;
  SurfaceSet& surfaces_;
  QLabel* xValue_ = nullptr;
  QLabel* yValue_ = nullptr;
};

}  // namespace nvx::ui
