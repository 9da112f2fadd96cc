// The drawing area of the main window: the viewport that the drawing is shown in.
#pragma once

#include <QColor>
#include <QWidget>

namespace nvx::ui {

class DrawingArea : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingArea(QWidget* parent = nullptr);
  void SetPaper(const QColor& paper);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor paper_;
};

}  // namespace nvx::ui
