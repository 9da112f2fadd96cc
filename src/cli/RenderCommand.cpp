// nvx-cli render, in its Qt half: a drawing drawn, fitted, into a PNG with the program's own rendering.
#include "cli/RenderCommand.h"

#include <QString>
#include <iostream>

#include "cli/ImageSession.h"
#include "display/DisplayHooks.h"
#include "display/ViewDirections.h"
#include "display/ZoomCommands.h"

namespace nvx::cli {

int RunRender(const std::string& file, const std::string& out, const ReadOptions& read, const RenderOptions& render) {
  ImageSession image(QSize(render.width, render.height));
  Workspace& ws = image.ws();
  ConnectDisplay(ws, image.surfaces());
  if (!image.OpenDrawing(file, read)) return 1;
  if (render.iso) ChooseViewDirection(ws, image.surfaces(), ViewDirection::ISO);
  FitViewport(ws, image.surfaces(), 0);
  RedrawAll(ws, image.surfaces());
  if (!image.surface().image().save(QString::fromLocal8Bit(out.c_str()), "PNG")) {
    std::cerr << "nvx-cli: cannot write '" << out << "'\n";
    return 1;
  }
  return 0;
}

}  // namespace nvx::cli
