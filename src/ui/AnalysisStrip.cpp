// The strip over the top of the drawing that shows an analysis on one line.
#include "ui/AnalysisStrip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace nvx::ui {

namespace {

// Below this many points a font size setting is not taken.
constexpr int kSmallestFontPoints = 8;
// The close button grows with the font: this many twips per point, up to a limit.
constexpr double kButtonTwipsPerPoint = 24.375;
constexpr double kLargestButtonTwips = 255;
constexpr double kTwipsPerInch = 1440;

}  // namespace

AnalysisStrip::AnalysisStrip(QWidget* drawing, int fontPoints) : QFrame(drawing) {
  setObjectName("AnalysisStrip");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 1, 1, 1);
  row->setSpacing(4);
  text_ = new QLabel(this);
  text_->setObjectName("AnalysisText");
  text_->setTextFormat(Qt::PlainText);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  close_ = new QToolButton(this);
  close_->setObjectName("cmdCloseAnalysis");
  close_->setText(QStringLiteral("\u00D7"));
  close_->setAutoRaise(true);
  if (fontPoints >= kSmallestFontPoints) {
    QFont big = font();
    big.setPointSize(fontPoints);
    setFont(big);
    const double twips = std::min(kLargestButtonTwips, kButtonTwipsPerPoint * fontPoints);
    const int side = static_cast<int>(twips * logicalDpiY() / kTwipsPerInch);
    close_->setFixedSize(side, side);
  }
  row->addWidget(text_, 1);
  row->addWidget(close_);
  connect(close_, &QToolButton::clicked, this, [this] {
    if (closeClicked) closeClicked();
  });
  drawing->installEventFilter(this);
  hide();
}

void AnalysisStrip::Show(const QString& line, const QString& closeTip) {
  text_->setText(line);
  close_->setToolTip(closeTip);
  FitWidth();
  show();
  raise();
}

QString AnalysisStrip::Text() const { return text_->text(); }

bool AnalysisStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) FitWidth();
  return QFrame::eventFilter(watched, event);
}

void AnalysisStrip::FitWidth() {
  setGeometry(0, 0, parentWidget()->width(), sizeHint().height());
}

}  // namespace nvx::ui
