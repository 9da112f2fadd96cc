// The side panel with the toolbar of sibling programs: narrow until the pointer rests on it.
#include "ui/SideToolbar.h"

#include <QEvent>
#include <QFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/Workspace.h"
#include "interaction/LauncherToolbar.h"
#include "ui/Latin1.h"
#include "ui/SideToolbarIcons.h"

namespace nvx::ui {

namespace {

constexpr double kClosedWidth = 30;  // twips: a strip the pointer can find at the edge
constexpr double kOpenMargin = 75;   // twips beside the toolbar while open
constexpr int kWideningDelay = 333;  // ms the pointer rests before the panel opens

}  // namespace

SideToolbar::SideToolbar(const Workspace& ws, QWidget* host) : QWidget(host), ws_(ws), host_(host) {
  setObjectName("SideToolbarPanel");
  setAutoFillBackground(true);
  toolbar_ = new QWidget(this);
  toolbar_->setObjectName("Toolbar1");
  auto* layout = new QVBoxLayout(toolbar_);
  layout->setContentsMargins(3, 4, 3, 4);
  layout->setSpacing(2);
  for (const ToolbarButton& entry : ToolbarButtons()) {
    if (entry.action == ToolbarAction::Separator) {
      auto* line = new QFrame(toolbar_);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      layout->addWidget(line);
      continue;
    }
    auto* button = new QToolButton(toolbar_);
    button->setObjectName(QStringLiteral("Toolbar1Button%1").arg(entry.index));
    button->setIcon(MakeSiblingIcon(entry.index));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(FromBytes(ws_.Text(entry.tooltipText)));
    button->setAutoRaise(true);
    // The drawing keeps the keyboard: a click here must not take Esc and the letters away.
    button->setFocusPolicy(Qt::NoFocus);
    const int index = entry.index;
    connect(button, &QToolButton::clicked, this, [this, index] {
      emit Clicked(index);
      Collapse();
    });
    layout->addWidget(button);
    buttons_[index] = button;
  }
  layout->addStretch(1);

  widening_ = new QTimer(this);
  widening_->setSingleShot(true);
  widening_->setInterval(kWideningDelay);
  connect(widening_, &QTimer::timeout, this, &SideToolbar::Open);

  // Moves over the buttons count as moves over the panel: each part reports them.
  setMouseTracking(true);
  installEventFilter(this);
  for (QWidget* part : findChildren<QWidget*>()) {
    part->setMouseTracking(true);
    part->installEventFilter(this);
  }
  host_->installEventFilter(this);
  CheckPrograms();
  Collapse();
  raise();
}

void SideToolbar::CheckPrograms() {
  for (const ToolbarButton& entry : ToolbarButtons())
    if (QToolButton* button = Button(entry.index)) button->setVisible(ToolbarButtonShown(ws_, entry));
  toolbar_->adjustSize();
  Place();
}

QToolButton* SideToolbar::Button(int index) const {
  auto it = buttons_.find(index);
  return it == buttons_.end() ? nullptr : it->second;
}

bool SideToolbar::WideningPending() const { return widening_->isActive(); }

void SideToolbar::Open() {
  widening_->stop();
  open_ = true;
  Place();
  raise();
}

void SideToolbar::Collapse() {
  widening_->stop();
  open_ = false;
  Place();
}

int SideToolbar::Twips(double twips) const {
  return std::max(1, static_cast<int>(std::lround(twips * std::max(1, logicalDpiX()) / 1440.0)));
}

void SideToolbar::Place() {
  const int toolbarWidth = toolbar_->sizeHint().width();
  const int width = open_ ? toolbarWidth + Twips(kOpenMargin) : Twips(kClosedWidth);
  setGeometry(host_->width() - width, 0, width, host_->height());
  toolbar_->setGeometry(0, 0, toolbarWidth, height());
}

void SideToolbar::PointerOver() {
  if (!open_ && !widening_->isActive()) widening_->start();
}

bool SideToolbar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_) {
    if (event->type() == QEvent::Resize) Place();
  } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    PointerOver();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nvx::ui
