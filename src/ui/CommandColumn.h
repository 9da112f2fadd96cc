// The column beside the drawing: the seven command buttons and the two small toolbars.
#pragma once

#include <QWidget>
#include <map>
#include <string>

class QAbstractButton;
class QVBoxLayout;

namespace nvx {
struct Workspace;
}

namespace nvx::ui {

class CommandColumn : public QWidget {
  Q_OBJECT

 public:
  CommandColumn(const Workspace& ws, QWidget* parent = nullptr);

  // Captions, visibility and enabled state of the buttons from the menu model; "Trim & Extend"
  // follows the Trim or Extend item.
  void Refresh();
  // Each side toggle shows whether its command toggle is on.
  void ShowToggles();
  QAbstractButton* Button(const std::string& id) const;
  // Puts the view direction panel below the small toolbars.
  void DockPanel(QWidget* panel);

 signals:
  // A command button, side toggle or small toolbar button was clicked.
  void Clicked(const QString& id);

 private:
  void AddToolBar(QVBoxLayout* layout, bool toggles, int columns);

  const Workspace& ws_;
  QVBoxLayout* panelSlot_ = nullptr;
  std::map<std::string, QAbstractButton*> buttons_;
};

}  // namespace nvx::ui
