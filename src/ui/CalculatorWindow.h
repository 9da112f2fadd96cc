// The pop-up calculator: readout, keypad, the memory variables beside them, and "Accept" that
// hands the result to the field it was opened from.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <map>

#include "interaction/Calculator.h"

class QAbstractButton;
class QPushButton;
class QTableWidget;

namespace nvx {
struct Workspace;
}

namespace nvx::ui {

class CalculatorWindow : public QDialog {
  Q_OBJECT

 public:
  CalculatorWindow(Workspace& ws, QWidget* parent);

  // Shows the calculator over `target`'s dialog, modal to it, so that "Accept" fills `target`;
  // without a target it is a free window over the main one and "Accept" only closes it.
  void Present(QLineEdit* target = nullptr);
  QLineEdit* Target() const { return target_; }

  QString Readout() const;
  // A keypad key by its caption ("7", "X", "CE", ...), "Accept" or "Store".
  QAbstractButton* Key(const QString& caption) const;
  QTableWidget& memory() { return *memory_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* MakeKeypad();
  QWidget* MakeMemoryPanel();
  void Press(const QString& caption);
  void OnMemoryClicked(int row);
  void OnAccept();
  void Refresh();

  Workspace& ws_;
  Calculator calculator_;
  QWidget* home_;  // the window the calculator belongs to when no field asked for it
  QLineEdit* readout_ = nullptr;
  QTableWidget* memory_ = nullptr;
  QPushButton* store_ = nullptr;
  std::map<QString, QAbstractButton*> keys_;
  QPointer<QLineEdit> target_;
};

}  // namespace nvx::ui
