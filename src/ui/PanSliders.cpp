/*
 * Draws two pan strips beside the drawing area and turns a thumb's distance from the middle of its
 * strip into an offset of viewport 0. Each SliderStrip keeps its thumb position in pixels and
 * reports through two callbacks: allowed is asked before a press is taken, and moved is called
 * while the right button drags and when a held button is released. PanSliders wires those
 * callbacks to Pan, which converts twips to pixels and adds them to the offsets saved before the
 * first pan, redrawing only when the amount changed or on release. Reset restores the saved
 * offsets, and the workspace's centreSliders hook lets view code recentre both thumbs.
 */
#include "ui/PanSliders.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "core/Workspace.h"
#include "display/ViewRedraw.h"
#include "ui/ToolIcons.h"

namespace nvx::ui {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kThumbTwips = 330;  // the thumb rests at length / 2 - 165 twips
constexpr int kStripThickness = 16;  // pixels

}  // namespace

// ---- SliderStrip ----

SliderStrip::SliderStrip(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  setObjectName(orientation == Qt::Horizontal ? "HorizontalPan" : "VerticalPan");
  if (orientation == Qt::Horizontal) {
    setFixedHeight(kStripThickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setFixedWidth(kStripThickness);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  Centre();
}

QSize SliderStrip::sizeHint() const { return {kStripThickness, kStripThickness}; }

// At 96 DPI a pixel is 1440 / 96 = 15 twips; the max keeps a DPI of 0 from dividing by zero.
double SliderStrip::TwipsPerPixel() const { return kTwipsPerInch / std::max(1, logicalDpiX()); }

// 330 twips at 15 twips per pixel give a 22-pixel thumb.
double SliderStrip::ThumbLength() const { return kThumbTwips / TwipsPerPixel(); }

double SliderStrip::Length() const { return orientation_ == Qt::Horizontal ? width() : height(); }

double SliderStrip::Along(QPointF point) const { return orientation_ == Qt::Horizontal ? point.x() : point.y(); }

void SliderStrip::Centre() {
  // For a 400-pixel strip and a 22-pixel thumb the thumb starts at 200 - 11 = 189, where PanTwips
  // is 0.
  thumb_ = Length() / 2 - ThumbLength() / 2;
  update();
}

// A thumb before the middle gives a positive amount: on that strip at 96 DPI a thumb at 100 gives
// (200 - 100 - 11) * 15 = 1335 twips.
double SliderStrip::PanTwips() const { return (Length() / 2 - thumb_ - ThumbLength() / 2) * TwipsPerPixel(); }

void SliderStrip::FollowCursor(QPointF point) {
  // The cursor holds the thumb's middle; highest stays at 0 or more so the clamp bounds stay in
  // order when the strip is shorter than the thumb.
  const double highest = std::max(0.0, Length() - ThumbLength());
  thumb_ = std::clamp(Along(point) - ThumbLength() / 2, 0.0, highest);
  update();
}

void SliderStrip::resizeEvent(QResizeEvent*) {
  // A resize during a drag leaves the thumb where the cursor put it; otherwise it goes back to the
  // middle.
  if (held_ == Qt::NoButton) Centre();
}

void SliderStrip::mousePressEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  // A second button while one is held, or any button other than left or right, is ignored.
  if (held_ != Qt::NoButton || (button != Qt::LeftButton && button != Qt::RightButton)) return;
  if (allowed && !allowed()) return;
  held_ = button;
  FollowCursor(event->position());
  // Only the right button pans live; the left button's pan waits for its release.
  if (held_ == Qt::RightButton && moved) moved(false);
}

void SliderStrip::mouseMoveEvent(QMouseEvent* event) {
  if (held_ == Qt::NoButton) return;
  FollowCursor(event->position());
  if (held_ == Qt::RightButton && moved) moved(false);
}

void SliderStrip::mouseReleaseEvent(QMouseEvent* event) {
  // Only the button that started the drag ends it; the release places the thumb once more and
  // passes released = true, which makes Pan redraw even when the amount is unchanged.
  if (event->button() != held_) return;
  FollowCursor(event->position());
  held_ = Qt::NoButton;
  if (moved) moved(true);
}

void SliderStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.color(QPalette::Window).darker(108));
  const bool across = orientation_ == Qt::Horizontal;
  // A groove along the strip, with a tick at its middle where the thumb rests.
  const QRectF groove = across ? QRectF(4, height() / 2.0 - 1.5, width() - 8, 3)
                               : QRectF(width() / 2.0 - 1.5, 4, 3, height() - 8);
  p.setPen(Qt::NoPen);
  p.setBrush(pal.color(QPalette::Mid));
  p.drawRoundedRect(groove, 1.5, 1.5);
  const QRectF thumb = across ? QRectF(thumb_, 2, ThumbLength(), height() - 4)
                              : QRectF(2, thumb_, width() - 4, ThumbLength());
  p.setBrush(held_ != Qt::NoButton ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
  p.setPen(QPen(pal.color(QPalette::Dark), 1));
  p.drawRoundedRect(thumb.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// ---- PanSliders ----

PanSliders::PanSliders(Workspace& ws, QWidget* drawingArea, QWidget* parent) : QWidget(parent), ws_(ws) {
  setObjectName("PanSliders");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  horizontal_ = new SliderStrip(Qt::Horizontal, this);
  vertical_ = new SliderStrip(Qt::Vertical, this);
  reset_ = new QToolButton(this);
  reset_->setObjectName("PanReset");
  reset_->setFixedSize(kStripThickness, kStripThickness);
  reset_->setIcon(MakeToolIcon(ToolIcon::PanReset));
  reset_->setIconSize(QSize(kStripThickness - 2, kStripThickness - 2));
  reset_->setAutoRaise(true);
  reset_->setToolTip("Reset pan");
  // The drawing area moves into this grid at the top left and takes both stretch factors, so the
  // strips keep their fixed thickness.
  grid->addWidget(drawingArea, 0, 0);
  grid->addWidget(vertical_, 0, 1);
  grid->addWidget(horizontal_, 1, 0);
  grid->addWidget(reset_, 1, 1);
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(0, 1);

  // One check serves both strips and the reset button: no view pick pending and the view not busy.
  auto allowed = [this] { return InputAllowed(); };
  horizontal_->allowed = allowed;
  vertical_->allowed = allowed;
  horizontal_->moved = [this](bool released) { Pan(true, horizontal_->PanTwips(), released); };
  vertical_->moved = [this](bool released) { Pan(false, vertical_->PanTwips(), released); };
  connect(reset_, &QToolButton::clicked, this, [this] {
    if (InputAllowed()) Reset();
  });
  // View code recentres the thumbs through this hook, which also zeroes the remembered amounts.
  ws_.views.hooks.centreSliders = [this] { CentreThumbs(); };
}

bool PanSliders::InputAllowed() const { return ws_.views.pendingPick == ViewPick::None && !ws_.views.ViewBusy; }

void PanSliders::SetStripsVisible(bool visible) {
  horizontal_->setVisible(visible);
  vertical_->setVisible(visible);
  reset_->setVisible(visible);
}

// isHidden follows SetStripsVisible even before the window is shown, when isVisible would still be
// false.
bool PanSliders::StripsVisible() const { return !horizontal_->isHidden(); }

void PanSliders::CentreThumbs() {
  horizontal_->Centre();
  vertical_->Centre();
  // With the amounts zeroed, the next nonzero pan from either strip counts as a change.
  lastTwips_[0] = lastTwips_[1] = 0;
}

void PanSliders::Pan(bool horizontalStrip, double twips, bool released) {
  if (ws_.options.ReverseSliders) twips = -twips;
  ViewSet& views = ws_.views;
  // The first pan after a reset records viewport 0's offsets; each later pan sets the offset to
  // that base plus the strip's amount, so amounts do not add up across moves.
  if (views.panBaseX == kNoPan) {
    views.panBaseX = views[0].offsetX;
    views.panBaseY = views[0].offsetY;
  }
  double& last = lastTwips_[horizontalStrip ? 0 : 1];
  // The offset is written even when the amount is unchanged; only the redraw is skipped then,
  // unless this is the release.
  const bool changed = twips != last;
  last = twips;
  // At 15 twips per pixel, 1335 twips put the offset 89 pixels from the base.
  const double pixels = twips / horizontal_->TwipsPerPixel();
  if (horizontalStrip) {
    views[0].offsetX = views.panBaseX + pixels;
  } else {
    views[0].offsetY = views.panBaseY + pixels;
  }
  if (!changed && !released) return;
  if (views.hooks.redraw) views.hooks.redraw(0);
  Replot(ws_);
  emit Panned();
}

void PanSliders::Reset() {
  ViewSet& views = ws_.views;
  // With no base saved there was no pan since the last reset and the offsets stay as they are;
  // clearing the base makes the next pan record a new one.
  if (views.panBaseX != kNoPan) {
    views[0].offsetX = views.panBaseX;
    views[0].offsetY = views.panBaseY;
    views.panBaseX = views.panBaseY = kNoPan;
  }
  CentreThumbs();
  // The view is redrawn and Panned is sent even when nothing was panned.
  if (views.hooks.redraw) views.hooks.redraw(0);
  Replot(ws_);
  emit Panned();
}

}  // namespace nvx::ui
