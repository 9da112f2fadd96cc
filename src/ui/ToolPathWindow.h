// The "ToolPath" window: the burning entries and options, Process and Cancel, and its menus.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "toolpath/ToolSettings.h"

class QAbstractButton;
class QAction;
class QGridLayout;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

// Loaded once and hidden between uses; its entries keep their texts while the program runs and
// reach the per-user store only after an accepted toolpath.
class ToolPathWindow : public QDialog {
  Q_OBJECT

 public:
  ToolPathWindow(Workspace& ws, QWidget* parent = nullptr);

  // The Toolpath button: the toolpath file's choice and questions, then the window (modal).
  void Start();
  // "Process": ToolData from the entries, generation, and the settings saved when accepted.
  void Process();

  // While "Select Home" waits for a point in the drawing.
  bool AwaitingHome() const { return awaitingHome_; }
  // The drawing's point pick for "Select Home": the point under the cursor becomes home X and Y
  // (`picked` false gives up); the window shows again either way.
  void HomePicked(bool picked);

  // Opens the layout window with a toolpath file; "Auto Layout" is offered only when set.
  std::function<void(const std::string& toolpathFile)> openLayout;

  QLineEdit* Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  QLineEdit* ProgramEntry() const { return program_; }
  QRadioButton* CompensationOption(int index) const { return compensation_[static_cast<std::size_t>(index)]; }
  QRadioButton* CoolantOption(bool on) const { return on ? coolantOn_ : coolantOff_; }
  QPushButton* ProcessButton() const { return process_; }
  QPushButton* CancelButton() const { return cancel_; }
  QMenuBar* Menus() const { return menuBar_; }
  QAction* Action(const QString& name) const;

 signals:
  // A run from Process ended (accepted or not): the drawing may have changed.
  void Processed();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildEntries(QGridLayout* grid);
  QWidget* BuildOptions();
  void BuildMenus();
  ToolEntries ReadEntries() const;
  void ShowEntries(const ToolEntries& entries);
  void SelectEveryEntry();
  void NextEntry(QLineEdit* from);
  void AskToPrint();
  void RestorePosition();
  void SavePosition();
  void NewToolPath();
  void EditToolPath();
  void SelectHome();
  void AutoLayout();

  Workspace& ws_;
  QMenuBar* menuBar_ = nullptr;
  QMenu* special_ = nullptr;
  QAction* editToolPath_ = nullptr;
  QLineEdit* program_ = nullptr;
  std::array<QLineEdit*, tool_entry::kCount> entries_{};
  std::array<QRadioButton*, 3> compensation_{};
  QRadioButton* coolantOn_ = nullptr;
  QRadioButton* coolantOff_ = nullptr;
  QPushButton* process_ = nullptr;
  QPushButton* cancel_ = nullptr;
  int corner_ = 0;  // no corner options here; the stored index goes back unchanged
  bool positioned_ = false;
  bool awaitingHome_ = false;
};

}  // namespace nvx::ui
