// nvx-cli backplot --png: the summary, then the toolpath drawn as the window shows it, fitted.
#include <QString>
#include <iostream>

#include "cli/BackplotCommand.h"
#include "cli/ImageSession.h"
#include "display/BackplotDrawing.h"
#include "display/DisplayHooks.h"
#include "display/SurfaceSet.h"
#include "display/ZoomCommands.h"
#include "toolpath/BackplotRun.h"

namespace nvx::cli {

int RunBackplotWithImage(const std::string& file, const BackplotOptions& options) {
  ImageSession image(QSize(options.width, options.height));
  CliSession& session = image.session();
  Workspace& ws = image.ws();
  if (RefusedAsNoToolpath(session, file)) return 1;
  const std::size_t firstMessage = session.platform().shown().size();
  const bool read = ReplayToolpath(session, file);
  PrintBackplotSummary(session, firstMessage);
  if (!read) {
    std::cerr << "nvx-cli: cannot read '" << file << "'\n";
    return 1;
  }

  SurfaceSet& surfaces = image.surfaces();
  ConnectDisplay(ws, surfaces);
  ConnectBackplotDrawing(ws, surfaces);
  // The replay left the toolpath shown: the fit takes in its extents, and the redraw after the
  // fit draws it again, as a zoom does in the window.
  ws.views.hooks.replot = [&ws, &file] { BackplotToolpath(ws, file, BackplotKind::Replot); };
  FitViewport(ws, surfaces, 0);
  if (!image.surface().image().save(QString::fromLocal8Bit(options.png.c_str()), "PNG")) {
    std::cerr << "nvx-cli: cannot write '" << options.png << "'\n";
    return 1;
  }
  return 0;
}

}  // namespace nvx::cli
