// nvx-cli backplot --png: the summary, then the toolpath drawn as the window shows it, fitted.
#include <QGuiApplication>
#include <QString>
#include <iostream>
#include <memory>

#include "cli/BackplotCommand.h"
#include "cli/CliSession.h"
#include "display/BackplotDrawing.h"
#include "display/DisplayHooks.h"
#include "display/SurfaceSet.h"
#include "display/ZoomCommands.h"
#include "toolpath/BackplotRun.h"
#include "ui/ImageSurface.h"

namespace nvx::cli {

int RunBackplotWithImage(const std::string& file, const BackplotOptions& options) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "nvx-cli";
  static char* argv[] = {name, nullptr};
  const auto application = std::make_unique<QGuiApplication>(argc, argv);

  CliSession session;
  Workspace& ws = session.ws();
  const std::size_t firstMessage = session.platform().shown().size();
  const bool read = ReplayToolpath(session, file);
  PrintBackplotSummary(session, firstMessage);
  if (!read) {
    std::cerr << "nvx-cli: cannot read '" << file << "'\n";
    return 1;
  }

  ui::ImageSurface surface(QSize(options.width, options.height));
  SurfaceSet surfaces;
  surfaces.Attach(0, &surface);
  ws.views[0].width = options.width;
  ws.views[0].height = options.height;
  ConnectDisplay(ws, surfaces);
  ConnectBackplotDrawing(ws, surfaces);
  // The replay left the toolpath shown: the fit takes in its extents, and the redraw after the
  // fit draws it again, as a zoom does in the window.
  ws.views.hooks.replot = [&ws, &file] { BackplotToolpath(ws, file, BackplotKind::Replot); };
  FitViewport(ws, surfaces, 0);
  if (!surface.image().save(QString::fromLocal8Bit(options.png.c_str()), "PNG")) {
    std::cerr << "nvx-cli: cannot write '" << options.png << "'\n";
    return 1;
  }
  return 0;
}

}  // namespace nvx::cli
