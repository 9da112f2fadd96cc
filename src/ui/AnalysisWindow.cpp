// The tall analysis window: its text, size, place on the screen, clipboard copy and focus.
#include "ui/AnalysisWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string>

#include "core/TextNumbers.h"
#include "core/Workspace.h"

namespace nvx::ui {

namespace {

constexpr double kTwipsPerInch = 1440;
// How long the text shows the highlight after it was copied.
constexpr int kFlashMilliseconds = 200;
// The focus goes back to the drawing this long after the window took it, once the click
// that activated the window is over.
constexpr int kFocusBackMilliseconds = 100;
constexpr char kCopyTip[] = "Double clicking saves text to Clipboard";

double TwipsPerPixel(const QWidget* widget) { return kTwipsPerInch / std::max(1, widget->logicalDpiX()); }

}  // namespace

AnalysisWindow::AnalysisWindow(Workspace& ws, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ws_(ws) {
  setObjectName("AnalysisWindow");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 4, 6, 4);
  text_ = new QLabel(this);
  text_->setObjectName("AnalysisText");
  text_->setTextFormat(Qt::PlainText);
  text_->setAutoFillBackground(true);
  text_->setToolTip(kCopyTip);
  column->addWidget(text_);
  column->setSizeConstraint(QLayout::SetFixedSize);
}

void AnalysisWindow::Present(const QString& text, const QString& title) {
  text_->setText(text);
  setWindowTitle(title);
  adjustSize();
  RestorePosition();
  show();
  raise();
  KeepOnScreen();
}

void AnalysisWindow::Withdraw() {
  withdrawing_ = true;
  hide();
  withdrawing_ = false;
}

QString AnalysisWindow::Text() const { return text_->text(); }

void AnalysisWindow::closeEvent(QCloseEvent* event) {
  SavePosition();
  event->accept();
  if (!withdrawing_ && closedByUser) closedByUser();
}

void AnalysisWindow::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) SavePosition();
  QWidget::hideEvent(event);
}

void AnalysisWindow::mouseDoubleClickEvent(QMouseEvent*) {
  QApplication::clipboard()->setText(text_->text());
  text_->setBackgroundRole(QPalette::Highlight);
  text_->setForegroundRole(QPalette::HighlightedText);
  QTimer::singleShot(kFlashMilliseconds, this, [this] {
    text_->setBackgroundRole(QPalette::Window);
    text_->setForegroundRole(QPalette::WindowText);
  });
}

void AnalysisWindow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  GiveFocusBack();
}

void AnalysisWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) GiveFocusBack();
}

void AnalysisWindow::GiveFocusBack() {
  QTimer::singleShot(kFocusBackMilliseconds, this, [this] {
    if (returnFocus) returnFocus();
  });
}

// Where it was last closed (kept on the screen), or in the middle of the screen the first time.
void AnalysisWindow::RestorePosition() {
  if (positioned_) return;
  positioned_ = true;
  const QRect screen = (this->screen() != nullptr ? this->screen() : QApplication::primaryScreen())->availableGeometry();
  const std::optional<double> top = NumericPrefix(GetUserSetting(ws_, kSection, "Top"));
  const std::optional<double> left = NumericPrefix(GetUserSetting(ws_, kSection, "Left"));
  if (!top || !left) {
    move(screen.center() - QPoint(width() / 2, height() / 2));
    return;
  }
  const double pixels = 1 / TwipsPerPixel(this);
  const int x = std::clamp(static_cast<int>(*left * pixels), screen.left(), std::max(screen.left(), screen.right() - width()));
  const int y = std::clamp(static_cast<int>(*top * pixels), screen.top(), std::max(screen.top(), screen.bottom() - height()));
  move(x, y);
}

void AnalysisWindow::SavePosition() {
  if (!positioned_) return;
  const double twips = TwipsPerPixel(this);
  ws_.userStore.Set(kSection, "Top", std::to_string(static_cast<int>(frameGeometry().y() * twips)));
  ws_.userStore.Set(kSection, "Left", std::to_string(static_cast<int>(frameGeometry().x() * twips)));
  ws_.userStore.Save();
}

// A window grown by a longer text may reach off the screen's left or top edge: it comes back.
void AnalysisWindow::KeepOnScreen() {
  const QPoint at = frameGeometry().topLeft();
  if (at.x() < 0 || at.y() < 0) move(std::max(0, at.x()), std::max(0, at.y()));
}

}  // namespace nvx::ui
