/*
 * Mirrors a menu model onto a Qt menu bar. The constructor walks the model from the empty parent
 * id down, making a menu for every item with children and an action for each leaf, and records
 * every action by item id. Refresh then copies each item's caption, visibility, enabled and
 * checked state onto its action, so it must run again after the model changes. Only leaves emit
 * Triggered, carrying their id.
 */
#include "ui/MenuBinder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/Latin1.h"

namespace nvx::ui {

MenuBinder::MenuBinder(MenuModel& model, QMenuBar* bar, QObject* parent)
    : QObject(parent), model_(model), bar_(bar) {
  for (const MenuItem* top : model_.Children("")) {
    QMenu* menu = bar_->addMenu(FromBytes(top->caption));
    menu->setObjectName(QString::fromStdString(top->id));
    actions_[top->id] = menu->menuAction();
    Build(top->id, menu);
  }
  // The first Refresh gives the new actions the model's current state.
  Refresh();
}

void MenuBinder::Build(const std::string& parent, QMenu* menu) {
  for (const MenuItem* item : model_.Children(parent)) {
    QAction* action = nullptr;
    if (item->separator) {
      action = menu->addSeparator();
    } else if (!model_.Children(item->id).empty()) {
      QMenu* submenu = menu->addMenu(FromBytes(item->caption));
      submenu->setObjectName(QString::fromStdString(item->id));
      action = submenu->menuAction();
      Build(item->id, submenu);
    } else {
      action = menu->addAction(FromBytes(item->caption));
      action->setCheckable(item->checkable);
      const QString id = QString::fromStdString(item->id);
      connect(action, &QAction::triggered, this, [this, id] { emit Triggered(id); });
    }
    action->setObjectName(QString::fromStdString(item->id));
    // A repeated id replaces the earlier entry, so Action and Refresh reach only the last one
    // built.
    actions_[item->id] = action;
  }
}

QAction* MenuBinder::Action(const std::string& id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void MenuBinder::Refresh() {
  for (const MenuItem& item : model_.items()) {
    QAction* action = Action(item.id);
    // Model items that were never built have no action and are skipped.
    if (!action) continue;
    if (item.separator) {
      action->setVisible(model_.SeparatorShows(item));
      continue;
    }
    action->setText(FromBytes(item.caption));
    action->setVisible(item.Visible());
    action->setEnabled(item.Enabled());
    if (item.checkable) action->setChecked(item.checked);
  }
}

}  // namespace nvx::ui
