// The window of the command machine's value dialog: a list to choose from, labelled fields,
// a read-only frame, one or two option groups, check boxes, "Accept" and "Cancel".
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nvx {
class CommandEngine;
struct ValueDialog;
}  // namespace nvx

namespace nvx::ui {

class ValueDialogWindow : public QDialog {
  Q_OBJECT

 public:
  ValueDialogWindow(CommandEngine& engine, QWidget* parent);

  // Shown, refilled or hidden to match the command's open dialog (hidden while it is asked in
  // the message bar). Shown window-modal and without waiting: the window keeps running.
  void Follow();

  // "?" (or the calculator key) in a field: the calculator for that field.
  std::function<void(QLineEdit* field)> calculatorFor;

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  QLineEdit* Field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
  QAbstractButton* Option(int index) const;
  QAbstractButton* SecondOption(int index) const;
  QCheckBox* Check(int index) const;
  QListWidget* List() const { return list_; }
  QLabel* Sample() const { return sample_; }
  QPushButton* acceptButton() const { return accept_; }
  QPushButton* cancelButton() const { return cancel_; }
  QStringList Texts() const;

 protected:
  // Cancel, Esc and the window's close all give the dialog up.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const ValueDialog& dialog);
  bool Matches(const ValueDialog& dialog) const;
  void Fill(const ValueDialog& dialog);
  // What the command may change while the dialog is open: enabled fields, check boxes, options.
  void FillState(const ValueDialog& dialog);
  void ShowSample(const ValueDialog& dialog);
  void OnAccept();
  void FocusFirstField();

  CommandEngine& engine_;
  QFormLayout* form_ = nullptr;
  QGroupBox* optionBox_ = nullptr;
  QButtonGroup* options_ = nullptr;
  QGroupBox* secondOptionBox_ = nullptr;
  QButtonGroup* secondOptions_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* sample_ = nullptr;      // the chosen font's sample (Set Font Style)
  QLabel* sampleName_ = nullptr;
  std::vector<QCheckBox*> checks_;
  std::vector<QLabel*> info_;
  QPushButton* accept_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::vector<QLineEdit*> fields_;
  bool refillTexts_ = false;  // the next Follow writes the fields' texts (after an Accept)
  // What the window was built for: its shape changes only when another dialog opens.
  int builtCommand_ = -1;
  QString builtCaption_;
};

}  // namespace nvx::ui
