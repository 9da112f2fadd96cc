// The "Detail" window of the plate database: which corner of a plate is cut out, and how far.
#pragma once

#include <QDialog>

#include <array>

#include "plates/PlateRecord.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nvx {
class MessageTable;
}  // namespace nvx

namespace nvx::ui {

class CornerSketch;

class PlateCornerWindow : public QDialog {
  Q_OBJECT

 public:
  PlateCornerWindow(const MessageTable& texts, QWidget* parent = nullptr);

  // Shows `plate`: its sizes, its cut-out and its corner (none shows the bottom left one).
  void Present(const PlateRecord& plate);

  // The corner chosen, 1 bottom left .. 4 top left.
  int Corner() const { return corner_; }
  QLineEdit* LengthEntry() const { return length_; }  // the cut-out along the length
  QLineEdit* WidthEntry() const { return width_; }    // the cut-out along the width
  QRadioButton* Option(int corner) const { return options_[static_cast<std::size_t>(corner - 1)]; }
  QPushButton* OkButton() const { return ok_; }

 signals:
  void OkClicked();

 private:
  void Choose(int corner);

  QGroupBox* frame_;
  QLabel* plateLength_;
  QLabel* plateWidth_;
  QLineEdit* length_;
  QLineEdit* width_;
  std::array<QRadioButton*, 4> options_{};
  CornerSketch* sketch_;
  QPushButton* ok_;
  int corner_ = plate_corner::kBottomLeft;
};

}  // namespace nvx::ui
