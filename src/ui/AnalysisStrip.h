// The analysis strip: one line of analysis texts across the top of the drawing, with its close button.
#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;

namespace nvx::ui {

class AnalysisStrip : public QFrame {
  Q_OBJECT

 public:
  // Lies over the top edge of `drawing` and follows its width. `fontPoints` above 7 sets the
  // size of its font (and of its close button); otherwise the usual font is kept.
  AnalysisStrip(QWidget* drawing, int fontPoints);

  void Show(const QString& line, const QString& closeTip);
  QString Text() const;
  QToolButton& closeButton() { return *close_; }

  // The close button was clicked.
  std::function<void()> closeClicked;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitWidth();

  QLabel* text_ = nullptr;
  QToolButton* close_ = nullptr;
};

}  // namespace nvx::ui
