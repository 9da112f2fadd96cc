// The Layer Status dialog: one row per layer, the visible and tool boxes, Accept/Colour/Cancel.
#pragma once

#include <QDialog>

#include <array>

#include "core/Layers.h"
#include "display/LayerSettings.h"

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QFrame;
class QLineEdit;
class QRadioButton;

namespace nvx {
struct Workspace;
class SurfaceSet;
}  // namespace nvx

namespace nvx::ui {

class ColourSelector;

// Hidden, not destroyed, between uses. Delete by layer (while Delete Elements waits for its
// first pick) belongs to the delete commands and is not offered here yet.
class LayerDialog : public QDialog {
  Q_OBJECT

 public:
  LayerDialog(Workspace& ws, SurfaceSet& surfaces, ColourSelector& selector, QWidget* parent = nullptr);

  // Fills the rows from the layer table and shows the dialog modal; false (and nothing shown)
  // while a view operation is busy.
  bool Present();

  QRadioButton* Option(int layer) const { return rows_[Index(layer)].option; }
  QFrame* Swatch(int layer) const { return rows_[Index(layer)].swatch; }
  QLineEdit* NameField(int layer) const { return rows_[Index(layer)].name; }
  QFrame* InUseMarker(int layer) const { return rows_[Index(layer)].inUse; }
  QCheckBox* VisibleBox(int layer) const { return rows_[Index(layer)].visible; }
  QCheckBox* ToolBox(int layer) const { return toolBoxes_[Index(layer)]; }
  QAbstractButton* VisibleHeading() const { return visibleHeading_; }
  QAbstractButton* AcceptButton() const { return accept_; }
  QAbstractButton* ColourButton() const { return colour_; }
  QAbstractButton* CancelButton() const { return cancel_; }

 signals:
  // The current layer, the drawing colour or the picture changed: the layer box must follow.
  void Applied();

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QRadioButton* option = nullptr;
    QFrame* swatch = nullptr;
    QLineEdit* name = nullptr;
    QFrame* inUse = nullptr;
    QCheckBox* visible = nullptr;
  };
  static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }

  void BuildRows(QGridLayout* grid);
  QWidget* BuildToolFrame();
  void ShowVisibility();
  void ShowInUse();
  void PaintSwatch(int layer);
  void OnAccept();
  void OnColour();
  void ChooseLayerColour(int layer);

  Workspace& ws_;
  SurfaceSet& surfaces_;
  ColourSelector& selector_;
  LayerDialogState state_;
  std::array<Row, kLayerCount> rows_;
  std::array<QCheckBox*, kLayerCount> toolBoxes_{};
  QWidget* toolFrame_ = nullptr;
  QAbstractButton* visibleHeading_ = nullptr;
  QAbstractButton* accept_ = nullptr;
  QAbstractButton* colour_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
};

}  // namespace nvx::ui
