/*
 * Starts a headless Qt application and attaches the image surface as viewport 0 of the session,
 * sized to the image. OpenDrawing applies the read options before it picks a reader for the file.
 */
#include "cli/ImageSession.h"

#include <iostream>

#include "files/ReaderChoice.h"

namespace nvx::cli {

namespace {

std::unique_ptr<QGuiApplication> MakeApplication() {
  // The offscreen platform is set only when none is already set, so a platform the caller chose is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // These are static because QGuiApplication keeps references to argc and argv for as long as it
  // lives.
  static int argc = 1;
  static char name[] = "nvx-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

ImageSession::ImageSession(QSize viewport) : application_(MakeApplication()), surface_(viewport) {
  surfaces_.Attach(0, &surface_);
  ws().views[0].width = viewport.width();
  ws().views[0].height = viewport.height();
}

bool ImageSession::OpenDrawing(const std::string& file, const ReadOptions& read) {
  session_.Apply(read);
  if (!ReadDrawing(ws(), file, ChooseReader(file, ws().options.DXFPolyline))) {
    std::cerr << "nvx-cli: cannot read '" << file << "'\n";
    return false;
  }
  return true;
}

}  // namespace nvx::cli
