#include "ui/CommandColumn.h"

#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Workspace.h"
#include "interaction/SideButtons.h"
#include "ui/Latin1.h"
#include "ui/ToolIcons.h"

namespace nvx::ui {

namespace {

// The pictures of the small toolbars' buttons by id; the toggles' icons hold both states.
const std::map<std::string, ToolIcon> kIcons = {
    {"barToggle1", ToolIcon::ArcOver180}, {"barToggle2", ToolIcon::SnapToMidpoint},
    {"barToggle3", ToolIcon::TrimDouble}, {"barToggle4", ToolIcon::AutoTrim},
    {"barToggle5", ToolIcon::CopyMode},   {"barToggle6", ToolIcon::BranchMode},
    {"barFour1", ToolIcon::TrimExtend},   {"barFour2", ToolIcon::Sliders},
    {"barFour3", ToolIcon::ZoomWindow},   {"barFour4", ToolIcon::ZoomLast},
};

// A tool tip is plain text: the "&&" that a caption needs for one "&" is shown as one.
QString TipText(const char* tip) { return FromBytes(tip).replace("&&", "&"); }

QToolButton* MakeToolButton(const SideButton& tool, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(tool.id);
  button->setIcon(MakeToolIcon(kIcons.at(tool.id)));
  button->setIconSize(QSize(22, 22));
  button->setToolTip(TipText(tool.tip));
  button->setCheckable(tool.toggle);
  button->setAutoRaise(true);
  // The drawing keeps the keyboard: a click on a tool must not take Esc and the letters away.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

CommandColumn::CommandColumn(const Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
  setObjectName("CommandColumn");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  for (const MenuItem* item : ws_.menus.Children(kCommandButtons)) {
    auto* button = new QPushButton(FromBytes(item->caption), this);
    button->setObjectName(QString::fromStdString(item->id));
    button->setToolTip(FromBytes(CommandButtonTip(ws_, item->id)));
    button->setMinimumHeight(30);
    // Reached with Tab, but a click leaves the keyboard with the drawing.
    button->setFocusPolicy(Qt::TabFocus);
    const QString id = QString::fromStdString(item->id);
    connect(button, &QPushButton::clicked, this, [this, id] { emit Clicked(id); });
    layout->addWidget(button);
    buttons_[item->id] = button;
  }
  layout->addSpacing(8);
  AddToolBar(layout, true, 3);
  AddToolBar(layout, false, 2);
  panelSlot_ = new QVBoxLayout;
  panelSlot_->setContentsMargins(0, 4, 0, 0);
  layout->addLayout(panelSlot_);
  layout->addStretch(1);
  setFixedWidth(104);
  Refresh();
  ShowToggles();
}

void CommandColumn::AddToolBar(QVBoxLayout* layout, bool toggles, int columns) {
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  int index = 0;
  for (const SideButton& tool : SideButtons()) {
    if (tool.toggle != toggles) continue;
    QToolButton* button = MakeToolButton(tool, this);
    const QString id = tool.id;
    connect(button, &QToolButton::clicked, this, [this, id] { emit Clicked(id); });
    grid->addWidget(button, index / columns, index % columns);
    buttons_[tool.id] = button;
    ++index;
  }
  layout->addLayout(grid);
}

void CommandColumn::Refresh() {
  for (const MenuItem* item : ws_.menus.Children(kCommandButtons)) {
    QAbstractButton* button = Button(item->id);
    button->setText(FromBytes(item->caption));
    // A backplot run lends the buttons its own tips.
    button->setToolTip(FromBytes(CommandButtonTip(ws_, item->id)));
    button->setVisible(item->Visible());
    button->setEnabled(item->Enabled());
  }
  const MenuItem* trim = ws_.menus.Find("mnuMTrim");
  Button("barFour1")->setEnabled(trim != nullptr && trim->Enabled());
}

void CommandColumn::ShowToggles() {
  for (const SideButton& tool : SideButtons()) {
    if (tool.toggle) Button(tool.id)->setChecked(ToggleOn(ws_.command.toggles, tool.id));
  }
}

void CommandColumn::DockPanel(QWidget* panel) { panelSlot_->addWidget(panel); }

QAbstractButton* CommandColumn::Button(const std::string& id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

}  // namespace nvx::ui
