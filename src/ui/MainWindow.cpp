#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ConsoleColours.h"
#include "core/Startup.h"
#include "core/Workspace.h"
#include "display/DisplayHooks.h"
#include "display/ZoomCommands.h"
#include "files/FileCommands.h"
#include "files/ReaderChoice.h"
#include "interaction/CommandEngine.h"
#include "interaction/Launcher.h"
#include "interaction/LauncherToolbar.h"
#include "interaction/Picking.h"
#include "toolpath/ToolDatabase.h"
#include "ui/AnalysisPanel.h"
#include "ui/BrowseWindow.h"
#include "ui/ColourCommands.h"
#include "ui/ColourSelector.h"
#include "ui/CommandChannelServer.h"
#include "ui/CommandColumn.h"
#include "ui/CrossHair.h"
#include "ui/DrawingArea.h"
#include "ui/Latin1.h"
#include "ui/LayerDialog.h"
#include "ui/LayoutWindow.h"
#include "ui/MenuBinder.h"
#include "ui/MessageBar.h"
#include "ui/PanSliders.h"
#include "ui/PlateWindow.h"
#include "ui/PostWindow.h"
#include "ui/PrintCommands.h"
#include "ui/QtPlatform.h"
#include "ui/SideToolbar.h"
#include "ui/ToolPathWindow.h"
#include "ui/ViewPanel.h"

namespace nvx::ui {

namespace {

constexpr int kAboutTitle = 1029;  // "About"

}  // namespace

MainWindow::MainWindow(Workspace& ws, QtPlatform* platform, QWidget* parent) : QMainWindow(parent), ws_(ws) {
  setObjectName("frmMain");
  menus_ = new MenuBinder(ws_.menus, menuBar(), this);
  connect(menus_, &MenuBinder::Triggered, this, &MainWindow::OnMenu);
  // Opening a top-level menu withdraws a typed input that waits.
  for (QAction* top : menuBar()->actions()) {
    if (QMenu* menu = top->menu()) connect(menu, &QMenu::aboutToShow, this, [this] { engine_->MenuOpened(); });
  }

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  column_ = new CommandColumn(ws_, central);
  drawingArea_ = new DrawingArea(central);
  row->addWidget(column_);
  sliders_ = new PanSliders(ws_, drawingArea_, central);
  row->addWidget(sliders_, 1);
  outer->addLayout(row, 1);
  messageBar_ = new MessageBar(central);
  outer->addWidget(messageBar_);
  setCentralWidget(central);

  surfaces_.Attach(0, &drawingArea_->surface());
  ConnectDisplay(ws_, surfaces_);
  engine_ = std::make_unique<CommandEngine>(ws_, surfaces_);
  drawingArea_->resized = [this](int width, int height) { OnViewportResized(width, height); };
  drawingArea_->pointerMoved = [this](double x, double y) { OnPointerMoved(x, y); };
  drawingArea_->pressed = [this](Qt::MouseButton button, bool shift, double x, double y) {
    OnViewportPressed(button, shift, x, y);
  };
  drawingArea_->fileDropped = [this](const QString& path) {
    Run([&] { OpenFile(ws_, QFile::encodeName(path).toStdString()); });
  };
  if (platform) platform->Attach(this, messageBar_);
  ws_.hooks.menusChanged = [this] { RefreshFromModel(); };
  // The backplot's automatic mode waits between moves without holding up the window.
  ws_.backplot.startTimer = [this](double seconds, std::function<void()> then) {
    QTimer::singleShot(static_cast<int>(seconds * 1000), this, std::move(then));
  };
  analysis_ = new AnalysisPanel(ws_, *drawingArea_, this, [this] { OnButton("cmdCloseAnalysis"); });
  // A drawing named on the command line is read by the reader its extension calls for, so
  // that a DXF or IGES file opens as it does from the Open dialog.
  ws_.hooks.readGeometryFile = [this](const std::string& path) {
    return ReadDrawing(ws_, path, ChooseReader(path, ws_.options.DXFPolyline));
  };
  ws_.hooks.saveFileAs = [this] { return SaveFileAs(ws_); };
  InstallBrowseHooks(ws_, surfaces_, this);
  ws_.hooks.busyPointer = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
  ws_.hooks.normalPointer = [] { QApplication::restoreOverrideCursor(); };
  colourSelector_ = new ColourSelector(ws_.messages, this);
  layerDialog_ = new LayerDialog(ws_, surfaces_, *colourSelector_, this);
  connect(layerDialog_, &LayerDialog::Applied, this, [this] {
    RefreshFromModel();
    drawingArea_->update();
  });
  connect(column_, &CommandColumn::Clicked, this, &MainWindow::OnButton);
  connect(messageBar_, &MessageBar::LayerBoxClicked, this, [this] { layerDialog_->Present(); });
  OnColourBarClick(messageBar_->findChild<QWidget*>("ColourBar"), [this] { OnMenu("mnuWColourGeometry"); });
  MakeColourCommandsAvailable(ws_);
  MakePrintCommandsAvailable(ws_);
  ws_.menus.SetAvailable("cmdLayer", true);
  toolPath_ = new ToolPathWindow(ws_, this);
  toolPath_->openLayout = [this](const std::string& file) { OpenLayoutWindow(ws_, this, file); };
  connect(toolPath_, &ToolPathWindow::Processed, this, [this] {
    RefreshFromModel();
    drawingArea_->update();
  });
  // The post window is made at its first use and kept, hidden, between uses.
  openPostWindow = [this] {
    auto* post = findChild<PostWindow*>("frmPost", Qt::FindDirectChildrenOnly);
    if (post == nullptr) post = new PostWindow(ws_, this);
    post->Present();
  };
  ws_.menus.SetAvailable("cmdToolpath", true);
  ws_.menus.SetAvailable("mnuFBasic", true);  // Plate Management
  for (const char* id : {"mnuFPostProcessor", "mnuFShapeMacro", "mnuFShapeWizard", "mnuFHpgl"})
    ws_.menus.SetAvailable(id, true);  // the sibling programs, where installed
  sideToolbar_ = new SideToolbar(ws_, sliders_);
  connect(sideToolbar_, &SideToolbar::Clicked, this, [this](int button) {
    Run([&] { ClickToolbarButton(ws_, button, {openPostWindow, [this] { OnMenu("mnuFBasic"); }}); });
  });
  InstallToolDatabaseHook(ws_);
  SetUpViewControls();
  SetUpCommandBinding();
  qApp->installEventFilter(this);
  setWindowTitle(FromBytes(ws_.productCaption + ws_.Text(0)));
  RefreshFromModel();
  drawingArea_->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() {
  // Nothing may reach the command machine while the window comes down.
  delete channel_;
  channel_ = nullptr;
  ws_.hooks = WorkspaceHooks{};
  ws_.views.hooks.centreSliders = nullptr;
  ws_.views.hooks.showAngles = nullptr;
  ws_.views.hooks.focus = nullptr;
  qApp->removeEventFilter(this);
}

void MainWindow::RefreshFromModel() {
  UpdateFileMenuItems(ws_);
  menus_->Refresh();
  column_->Refresh();
  column_->ShowToggles();
  messageBar_->SetTypedInput(ws_.menus.Checked("mnuHDosStyle"));
  ArrangeViewControls();
  const MenuItem* yes = ws_.menus.Find("cmdYes");
  const MenuItem* no = ws_.menus.Find("cmdNo");
  messageBar_->SetYesNoCaptions(FromBytes(yes->caption), FromBytes(no->caption));
  const auto layer = static_cast<std::size_t>(ws_.layers.CurrentLayer);
  const int colour = ws_.layers.CurrentColour;
  messageBar_->SetLayer(FromBytes(ws_.layers.LayerName[layer]),
                        ToQColor(kConsoleColours[static_cast<std::size_t>(colour & 15)]));
}

void MainWindow::Run(const std::function<void()>& run, std::optional<QPointF> pointer) {
  crossHair_->Hide();
  run();
  ShowCrossHair(pointer);
  analysis_->FollowCommand();
  drawingArea_->update();
}

void MainWindow::OnMenu(const QString& id) {
  Run([this, &id] {
    if (engine_->RunItem(id.toStdString())) return;
    if (id == "mnuFExit") {
      close();
    } else if (id == "mnuFBasic") {
      OpenPlateWindow(ws_, this, [this] {
        RefreshFromModel();
        drawingArea_->update();
      });
    } else if (id == "mnuHAbout") {
      ShowAbout();
    } else if (RunLauncherItem(ws_, id.toStdString(), openPostWindow)) {
      // a sibling program started, brought to the front or reported missing
    } else if (RunColourCommand(id, ws_, surfaces_, *colourSelector_, this)) {
      RefreshFromModel();
    } else if (RunPrintCommand(id, ws_, this)) {
      // printed, or the printer dialog or setup cancelled
    }
  });
}

// Command buttons and the small toolbars; a toggle shows the machine's state whatever the
// click did to the button itself.
void MainWindow::OnButton(const QString& id) {
  Run([this, &id] {
    if (engine_->RunItem(id.toStdString())) return;
    if (id == "cmdLayer") {
      layerDialog_->Present();
    } else if (id == "cmdToolpath") {
      toolPath_->Start();
    } else if (id == "barFour2") {
      ToggleSliders();
    } else if (id == "barFour3") {
      engine_->RunItem("mnuWZoomWindow");
    } else if (id == "barFour4") {
      engine_->RunItem("mnuWZoomLast");
    }
  });
  column_->ShowToggles();
}

void MainWindow::OnViewportResized(int width, int height) {
  if (crossHair_) crossHair_->Forget();  // the fit below draws the picture anew
  ws_.views[0].width = width;
  ws_.views[0].height = height;
  // Every layout change fits the viewport to the drawing again.
  FitViewport(ws_, surfaces_, 0);
}

void MainWindow::OnPointerMoved(double x, double y) {
  engine_->MouseMove(0, x, y);
  // The read-out shows where a sketched point would land: on the snap grid while it is on.
  const Point2 shown = SnapToGrid(ws_, ws_.command.cursorX, ws_.command.cursorY);
  messageBar_->SetCoordinates(QStringLiteral("X %1   Y %2").arg(shown.x, 0, 'f', 3).arg(shown.y, 0, 'f', 3));
  // Geometry carried By Mouse was drawn anew on the picture.
  if (ws_.transform.mouse.active) drawingArea_->update();
  if (ws_.views.pendingPick == ViewPick::Window) {
    if (crossHair_->Shown()) {
      crossHair_->MoveTo(x, y);
    } else {
      ShowCrossHair(QPointF(x, y));
    }
    drawingArea_->update();
  }
}

void MainWindow::OnViewportPressed(Qt::MouseButton button, bool shift, double x, double y) {
  MouseButton pressed = MouseButton::Left;
  if (button == Qt::RightButton) {
    pressed = MouseButton::Right;
  } else if (button == Qt::MiddleButton) {
    pressed = MouseButton::Middle;
  } else if (button != Qt::LeftButton) {
    return;
  }
  lastPress_ = drawingArea_->mapToGlobal(QPointF(x, y)).toPoint();
  // "Select Home" of the ToolPath window takes the next click: left picks, right gives up.
  if (toolPath_->AwaitingHome() && pressed != MouseButton::Middle) {
    engine_->MouseMove(0, x, y);
    toolPath_->HomePicked(pressed == MouseButton::Left);
    return;
  }
  Run([&] { engine_->MouseDown(0, pressed, shift, x, y); }, QPointF(x, y));
}

void MainWindow::ShowAbout() {
  QMessageBox::about(this, FromBytes(ws_.Text(kAboutTitle)),
                     QStringLiteral("<b>%1</b><br>Version %2<br><br>Geometry and burning toolpaths for "
                                    "oxy-fuel and plasma plate cutting.")
                         .arg(kApplicationName, NVX_VERSION));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Tool tips show only while "Tool Tips" is checked.
  if (event->type() == QEvent::ToolTip && !ws_.menus.Checked("mnuHToolTips")) return true;
  return QMainWindow::eventFilter(watched, event);
}

WindowPlacement MainWindow::CurrentPlacement() const {
  WindowPlacement placement;
  if (isMaximized()) placement.state = WindowPlacement::State::Maximised;
  if (isMinimized()) placement.state = WindowPlacement::State::Minimised;
  const double twips = 1440.0 / std::max(1, logicalDpiX());
  const QRect frame = frameGeometry();
  placement.left = static_cast<int>(frame.x() * twips);
  placement.top = static_cast<int>(frame.y() * twips);
  placement.width = static_cast<int>(frame.width() * twips);
  placement.height = static_cast<int>(frame.height() * twips);
  return placement;
}

void MainWindow::RestorePlacement() {
  const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  const WindowPlacement& stored = ws_.user.placement;
  if (ws_.user.placementStored && stored.state == WindowPlacement::State::Normal) {
    const double pixels = std::max(1, logicalDpiX()) / 1440.0;
    QRect frame(static_cast<int>(stored.left * pixels), static_cast<int>(stored.top * pixels),
                std::max(640, static_cast<int>(stored.width * pixels)),
                std::max(480, static_cast<int>(stored.height * pixels)));
    if (frame.right() > available.right()) frame.moveTopLeft(available.topLeft());
    move(frame.topLeft());
    resize(frame.size());
    return;
  }
  const QSize size(std::min(1280, available.width() * 9 / 10), std::min(800, available.height() * 9 / 10));
  resize(size);
  move(available.center() - QPoint(size.width() / 2, size.height() / 2));
  if (ws_.user.placementStored && stored.state == WindowPlacement::State::Maximised) setWindowState(Qt::WindowMaximized);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (CloseMainWindow(ws_, CurrentPlacement(), false)) {
    event->accept();
  } else {
    event->ignore();
  }
}

// ---- View panel, pan sliders and the zoom window's cross-hair ----

void MainWindow::SetUpViewControls() {
  viewPanel_ = new ViewPanel(ws_, surfaces_, column_);
  connect(viewPanel_, &ViewPanel::ViewChanged, this, [this] {
    RefreshFromModel();
    drawingArea_->update();
  });
  connect(sliders_, &PanSliders::Panned, this, [this] { drawingArea_->update(); });
  crossHair_ = std::make_unique<CrossHair>(drawingArea_->surface());
}

// The panel sits on the command column, or in a tool window of its own with the short menu;
// the sliders show when wanted, in single view and without the short menu.
void MainWindow::ArrangeViewControls() {
  if (viewPanel_ == nullptr) return;  // menus refreshed while the window is being built
  const bool shortMenu = ws_.menus.Checked("mnuWShortMenu");
  sliders_->SetStripsVisible(ws_.user.display.ScrollOn && !shortMenu && ws_.views.ExtraViewportCount == 0);
  if (panelDocked_ == !shortMenu) return;
  panelDocked_ = !shortMenu;
  if (panelDocked_) {
    viewPanel_->setParent(column_);
    column_->DockPanel(viewPanel_);
  } else {
    viewPanel_->setParent(this, Qt::Tool);
    viewPanel_->adjustSize();
    viewPanel_->move(mapToGlobal(QPoint(column_->width() + 8, 48)));
  }
  viewPanel_->show();
}

void MainWindow::ToggleSliders() {
  if (ws_.views.ViewBusy) return;
  const bool on = !ws_.user.display.ScrollOn;
  ws_.user.display.ScrollOn = on;
  SaveUserSetting(ws_, "Display", "ScrollOn", on ? "True" : "False");
  ArrangeViewControls();
}

// While a zoom window waits, the cross-hair follows the pointer, with the rubber band from the
// first corner once the machine has it.
void MainWindow::ShowCrossHair(std::optional<QPointF> pointer) {
  if (ws_.views.pendingPick != ViewPick::Window) {
    EndCrossHair();
    return;
  }
  crossHair_->SetDotted(ws_.options.ZoomDotted > 0);
  drawingArea_->SetWindowPickPointer(true);
  double cornerX = 0, cornerY = 0;
  if (engine_->WindowCorner(cornerX, cornerY)) crossHair_->SetAnchor(cornerX, cornerY);
  if (!pointer) {
    const QPoint cursor = drawingArea_->mapFromGlobal(QCursor::pos());
    if (drawingArea_->rect().contains(cursor)) pointer = cursor;
  }
  if (pointer) crossHair_->MoveTo(pointer->x(), pointer->y());
}

void MainWindow::EndCrossHair() {
  crossHair_->Hide();
  drawingArea_->SetWindowPickPointer(false);
  drawingArea_->update();
}

}  // namespace nvx::ui
