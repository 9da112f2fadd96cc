// The main window: menus, command column, drawing area and message bar over one workspace.
#pragma once

#include <QMainWindow>

#include <memory>
#include <optional>

#include <QPointF>

#include "core/SettingKeys.h"
#include "display/SurfaceSet.h"

namespace nvx {
struct Workspace;
}

namespace nvx::ui {

class ColourSelector;
class CommandColumn;
class CrossHair;
class DrawingArea;
class LayerDialog;
class MenuBinder;
class MessageBar;
class PanSliders;
class QtPlatform;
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

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnMenu(const QString& id);
  bool OnViewMenu(const QString& id);
  void OnViewportResized(int width, int height);
  void OnPointerMoved(double x, double y);
  void OnViewportPressed(int button, double x, double y);
  void RefreshFromModel();
  void ShowAbout();
  // The view panel, the pan sliders and the zoom window's cross-hair.
  void SetUpViewControls();
  void ArrangeViewControls();
  void OnToolButton(const QString& id);
  void ToggleSliders();
  void StartCrossHair();
  void EndCrossHair();

  Workspace& ws_;
  MenuBinder* menus_ = nullptr;
  CommandColumn* column_ = nullptr;
  DrawingArea* drawingArea_ = nullptr;
  MessageBar* messageBar_ = nullptr;
  ColourSelector* colourSelector_ = nullptr;
  LayerDialog* layerDialog_ = nullptr;
  SurfaceSet surfaces_;
  std::optional<QPointF> firstWindowCorner_;  // the zoom window's first corner, once clicked
  PanSliders* sliders_ = nullptr;
  ViewPanel* viewPanel_ = nullptr;
  bool panelDocked_ = false;
  std::unique_ptr<CrossHair> crossHair_;
};

}  // namespace nvx::ui
