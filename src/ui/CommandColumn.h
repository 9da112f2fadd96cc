// The column beside the drawing: the seven command buttons and the two small toolbars.
#pragma once

#include <QWidget>
#include <map>
#include <string>

#include "core/MenuModel.h"

class QAbstractButton;
class QVBoxLayout;

namespace nvx {
class MessageTable;
}

namespace nvx::ui {

class CommandColumn : public QWidget {
  Q_OBJECT

 public:
  CommandColumn(const MenuModel& model, const MessageTable& texts, QWidget* parent = nullptr);

  // Captions, visibility and enabled state of the command buttons from the model.
  void Refresh();
  QAbstractButton* Button(const std::string& id) const;
  // Puts the view direction panel below the small toolbars.
  void DockPanel(QWidget* panel);

 signals:
  void Clicked(const QString& id);

 private:
  void AddToggleBar(QVBoxLayout* layout);
  void AddFourBar(QVBoxLayout* layout);

  const MenuModel& model_;
  QVBoxLayout* panelSlot_ = nullptr;
  std::map<std::string, QAbstractButton*> buttons_;
};

}  // namespace nvx::ui
