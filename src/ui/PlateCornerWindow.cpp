// The "Detail" window of the plate database: which corner of a plate is cut out, and how far.
#include "ui/PlateCornerWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/MessageTable.h"
#include "core/TextNumbers.h"
#include "plates/PlateRules.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

constexpr int kOkText = 2004;
constexpr int kCancelText = 2005;
constexpr int kLengthText = 2419;  // " Length of Plate"
constexpr int kWidthText = 2420;   // " Width of Plate"

// The sizes as the window shows them: one decimal.
QString OneDecimal(double value) { return FromBytes(FormatDecimals(value, 1, 1)); }

}  // namespace

// A plate drawn as a rectangle with the chosen corner cut out: the marker of the corner.
class CornerSketch : public QWidget {
 public:
  explicit CornerSketch(QWidget* parent) : QWidget(parent) { setMinimumSize(160, 110); }
  void SetCorner(int corner) {
    corner_ = corner;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRectF plate = QRectF(rect()).adjusted(8, 8, -8, -8);
    // The notch is a quarter of the plate's width and a third of its height: in a 168 by 118
    // widget the plate is 152 by 102 and the notch 38 by 34.
    const double notchX = plate.width() / 4, notchY = plate.height() / 3;
    const bool left = corner_ == plate_corner::kBottomLeft || corner_ == plate_corner::kTopLeft;
    const bool bottom = corner_ == plate_corner::kBottomLeft || corner_ == plate_corner::kBottomRight;
    // The notch follows corner_; for the bottom right it starts at x = 160 - 38 = 122 and y = 110
    // - 34 = 76.
    const QRectF notch(left ? plate.left() : plate.right() - notchX, bottom ? plate.bottom() - notchY : plate.top(),
                       notchX, notchY);
    painter.fillRect(plate, QColor(170, 170, 170));
    // Filling the notch with the window colour makes it look cut away, and the dark red outline
    // marks it.
    painter.fillRect(notch, palette().window());
    painter.setPen(QPen(Qt::darkRed, 2));
    painter.drawRect(notch);
  }

 private:
  int corner_ = plate_corner::kBottomLeft;
};

PlateCornerWindow::PlateCornerWindow(const MessageTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName("frmCorner");
  setWindowTitle("Detail");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  frame_ = new QGroupBox(this);
  layout->addWidget(frame_);
  auto* grid = new QGridLayout(frame_);
  sketch_ = new CornerSketch(frame_);
  // The options stand at the sketch's corners: bottom left, bottom right, top right, top left.
  const int rows[] = {2, 2, 0, 0}, columns[] = {0, 2, 2, 0};
  for (int k = 0; k < 4; ++k) {
    auto* option = new QRadioButton(frame_);
    option->setObjectName(QString("optCorner%1").arg(k));
    grid->addWidget(option, rows[k], columns[k], Qt::AlignCenter);
    // Option k chooses corner k + 1, so the numbers run from 1 bottom left to 4 top left, matching
    // the rows and columns above.
    connect(option, &QRadioButton::clicked, this, [this, k] { Choose(k + 1); });
    options_[static_cast<std::size_t>(k)] = option;
  }
  // The sketch takes the middle cell, between the four options.
  grid->addWidget(sketch_, 1, 1);

  auto* sizes = new QGridLayout;
  layout->addLayout(sizes);
  plateLength_ = new QLabel(this);
  plateWidth_ = new QLabel(this);
  length_ = new QLineEdit(this);
  length_->setObjectName("Text1");
  width_ = new QLineEdit(this);
  width_->setObjectName("Text2");
  // Each row holds the caption, the plate's own size, then the entry for the cut-out along it.
  sizes->addWidget(new QLabel(FromBytes(texts(kLengthText)), this), 0, 0);
  sizes->addWidget(plateLength_, 0, 1);
  sizes->addWidget(length_, 0, 2);
  sizes->addWidget(new QLabel(FromBytes(texts(kWidthText)), this), 1, 0);
  sizes->addWidget(plateWidth_, 1, 1);
  sizes->addWidget(width_, 1, 2);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  ok_ = new QPushButton(FromBytes(texts(kOkText)), this);
  auto* cancel = new QPushButton(FromBytes(texts(kCancelText)), this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  // OK only sends OkClicked and does not close the window; Cancel closes it by rejecting.
  connect(ok_, &QPushButton::clicked, this, &PlateCornerWindow::OkClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PlateCornerWindow::Present(const PlateRecord& plate) {
  frame_->setTitle(FromBytes(plate.castNumber));
  // The plate's sizes are shown with one decimal, while the cut-out entries are formatted by
  // FormatPlateValue.
  plateLength_->setText(OneDecimal(plate.length));
  plateWidth_->setText(OneDecimal(plate.width));
  length_->setText(FromBytes(FormatPlateValue(plate.cornerLength)));
  width_->setText(FromBytes(FormatPlateValue(plate.cornerWidth)));
  const int shown = ShownCorner(plate.corner);
  // A plate with no cut corner shows the bottom left one, so an option is checked whenever the
  // window opens.
  Choose(shown == plate_corner::kNone ? plate_corner::kBottomLeft : shown);
  show();
  raise();
}

void PlateCornerWindow::Choose(int corner) {
  corner_ = corner;
  // corner must be 1 to 4, as Option indexes options_ with corner - 1; checking one option
  // unchecks the others, since all four share the frame as parent.
  Option(corner)->setChecked(true);
  sketch_->SetCorner(corner);
}

}  // namespace nvx::ui
