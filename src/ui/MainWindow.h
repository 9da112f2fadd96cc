// The main window: menus, command column, drawing area and message bar over one workspace,
// bound to the command machine.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPoint>
#include <QPointF>

#include "core/SettingKeys.h"
#include "display/SurfaceSet.h"

class QMenu;

namespace nvx {
class CommandEngine;
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

class AnalysisPanel;
class CalculatorWindow;
class ColourSelector;
class CommandChannelServer;
class CommandColumn;
class CrossHair;
class DrawingArea;
class LayerDialog;
class MenuBinder;
class MessageBar;
class PanSliders;
class QtPlatform;
class SideToolbar;
class ToolPathWindow;
class ValueDialogWindow;
class ViewPanel;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `platform` is attached to this window when given (the desktop program); tests may run the
  // window over a workspace whose platform is their own.
  MainWindow(Workspace& ws, QtPlatform* platform = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Places the window as the per-user store says, or at a sensible size on first start.
  void RestorePlacement();
  // The placement to store: the normal geometry in twips and the window state.
  WindowPlacement CurrentPlacement() const;

  MenuBinder& menus() { return *menus_; }
  MessageBar& messageBar() { return *messageBar_; }
  CommandColumn& commandColumn() { return *column_; }
  DrawingArea& drawingArea() { return *drawingArea_; }
  LayerDialog& layerDialog() { return *layerDialog_; }
  ColourSelector& colourSelector() { return *colourSelector_; }
  ViewPanel& viewPanel() { return *viewPanel_; }
  PanSliders& panSliders() { return *sliders_; }
  CommandEngine& engine() { return *engine_; }
  ValueDialogWindow& valueDialog() { return *valueDialog_; }
  CalculatorWindow& calculator() { return *calculator_; }
  QMenu& popup() { return *popup_; }
  CommandChannelServer& channel() { return *channel_; }
  ToolPathWindow& toolPathWindow() { return *toolPath_; }
  AnalysisPanel& analysisPanel() { return *analysis_; }
  SideToolbar& sideToolbar() { return *sideToolbar_; }

  // This program's own post processor window, opened by File > "Post Processor..." and the
  // side toolbar's first button when no post processor program is installed; may stay empty.
  std::function<void()> openPostWindow;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs `run` (which reaches the command machine) with the zoom window's cross-hair taken off
  // first, as the command may draw the picture anew, and put back after while a zoom window
  // waits; `pointer` is where the pointer is when known.
  void Run(const std::function<void()>& run, std::optional<QPointF> pointer = std::nullopt);
  void OnMenu(const QString& id);
  void OnButton(const QString& id);
  void OnViewportResized(int width, int height);
  void OnPointerMoved(double x, double y);
  void OnViewportPressed(Qt::MouseButton button, bool shift, double x, double y);
  void OnChannelText(const std::string& text);
  void RefreshFromModel();
  void ShowAbout();
  // The view panel, the pan sliders and the zoom window's cross-hair.
  void SetUpViewControls();
  void ArrangeViewControls();
  void ToggleSliders();
  void ShowCrossHair(std::optional<QPointF> pointer);
  void EndCrossHair();
  // The value dialog, the calculator, the popup, the typed-input line, the keys and the
  // command channel, and the command machine's hooks they answer.
  void SetUpCommandBinding();
  void ShowPopup();
  void ShowTypedInput();
  bool SaveViewportImage(const std::string& path);

  Workspace& ws_;
  MenuBinder* menus_ = nullptr;
  CommandColumn* column_ = nullptr;
  DrawingArea* drawingArea_ = nullptr;
  MessageBar* messageBar_ = nullptr;
  ColourSelector* colourSelector_ = nullptr;
  LayerDialog* layerDialog_ = nullptr;
  SurfaceSet surfaces_;
  std::unique_ptr<CommandEngine> engine_;
  ValueDialogWindow* valueDialog_ = nullptr;
  CalculatorWindow* calculator_ = nullptr;
  QMenu* popup_ = nullptr;
  CommandChannelServer* channel_ = nullptr;
  ToolPathWindow* toolPath_ = nullptr;
  AnalysisPanel* analysis_ = nullptr;
  SideToolbar* sideToolbar_ = nullptr;
  QPoint lastPress_;  // global position of the last press in the drawing, where the popup opens
  PanSliders* sliders_ = nullptr;
  ViewPanel* viewPanel_ = nullptr;
  bool panelDocked_ = false;
  std::unique_ptr<CrossHair> crossHair_;
};

}  // namespace nvx::ui
