// The post processor window: a toolpath file posted for a machine into a G-code file, the
// G-code shown beside the toolpath's picture with the time estimate and the warnings.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

class PostPreview;

// Loaded once and hidden between uses (not modal: the drawing stays usable beside it).
class PostWindow : public QDialog {
  Q_OBJECT

 public:
  PostWindow(Workspace& ws, QWidget* parent = nullptr);
  ~PostWindow() override;

  // Shows the window. The toolpath file chosen in the ToolPath window comes in when it changed
  // since the window last took it; the machine list is read anew from the program's folder.
  void Present();
  // "Post": the toolpath file, the machine and the output file from the rows; the G-code, the
  // picture and the summary shown when it was written. True when it was.
  bool Post();

  QLineEdit* ToolpathEntry() const { return toolpath_; }
  QComboBox* MachineBox() const { return machine_; }
  QLineEdit* OutputEntry() const { return output_; }
  QPushButton* PostButton() const { return post_; }
  QPushButton* CloseButton() const { return close_; }
  QPlainTextEdit* GCode() const { return gcode_; }
  QLabel* Summary() const { return summary_; }
  QListWidget* Warnings() const { return warnings_; }
  PostPreview& Preview() const { return *preview_; }
  // True from Post's start until it returns.
  bool Posting() const { return posting_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* BuildRows();
  QWidget* BuildResults();
  void FillMachines();
  void RememberMachine();
  void ChangeToolpath();
  void ChangeOutput();
  // A new toolpath file in the row: the output follows it unless the user chose one, and the
  // picture shows it.
  void TakeToolpath(const std::string& path);
  void ShowGCode(const std::string& outputPath);
  void ClearResults();
  void SetBusy(bool busy);
  void RestorePosition();
  void SavePosition();

  Workspace& ws_;
  QLineEdit* toolpath_ = nullptr;
  QComboBox* machine_ = nullptr;
  QLineEdit* output_ = nullptr;
  QPushButton* changeToolpath_ = nullptr;
  QPushButton* changeOutput_ = nullptr;
  QPushButton* post_ = nullptr;
  QPushButton* close_ = nullptr;
  QPlainTextEdit* gcode_ = nullptr;
  PostPreview* preview_ = nullptr;
  QLabel* summary_ = nullptr;
  QListWidget* warnings_ = nullptr;
  std::string toolpathTaken_;   // the ToolPath window's file when it was last taken
  bool outputChosen_ = false;   // the output was chosen in its dialog: it stays put
  bool posting_ = false;
  bool stopRequested_ = false;  // Escape (or closing) while a post runs
  bool positioned_ = false;
};

}  // namespace nvx::ui
