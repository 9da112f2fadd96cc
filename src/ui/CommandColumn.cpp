#include "ui/CommandColumn.h"

#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/MessageTable.h"
#include "ui/Latin1.h"
#include "ui/ToolIcons.h"

namespace nvx::ui {

namespace {

// Message numbers of the command buttons' tool tips.
const std::map<std::string, int> kButtonTips = {
    {"cmdChain", 783},    {"cmdToolpath", 782}, {"cmdBackplot", 781}, {"cmdDelete", 780},
    {"cmdUndelete", 779}, {"cmdOops", 778},     {"cmdLayer", 777},
};

struct ToolSpec {
  const char* id;
  ToolIcon icon;
  const char* tip;
  bool checkable;
  bool checked;
};

// The command toggles, in button order; their commands arrive with command dispatch.
const ToolSpec kToggles[] = {
    {"barToggle1", ToolIcon::ArcOver180, "Arc less than or greater than 180 degrees", true, false},
    {"barToggle2", ToolIcon::SnapToMidpoint, "Pick snaps to endpoint or midpoint of element", true, false},
    {"barToggle3", ToolIcon::TrimDouble, "Trim single/double", true, false},
    {"barToggle4", ToolIcon::AutoTrim, "Automatic trimming on/off", true, false},
    {"barToggle5", ToolIcon::CopyMode, "Copy/Move", true, true},
    {"barToggle6", ToolIcon::BranchMode, "Branch on/off", true, false},
};

const ToolSpec kFour[] = {
    {"barFour1", ToolIcon::TrimExtend, "Trim & Extend", false, false},
    {"barFour2", ToolIcon::Sliders, "Sliders on/off", false, false},
    {"barFour3", ToolIcon::ZoomWindow, "Zoom window", false, false},
    {"barFour4", ToolIcon::ZoomLast, "Zoom last", false, false},
};

QToolButton* MakeToolButton(const ToolSpec& tool, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(tool.id);
  button->setIcon(MakeToolIcon(tool.icon));
  button->setIconSize(QSize(22, 22));
  button->setToolTip(tool.tip);
  button->setCheckable(tool.checkable);
  button->setChecked(tool.checked);
  button->setAutoRaise(true);
  button->setEnabled(false);
  return button;
}

}  // namespace

CommandColumn::CommandColumn(const MenuModel& model, const MessageTable& texts, QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName("CommandColumn");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  for (const MenuItem* item : model_.Children(kCommandButtons)) {
    auto* button = new QPushButton(FromBytes(item->caption), this);
    button->setObjectName(QString::fromStdString(item->id));
    button->setToolTip(FromBytes(texts(kButtonTips.at(item->id))));
    button->setMinimumHeight(30);
    const QString id = QString::fromStdString(item->id);
    connect(button, &QPushButton::clicked, this, [this, id] { emit Clicked(id); });
    layout->addWidget(button);
    buttons_[item->id] = button;
  }
  layout->addSpacing(8);
  AddToggleBar(layout);
  AddFourBar(layout);
  panelSlot_ = new QVBoxLayout;
  panelSlot_->setContentsMargins(0, 4, 0, 0);
  layout->addLayout(panelSlot_);
  layout->addStretch(1);
  setFixedWidth(104);
  Refresh();
}

void CommandColumn::AddToggleBar(QVBoxLayout* layout) {
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  int index = 0;
  for (const ToolSpec& tool : kToggles) {
    QToolButton* button = MakeToolButton(tool, this);
    grid->addWidget(button, index / 3, index % 3);
    buttons_[tool.id] = button;
    ++index;
  }
  layout->addLayout(grid);
}

void CommandColumn::AddFourBar(QVBoxLayout* layout) {
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  int index = 0;
  for (const ToolSpec& tool : kFour) {
    QToolButton* button = MakeToolButton(tool, this);
    const QString id = tool.id;
    connect(button, &QToolButton::clicked, this, [this, id] { emit Clicked(id); });
    grid->addWidget(button, index / 2, index % 2);
    buttons_[tool.id] = button;
    ++index;
  }
  layout->addLayout(grid);
}

void CommandColumn::Refresh() {
  for (const MenuItem* item : model_.Children(kCommandButtons)) {
    QAbstractButton* button = Button(item->id);
    button->setText(FromBytes(item->caption));
    button->setVisible(item->Visible());
    button->setEnabled(item->Enabled());
  }
}

void CommandColumn::DockPanel(QWidget* panel) { panelSlot_->addWidget(panel); }

QAbstractButton* CommandColumn::Button(const std::string& id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

}  // namespace nvx::ui
