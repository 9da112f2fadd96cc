// The tall analysis window: one item per line, always on top, its place kept between uses.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

class AnalysisWindow : public QWidget {
  Q_OBJECT

 public:
  // The per-user section that keeps its place ("Top", "Left", in twips).
  static constexpr char kSection[] = "frmAnalyse";

  AnalysisWindow(Workspace& ws, QWidget* parent);

  // Shows `text` (lines separated by line breaks) under `title`, sized to it. The first
  // showing puts the window where it was last closed, or in the middle of the screen.
  void Present(const QString& text, const QString& title);
  // Hidden without counting as the user's close (the analysis was closed elsewhere).
  void Withdraw();
  QString Text() const;

  // The user closed the window: it acts as the strip's close button.
  std::function<void()> closedByUser;
  // The window took the focus; it hands it back to the drawing.
  std::function<void()> returnFocus;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RestorePosition();
  void SavePosition();
  void KeepOnScreen();
  void GiveFocusBack();

  Workspace& ws_;
  QLabel* text_ = nullptr;
  bool positioned_ = false;
  bool withdrawing_ = false;
};

}  // namespace nvx::ui
