// The picture beside the post window's G-code: the toolpath file backplotted onto an image.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include <string>

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

// The whole toolpath file drawn as the backplot leaves it on screen, fitted to `size` (logical
// pixels), with the colours and tool layers of `ws`. The drawing itself runs in a workspace of
// its own, so the main window's backplot, extents and analysis texts stay as they were. A null
// image when the file cannot be read.
QImage DrawToolpathPicture(const Workspace& ws, const std::string& toolpathPath, QSize size,
                           qreal devicePixelRatio = 1);

// Draws its toolpath anew whenever its size changed since the last picture.
class PostPreview : public QWidget {
  Q_OBJECT

 public:
  PostPreview(const Workspace& ws, QWidget* parent = nullptr);

  // The file to show; an empty path shows the paper alone.
  void ShowToolpath(const std::string& toolpathPath);
  const std::string& ToolpathPath() const { return path_; }
  // The picture as it was last drawn (null before the first paint or when unreadable).
  const QImage& Picture() const { return picture_; }

  QSize sizeHint() const override { return {360, 300}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawIfStale();

  const Workspace& ws_;
  std::string path_;
  QImage picture_;
  QSize drawnSize_;   // the size the picture was drawn for, empty when it must be drawn again
  qreal drawnRatio_ = 0;
};

}  // namespace nvx::ui
