// The picture beside the post window's G-code: the toolpath file backplotted onto an image.
#include "ui/PostPreview.h"

#include <QPainter>
#include <QPaintEvent>

#include "core/QuietPlatform.h"
#include "core/Startup.h"
#include "core/Workspace.h"
#include "display/BackplotDrawing.h"
#include "display/Colours.h"
#include "display/DisplayHooks.h"
#include "display/SurfaceSet.h"
#include "display/ZoomCommands.h"
#include "toolpath/BackplotRun.h"
#include "ui/ImageSurface.h"

namespace nvx::ui {

QImage DrawToolpathPicture(const Workspace& ws, const std::string& toolpathPath, QSize size, qreal devicePixelRatio) {
  // A workspace of its own over the same program folder: the run below replaces backplot
  // state, extents and views, none of which the drawing in the main window may lose.
  QuietPlatform quiet;
  Workspace picture(quiet);
  StartUp(picture, ws.paths.programFolder, ws.paths.userFolder);
  // What the user changed in this session decides the colours and which tools show.
  picture.user = ws.user;
  picture.layers = ws.layers;
  picture.options = ws.options;

  ImageSurface surface(size, devicePixelRatio);
  SurfaceSet surfaces;
  surfaces.Attach(0, &surface);
  picture.views[0].width = surface.Width();
  picture.views[0].height = surface.Height();
  ConnectDisplay(picture, surfaces);
  ConnectBackplotDrawing(picture, surfaces);
  // As the window shows a toolpath after its first backplot: feed moves as wide as the kerf.
  picture.backplot.wideDrawing = true;
  if (!BackplotToolpath(picture, toolpathPath, BackplotKind::AtOnce)) return {};
  // The run left the toolpath shown: the fit takes in its extents and redraws it.
  picture.views.hooks.replot = [&picture, &toolpathPath] {
    BackplotToolpath(picture, toolpathPath, BackplotKind::Replot);
  };
  FitViewport(picture, surfaces, 0);
  surface.Present();
  return surface.image();
}

PostPreview::PostPreview(const Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
  setObjectName("picBackplot");
  setMinimumSize(160, 120);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PostPreview::ShowToolpath(const std::string& toolpathPath) {
  path_ = toolpathPath;
  drawnSize_ = QSize();
  picture_ = QImage();
  update();
}

void PostPreview::DrawIfStale() {
  const qreal ratio = devicePixelRatioF();
  if (drawnSize_ == size() && drawnRatio_ == ratio) return;
  drawnSize_ = size();
  drawnRatio_ = ratio;
  picture_ = path_.empty() ? QImage() : DrawToolpathPicture(ws_, path_, size(), ratio);
}

void PostPreview::paintEvent(QPaintEvent*) {
  // Drawn here rather than on every resize: Qt folds the paints of a resize drag into one.
  DrawIfStale();
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(rect(), ToQColor(PaperColour(ws_)));
    return;
  }
  painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace nvx::ui
