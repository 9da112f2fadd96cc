// The Colour Selector: sixteen console-colour swatches, the working choice shown pressed.
#include "ui/ColourSelector.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ConsoleColours.h"
#include "core/MessageTable.h"
#include "ui/ImageSurface.h"
#include "ui/Latin1.h"

namespace nvx::ui {
namespace {

constexpr int kCaption = 220;      // "Colour Selector"
constexpr int kFrameTitle = 221;   // "Drawing Colour"
constexpr int kAcceptText = 215;
constexpr int kCancelText = 216;
// With sixteen colours this gives two rows of eight: colour 11 goes to row 11 / 8 = 1, column 11 %
// 8 = 3.
constexpr int kSwatchesPerRow = 8;
constexpr int kSwatchSize = 30;    // pixels; large enough to hit and to tell the colours apart

QString SwatchStyle(int colour) {
  // The caller passes 0 to 15, so the index stays inside the sixteen console colours; name() gives
  // the "#rrggbb" form the style sheet needs.
  const QColor fill = ToQColor(kConsoleColours[static_cast<std::size_t>(colour)]);
  // The pressed swatch gets a thick frame so the working choice shows on any colour.
  return QStringLiteral("QToolButton { background: %1; border: 1px solid #808080; }"
                        "QToolButton:checked { border: 4px inset #202020; }")
      .arg(fill.name());
}

}  // namespace

ColourSelector::ColourSelector(const MessageTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName("frmColour");
  setWindowTitle(FromBytes(texts(kCaption)));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(FromBytes(texts(kFrameTitle)), this);
  auto* grid = new QGridLayout(frame);
  grid->setSpacing(4);
  group_ = new QButtonGroup(this);
  // Checking one swatch unchecks the previous one, so only one swatch shows pressed.
  group_->setExclusive(true);
  for (int colour = 0; colour < 16; ++colour) {
    auto* swatch = new QToolButton(frame);
    swatch->setObjectName(QStringLiteral("Swatch%1").arg(colour));
    swatch->setCheckable(true);
    swatch->setFixedSize(kSwatchSize, kSwatchSize);
    swatch->setStyleSheet(SwatchStyle(colour));
    // Sends the swatch's events through eventFilter, which is where a double click is caught.
    swatch->installEventFilter(this);
    // The button id is the colour index, so idClicked and id() both give the colour directly.
    group_->addButton(swatch, colour);
    grid->addWidget(swatch, colour / kSwatchesPerRow, colour % kSwatchesPerRow);
    swatches_[static_cast<std::size_t>(colour)] = swatch;
  }
  // A single click only moves the working choice; the dialog stays open until Accept or Cancel.
  connect(group_, &QButtonGroup::idClicked, this, [this](int colour) { choice_ = colour; });
  layout->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  accept_ = new QPushButton(FromBytes(texts(kAcceptText)), this);
  cancel_ = new QPushButton(FromBytes(texts(kCancelText)), this);
  accept_->setObjectName("cmdAccept");
  cancel_->setObjectName("cmdCancel");
  static_cast<QPushButton*>(accept_)->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(accept_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(accept_, &QAbstractButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QAbstractButton::clicked, this, &QDialog::reject);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ColourSelector::Prepare(int colour) {
  // Keeps the low four bits so a swatch always exists: 18 becomes 2 and -1 becomes 15.
  choice_ = colour & 15;
  Swatch(choice_)->setChecked(true);
}

std::optional<int> ColourSelector::Choose(int colour) {
  Prepare(colour);
  // Cancel, Esc or closing the window gives no value, even if a click had moved choice_.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return choice_;
}

bool ColourSelector::eventFilter(QObject* watched, QEvent* event) {
  // A double click on a swatch chooses it and accepts at once.
  if (event->type() == QEvent::MouseButtonDblClick) {
    // A watched object that is not a group button gives -1, so the event falls through.
    const int colour = group_->id(qobject_cast<QAbstractButton*>(watched));
    if (colour >= 0) {
      choice_ = colour;
      Swatch(colour)->setChecked(true);
      accept();
      // Consumes the double click so the swatch does not handle it again.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace nvx::ui
