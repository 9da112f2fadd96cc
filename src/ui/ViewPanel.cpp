/*
 * Builds a framed panel of three stacked parts: two captioned angle read-outs, a cross of four
 * auto-repeating spin buttons around a SET button, and a row with the ISO and XY view buttons.
 * Each click calls a free function on the workspace and surface set (Spin, ApplyViewDirection or
 * SetViewDirection) and then emits ViewChanged so listeners can redraw. The constructor fills the
 * read-outs from the workspace's current angles and installs the workspace's showAngles hook, so
 * later angle changes reach the labels through ShowAngles. Tool tips are message texts looked up
 * by number and converted with FromBytes.
 */
#include "ui/ViewPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Workspace.h"
#include "display/ViewDirections.h"
#include "ui/Latin1.h"
#include "ui/ToolIcons.h"

namespace nvx::ui {

namespace {

// Message numbers of the panel's tool tips.
constexpr int kSetTip = 754;  // "Fit the screen using the current view"
constexpr int kIsoTip = 762;  // "Set Isometric View"
constexpr int kXYTip = 763;   // "Set XY View"

// One row per spin button: the object name Button looks it up by, the spin passed to Spin, its
// icon, the tip's message number and its grid cell.
struct SpinSpec {
  const char* name;
  SpinButton spin;
  ToolIcon icon;
  int tip;
  int row, column;  // place in the cross around SET
};

// Y tilts the Z axis (up and down), X turns about it (left and right).
constexpr SpinSpec kSpins[] = {
    {"SpinYPlus", SpinButton::YPlus, ToolIcon::ArrowUp, 758, 0, 1},
    {"SpinXMinus", SpinButton::XMinus, ToolIcon::ArrowLeft, 759, 1, 0},
    {"SpinXPlus", SpinButton::XPlus, ToolIcon::ArrowRight, 760, 1, 2},
    {"SpinYMinus", SpinButton::YMinus, ToolIcon::ArrowDown, 761, 2, 1},
};

// The icon is drawn 8 pixels smaller (18 by 18) so it sits inside the button's frame; SET is 6
// pixels wider than a spin button.
constexpr int kSpinSize = 26;  // pixels, the spin buttons are square

}  // namespace

ViewPanel::ViewPanel(Workspace& ws, SurfaceSet& surfaces, QWidget* parent)
    : QFrame(parent), ws_(ws), surfaces_(surfaces) {
  setObjectName("ViewPanel");
  setWindowTitle("View");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 4, 2, 4);
  layout->setSpacing(4);
  layout->addWidget(MakeReadouts());
  layout->addWidget(MakeSpinCross(), 0, Qt::AlignHCenter);
  layout->addWidget(MakeViewButtons());
  // Filled before the hook is set, so the panel shows the current angles from the start instead of
  // empty labels.
  ShowAngles(AngleReadout(ws_.views.currentXangle), AngleReadout(ws_.views.currentYangle));
  // From here on the workspace pushes new angle texts through this hook; the lambda captures this
  // panel.
  ws_.views.hooks.showAngles = [this](const std::string& x, const std::string& y) { ShowAngles(x, y); };
}

QWidget* ViewPanel::MakeReadouts() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(1);
  grid->setVerticalSpacing(1);
  const auto addRow = [&](int row, const char* caption, const char* name) {
    auto* label = new QLabel(caption, box);
    QFont small = label->font();
    // For example a 10 point caption becomes 8 points.
    small.setPointSizeF(small.pointSizeF() * 0.8);  // the captions fit the column's width
    label->setFont(small);
    auto* value = new QLabel(box);
    value->setObjectName(name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFrameShape(QFrame::StyledPanel);
    // Wide enough for the text "360" plus 6 pixels for the frame, so three-digit readings are not
    // cut.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance("360") + 6);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    return value;
  };
  xValue_ = addRow(0, "X Axis Angle", "XAngle");
  yValue_ = addRow(1, "Y Axis Angle", "YAngle");
  // Column 0 takes all spare width, so the value labels stay at their minimum width beside the
  // captions.
  grid->setColumnStretch(0, 1);
  return box;
}

QWidget* ViewPanel::MakeSpinCross() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  for (const SpinSpec& item : kSpins) {
    auto* button = new QToolButton(box);
    button->setObjectName(item.name);
    button->setIcon(MakeToolIcon(item.icon));
    button->setIconSize(QSize(kSpinSize - 8, kSpinSize - 8));
    button->setFixedSize(kSpinSize, kSpinSize);
    // Holding a spin button repeats clicked, so each repeat spins once more and emits ViewChanged
    // again.
    button->setAutoRepeat(true);
    button->setToolTip(FromBytes(ws_.Text(item.tip)));
    // Copied out of the table entry so the lambda captures the value itself, not a reference to
    // the loop variable.
    const SpinButton spin = item.spin;
    connect(button, &QToolButton::clicked, this, [this, spin] {
      Spin(ws_, surfaces_, spin);
      emit ViewChanged();
    });
    grid->addWidget(button, item.row, item.column);
  }
  auto* set = new QPushButton("SET", box);
  set->setObjectName("SetView");
  set->setFixedSize(kSpinSize + 6, kSpinSize);
  set->setToolTip(FromBytes(ws_.Text(kSetTip)));
  connect(set, &QPushButton::clicked, this, [this] {
    ApplyViewDirection(ws_, surfaces_);
    emit ViewChanged();
  });
  // SET fills the centre cell (1, 1) of the cross; centred because it is wider than the spin
  // buttons around it.
  grid->addWidget(set, 1, 1, Qt::AlignCenter);
  return box;
}

QWidget* ViewPanel::MakeViewButtons() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // The ZX and ZY buttons are left out of this build: ISO and XY share the width.
  const struct {
    const char* name;
    const char* caption;
    ViewDirection direction;
    int tip;
  } views[] = {{"ViewISO", "ISO", ViewDirection::ISO, kIsoTip}, {"ViewXY", "XY", ViewDirection::XY, kXYTip}};
  for (const auto& view : views) {
    auto* button = new QPushButton(view.caption, box);
    button->setObjectName(view.name);
    button->setToolTip(FromBytes(ws_.Text(view.tip)));
    // A small minimum width lets the buttons shrink with a narrow panel.
    button->setMinimumWidth(10);
    const ViewDirection direction = view.direction;
    connect(button, &QPushButton::clicked, this, [this, direction] {
      SetViewDirection(ws_, surfaces_, direction);
      emit ViewChanged();
    });
    // Stretch factor 1 on both buttons makes them share the row's width equally.
    row->addWidget(button, 1);
  }
  return box;
}

void ViewPanel::ShowAngles(const std::string& xDegrees, const std::string& yDegrees) {
  xValue_->setText(QString::fromStdString(xDegrees));
  yValue_->setText(QString::fromStdString(yDegrees));
}

// The texts as shown, not the stored angles.
QString ViewPanel::XReadout() const { return xValue_->text(); }
QString ViewPanel::YReadout() const { return yValue_->text(); }

// findChild searches all descendants, including the inner boxes; an unknown name gives nullptr.
QAbstractButton* ViewPanel::Button(const QString& name) const { return findChild<QAbstractButton*>(name); }

}  // namespace nvx::ui
