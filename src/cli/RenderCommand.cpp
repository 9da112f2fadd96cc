#include "cli/RenderCommand.h"

#include <QGuiApplication>
#include <QString>
#include <iostream>

#include "display/DisplayHooks.h"
#include "display/SurfaceSet.h"
#include "display/ViewDirections.h"
#include "display/ZoomCommands.h"
#include "files/ReaderChoice.h"
#include "ui/ImageSurface.h"

namespace nvx::cli {

namespace {

// Fonts need a GUI application; without a display the offscreen platform serves.
std::unique_ptr<QGuiApplication> MakeApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "nvx-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunRender(const std::string& file, const std::string& out, const ReadOptions& read, const RenderOptions& render) {
  const auto application = MakeApplication();
  CliSession session;
  session.Apply(read);
  Workspace& ws = session.ws();

  ui::ImageSurface surface(QSize(render.width, render.height));
  SurfaceSet surfaces;
  surfaces.Attach(0, &surface);
  ws.views[0].width = render.width;
  ws.views[0].height = render.height;
  ConnectDisplay(ws, surfaces);

  if (!ReadDrawing(ws, file, ChooseReader(file, ws.options.DXFPolyline))) {
    std::cerr << "nvx-cli: cannot read '" << file << "'\n";
    return 1;
  }
  if (render.iso) ChooseViewDirection(ws, surfaces, ViewDirection::ISO);
  FitViewport(ws, surfaces, 0);
  RedrawAll(ws, surfaces);
  if (!surface.image().save(QString::fromLocal8Bit(out.c_str()), "PNG")) {
    std::cerr << "nvx-cli: cannot write '" << out << "'\n";
    return 1;
  }
  return 0;
}

}  // namespace nvx::cli
