// The Qt half's session: a drawing or toolpath drawn by the program's own rendering onto an image.
#pragma once

#include <QGuiApplication>
#include <QSize>
#include <memory>
#include <string>

#include "cli/CliSession.h"
#include "display/SurfaceSet.h"
#include "ui/ImageSurface.h"

namespace nvx::cli {

// A GUI application for fonts and printers (on the offscreen platform without a display) and a
// tool session whose main viewport is an image surface of `viewport` pixels.
class ImageSession {
 public:
  explicit ImageSession(QSize viewport);
  ImageSession(const ImageSession&) = delete;
  ImageSession& operator=(const ImageSession&) = delete;

  CliSession& session() { return session_; }
  Workspace& ws() { return session_.ws(); }
  SurfaceSet& surfaces() { return surfaces_; }
  ui::ImageSurface& surface() { return surface_; }

  // Reads FILE into the drawing as `read` says; false, with "cannot read" on standard error,
  // when it cannot be read.
  bool OpenDrawing(const std::string& file, const ReadOptions& read);

 private:
  std::unique_ptr<QGuiApplication> application_;  // made before and ended after everything else
  CliSession session_;
  ui::ImageSurface surface_;
  SurfaceSet surfaces_;
};

}  // namespace nvx::cli
