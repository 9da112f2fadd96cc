// "Select Printer and Orientation": the printer, the orientation and the file-name header.
#pragma once

#include <QDialog>
#include <QStringList>

#include "display/PrintCommand.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

class PrintDialog : public QDialog {
  Q_OBJECT

 public:
  // The per-user section that keeps the dialog's place ("Top", "Left", in twips).
  static constexpr char kSection[] = "frmPrinter";
  // The per-user section of the printer in use ("PrinterInUse", its index in the list) and
  // the orientation ("PrinterOrinetation": -1 portrait, 0 landscape).
  static constexpr char kPrinterSection[] = "Printers";

  explicit PrintDialog(Workspace& ws, QWidget* parent = nullptr);

  // Lists `printers` and asks modally; true for OK, false for Cancel or any other way out.
  bool Choose(const QStringList& printers);
  // What Choose shows first: the printers with the stored one selected (else the second),
  // and the stored orientation (else Landscape).
  void Load(const QStringList& printers);

  QString SelectedPrinter() const;
  int SelectedIndex() const;
  PrintChoice Choice() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Accept();
  void RestorePosition();
  void SavePosition();

  Workspace& ws_;
  QComboBox* printers_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QCheckBox* header_ = nullptr;
  bool positioned_ = false;
};

}  // namespace nvx::ui
