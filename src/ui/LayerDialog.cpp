// The Layer Status dialog: one row per layer, the visible and tool boxes, Accept/Colour/Cancel.
#include "ui/LayerDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "core/ConsoleColours.h"
#include "core/Workspace.h"
#include "display/ColourChoices.h"
#include "display/DisplayHooks.h"
#include "ui/ColourSelector.h"
#include "ui/ImageSurface.h"
#include "ui/Latin1.h"

namespace nvx::ui {
namespace {

// Message numbers looked up through ws_.Text; each label, title and button text of the dialog
// comes from this table.
constexpr int kCaption = 217;         // "Layer Status"
constexpr int kLayerHeading = 218;    // "Layer"
constexpr int kVisibleHeading = 219;  // "Visible"
constexpr int kToolFrameTitle = 537;  // "Visible Tools in Backplot"
constexpr int kAcceptText = 215;
constexpr int kCancelText = 216;
constexpr int kColourText = 683;

// Grid columns of a layer row.
enum Column { kOptionColumn, kSwatchColumn, kNameColumn, kInUseColumn, kVisibleColumn };

// Swatch and in-use marker sizes in pixels; both frames are fixed to these sizes in BuildRows.
constexpr int kSwatchWidth = 28;
constexpr int kSwatchHeight = 18;
constexpr int kMarkerSize = 12;
const QColor kInUseColour(255, 255, 0);  // yellow

// Sets the palette's Window role, which a frame with autoFillBackground turned on paints as its
// whole background; the swatches and in-use markers are both built that way.
void Fill(QFrame* frame, const QColor& colour) {
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, colour);
  frame->setPalette(palette);
}

}  // namespace

// Builds every widget once; Present only refills them, because the dialog is hidden rather than
// destroyed between uses.
LayerDialog::LayerDialog(Workspace& ws, SurfaceSet& surfaces, ColourSelector& selector, QWidget* parent)
    : QDialog(parent), ws_(ws), surfaces_(surfaces), selector_(selector) {
  setObjectName("frmLayer");
  setWindowTitle(FromBytes(ws_.Text(kCaption)));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  BuildRows(grid);
  layout->addLayout(grid);
  layout->addWidget(BuildToolFrame());

  auto* buttons = new QHBoxLayout;
  accept_ = new QPushButton(FromBytes(ws_.Text(kAcceptText)), this);
  colour_ = new QPushButton(FromBytes(ws_.Text(kColourText)), this);
  cancel_ = new QPushButton(FromBytes(ws_.Text(kCancelText)), this);
  accept_->setObjectName("cmdAccept");
  colour_->setObjectName("cmdColour");
  cancel_->setObjectName("cmdCancel");
  // accept_ is created as a QPushButton just above, so the cast holds; being the default button
  // lets Enter in a name field run OnAccept.
  static_cast<QPushButton*>(accept_)->setDefault(true);
  buttons->addWidget(accept_);
  buttons->addWidget(colour_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(accept_, &QAbstractButton::clicked, this, &LayerDialog::OnAccept);
  connect(colour_, &QAbstractButton::clicked, this, &LayerDialog::OnColour);
  // Cancel, Escape and closing the window all reach the overridden reject, so each way out without
  // Accept goes through state_.Cancel.
  connect(cancel_, &QAbstractButton::clicked, this, &LayerDialog::reject);
  // The dialog cannot be resized and always takes the size its contents ask for.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LayerDialog::BuildRows(QGridLayout* grid) {
  auto* layerHeading = new QLabel(FromBytes(ws_.Text(kLayerHeading)), this);
  // The column span equals kInUseColumn, which is 3, so the heading covers the option, swatch and
  // name columns (0 to 2).
  grid->addWidget(layerHeading, 0, kOptionColumn, 1, kInUseColumn);
  auto* heading = new QToolButton(this);
  heading->setObjectName("VisibleHeading");
  heading->setText(FromBytes(ws_.Text(kVisibleHeading)));
  heading->setAutoRaise(true);
  // The toggle changes ws_.layers, so both the visible boxes and the in-use markers are repainted
  // from it afterwards.
  connect(heading, &QToolButton::clicked, this, [this] {
    state_.ToggleAllVisible(ws_.layers);
    ShowVisibility();
    ShowInUse();
  });
  grid->addWidget(heading, 0, kVisibleColumn, Qt::AlignCenter);
  visibleHeading_ = heading;

  // The group makes the radio buttons exclusive; each button's id is its layer number, which
  // idClicked hands back below.
  auto* options = new QButtonGroup(this);
  for (int layer = 0; layer < kLayerCount; ++layer) {
    Row& row = rows_[Index(layer)];
    // Row 0 of the grid holds the headings, so layer 0 sits on grid row 1.
    const int line = layer + 1;
    row.option = new QRadioButton(QString::number(layer), this);
    options->addButton(row.option, layer);
    row.swatch = new QFrame(this);
    row.swatch->setFrameShape(QFrame::Box);
    row.swatch->setFixedSize(kSwatchWidth, kSwatchHeight);
    row.swatch->setAutoFillBackground(true);
    // The swatch and the name field are watched so that a press or focus selects their row and a
    // double-click on the swatch opens the colour chooser.
    row.swatch->installEventFilter(this);
    row.name = new QLineEdit(this);
    row.name->setMaxLength(static_cast<int>(kLayerNameLength));
    // Half the advance of 22 'M' characters, i.e. room for about 11 wide characters.
    row.name->setMinimumWidth(row.name->fontMetrics().horizontalAdvance(QString(22, 'M')) / 2);
    row.name->installEventFilter(this);
    row.inUse = new QFrame(this);
    row.inUse->setFrameShape(QFrame::Box);
    row.inUse->setFixedSize(kMarkerSize, kMarkerSize);
    row.inUse->setAutoFillBackground(true);
    row.visible = new QCheckBox(this);
    grid->addWidget(row.option, line, kOptionColumn);
    grid->addWidget(row.swatch, line, kSwatchColumn);
    grid->addWidget(row.name, line, kNameColumn);
    grid->addWidget(row.inUse, line, kInUseColumn, Qt::AlignCenter);
    grid->addWidget(row.visible, line, kVisibleColumn, Qt::AlignCenter);
    // textEdited fires only for typing, not for the setText in Present, so refilling the rows
    // never writes back into state_.
    connect(row.name, &QLineEdit::textEdited, this,
            [this, layer](const QString& text) { state_.SetName(layer, ToBytes(text)); });
    // clicked fires only for user clicks, so ShowVisibility's setChecked calls do not loop back
    // into SetVisible.
    connect(row.visible, &QCheckBox::clicked, this, [this, layer](bool on) { state_.SetVisible(ws_.layers, layer, on); });
  }
  connect(options, &QButtonGroup::idClicked, this, [this](int layer) { state_.Select(layer); });
}

QWidget* LayerDialog::BuildToolFrame() {
  auto* frame = new QGroupBox(FromBytes(ws_.Text(kToolFrameTitle)), this);
  frame->setObjectName("ToolFrame");
  auto* boxes = new QHBoxLayout(frame);
  for (int layer = 0; layer < kLayerCount; ++layer) {
    auto* box = new QCheckBox(QString::number(layer), frame);
    connect(box, &QCheckBox::clicked, this, [this, layer](bool on) { state_.SetToolLayer(ws_.layers, layer, on); });
    boxes->addWidget(box);
    toolBoxes_[Index(layer)] = box;
  }
  frame->installEventFilter(this);
  toolFrame_ = frame;
  return frame;
}

bool LayerDialog::Present() {
  // Nothing is filled or shown while a view operation runs; the caller sees false.
  if (ws_.views.ViewBusy) return false;
  // state_ is opened before the rows are filled, because the names and the selected layer are read
  // back from it.
  state_.Open(ws_.layers);
  for (int layer = 0; layer < kLayerCount; ++layer) {
    Row& row = rows_[Index(layer)];
    row.name->setText(FromBytes(state_.Name(layer)));
    PaintSwatch(layer);
    // The tool boxes are read straight from ws_.layers, not from state_.
    toolBoxes_[Index(layer)]->setChecked(ws_.layers.ToolLayer[Index(layer)]);
  }
  Option(state_.Selected())->setChecked(true);
  ShowVisibility();
  ShowInUse();
  // show returns at once even though the dialog is modal; raise and activateWindow bring it
  // forward if it is already on screen.
  show();
  raise();
  activateWindow();
  return true;
}

void LayerDialog::ShowVisibility() {
  for (int layer = 0; layer < kLayerCount; ++layer) VisibleBox(layer)->setChecked(ws_.layers.LayerVisible[Index(layer)]);
}

void LayerDialog::ShowInUse() {
  // Layers not in use get the button face colour, so their marker shows no colour of its own.
  const QColor face = palette().color(QPalette::Button);
  for (int layer = 0; layer < kLayerCount; ++layer)
    Fill(InUseMarker(layer), ws_.layers.LayerInUse[Index(layer)] ? kInUseColour : face);
}

void LayerDialog::PaintSwatch(int layer) {
  // Only the low four bits choose the colour, e.g. a stored 18 paints as colour 2.
  const int colour = ws_.layers.LayerColour[Index(layer)] & 15;
  Fill(Swatch(layer), ToQColor(kConsoleColours[static_cast<std::size_t>(colour)]));
}

void LayerDialog::OnAccept() {
  const LayerAcceptEffects effects = state_.Accept(ws_);
  // The dialog is hidden before the redraw, which may be long.
  accept();
  // The full redraw draws a toolpath on screen again as well.
  if (effects.redraw) RedrawAll(ws_, surfaces_);
  // Emitted even without a redraw, since Accept may change the current layer.
  emit Applied();
}

void LayerDialog::reject() {
  // Cancel puts the layers back; the visible boxes are then re-read so they match when the dialog
  // is next shown.
  state_.Cancel(ws_.layers);
  ShowVisibility();
  QDialog::reject();
}

void LayerDialog::OnColour() {
  // The selected row becomes the current layer first, so CurrentColour below is that layer's
  // colour and the chooser opens on it.
  state_.MakeSelectedCurrent(ws_);
  const int opened = ws_.layers.CurrentColour;
  if (const std::optional<int> chosen = selector_.Choose(opened)) AcceptColourChoice(ws_, opened, *chosen);
  // The swatch is repainted and Applied emitted even when the chooser is cancelled, because
  // MakeSelectedCurrent may already have changed the current layer.
  PaintSwatch(ws_.layers.CurrentLayer);
  emit Applied();
}

void LayerDialog::ChooseLayerColour(int layer) {
  // Unlike OnColour, the double-click path changes only this layer's colour and leaves the current
  // layer and Applied alone.
  const int opened = ws_.layers.LayerColour[Index(layer)];
  const std::optional<int> chosen = selector_.Choose(opened);
  if (!chosen) return;
  SetLayerColour(ws_, layer, *chosen);
  PaintSwatch(layer);
}

bool LayerDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A release on the frame itself turns every tool layer on; returning true keeps the group box
  // from handling it further.
  if (watched == toolFrame_ && type == QEvent::MouseButtonRelease) {
    state_.AllToolLayersOn(ws_.layers);
    // setChecked does not emit clicked, so SetToolLayer is not called again for each box.
    for (QCheckBox* box : toolBoxes_) box->setChecked(true);
    return true;
  }
  for (int layer = 0; layer < kLayerCount; ++layer) {
    const Row& row = rows_[Index(layer)];
    if (watched != row.swatch && watched != row.name) continue;
    // The event is not consumed here, so the name field still takes focus and places its cursor
    // after the row is selected.
    if (type == QEvent::MouseButtonPress || type == QEvent::FocusIn) {
      state_.Select(layer);
      row.option->setChecked(true);
    } else if (type == QEvent::MouseButtonDblClick && watched == row.swatch) {
      ChooseLayerColour(layer);
      return true;
    }
    // Each widget belongs to one row, so the search stops at the first match.
    break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace nvx::ui
