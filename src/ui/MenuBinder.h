// Builds the menu bar from the menu model and keeps it in step with the model.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <string>

#include "core/MenuModel.h"

class QAction;
class QMenu;
class QMenuBar;

namespace nvx::ui {

class MenuBinder : public QObject {
  Q_OBJECT

 public:
  MenuBinder(MenuModel& model, QMenuBar* bar, QObject* parent = nullptr);

  QAction* Action(const std::string& id) const;
  // Applies captions, visibility, enabled and check states from the model.
  void Refresh();

 signals:
  void Triggered(const QString& id);

 private:
  void Build(const std::string& parent, QMenu* menu);

  MenuModel& model_;
  QMenuBar* bar_;
  std::map<std::string, QAction*> actions_;
};

}  // namespace nvx::ui
