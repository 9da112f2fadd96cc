// The window shown while the program loads; a click hides it.
#pragma once

#include <QWidget>

namespace nvx::ui {

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SplashWindow(const QString& version, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString version_;
};

}  // namespace nvx::ui
