/*
 * Shows the command engine's current value dialog as a Qt dialog and sends the user's input back.
 * Follow reads engine_.state().dialog. It rebuilds the widgets with Build only when Matches finds
 * a different command, caption or part count, then uses Fill for all texts or FillState for
 * enabled states and choices alone. Changes to the list, the second option group and the check
 * boxes go to the engine at once through its setters. Accept hands over the field texts and the
 * first group's choice. refillTexts_ is raised around AcceptDialog so that a Follow during that
 * call refills the fields. Signals are blocked whenever the window itself sets a widget.
 */
#include "ui/ValueDialogWindow.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/Workspace.h"
#include "interaction/CommandEngine.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

// Field minimum width in average character widths; BuildEntries doubles it for text fields.
constexpr int kFieldChars = 18;     // room for an expression such as "(150-2*12.5)/4"
// Example: two captions stay side by side, while three are stacked in a column.
constexpr int kOptionsInARow = 2;   // more options than this are stacked
constexpr int kMinimumWidth = 240;  // pixels of the contents
constexpr int kTitleBarExtras = 90; // the title bar's icon and buttons beside the caption

// Caps the list at eight rows: with 16-pixel rows and a 1-pixel frame, the maximum height is 16 ×
// 8 + 2 = 130 pixels.
constexpr int kListRows = 8;         // rows of a list shown at once
constexpr int kSampleText = 412;     // "Selected Style ARL012346789"
constexpr int kSamplePoints = 16;

QString Trimmed(const std::string& text) { return FromBytes(text).trimmed(); }

// An option group in a frame: side by side when few, stacked otherwise.
QGroupBox* MakeOptionBox(QWidget* parent, const std::string& title, const std::vector<std::string>& captions,
                         QButtonGroup*& group, const char* name) {
  auto* box = new QGroupBox(Trimmed(title), parent);
  box->setObjectName(name);
  group = new QButtonGroup(box);
  // Button ids are the caption indexes, which Option, SecondOption, Fill and OnAccept rely on. The
  // group is returned through `group` and is parented to the box, so the two go away together.
  const bool stacked = captions.size() > static_cast<std::size_t>(kOptionsInARow);
  QBoxLayout* row = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : static_cast<QBoxLayout*>(new QHBoxLayout(box));
  for (std::size_t i = 0; i < captions.size(); ++i) {
    auto* option = new QRadioButton(Trimmed(captions[i]), box);
    group->addButton(option, static_cast<int>(i));
    row->addWidget(option);
  }
  // Trailing stretch keeps a side-by-side pair packed to the left; a stacked column needs none.
  if (!stacked) row->addStretch(1);
  return box;
}

}  // namespace

ValueDialogWindow::ValueDialogWindow(CommandEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
  setObjectName("ValueDialog");
  setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  // A fixed-size constraint makes the dialog take its contents' size after every Build, and the
  // user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(12);
  auto* buttons = new QDialogButtonBox(this);
  // Both buttons start without text; Fill sets them from the dialog's accept and cancel texts.
  accept_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  accept_->setObjectName("Accept");
  cancel_->setObjectName("Cancel");
  // Enter in a field only moves focus here (see eventFilter), so the values are accepted by a
  // second Enter.
  accept_->setDefault(true);
  connect(accept_, &QPushButton::clicked, this, &ValueDialogWindow::OnAccept);
  connect(cancel_, &QPushButton::clicked, this, &ValueDialogWindow::reject);
  layout->addWidget(buttons);
}

// Null when the dialog has no such group or no button with that id; callers use this to skip
// out-of-range choices.
QAbstractButton* ValueDialogWindow::Option(int index) const { return options_ ? options_->button(index) : nullptr; }

QAbstractButton* ValueDialogWindow::SecondOption(int index) const {
  return secondOptions_ ? secondOptions_->button(index) : nullptr;
}

// Out-of-range indexes give null rather than touching the vector.
QCheckBox* ValueDialogWindow::Check(int index) const {
  return index >= 0 && index < static_cast<int>(checks_.size()) ? checks_[static_cast<std::size_t>(index)] : nullptr;
}

QStringList ValueDialogWindow::Texts() const {
  QStringList texts;
  for (const QLineEdit* field : fields_) texts << field->text();
  return texts;
}

bool ValueDialogWindow::Matches(const ValueDialog& dialog) const {
  // Only the command, the caption and the number of each part are compared. Texts, enabled flags
  // and choices may differ, since Fill and FillState update those on the existing widgets.
  const auto count = [](const QButtonGroup* group) { return group ? group->buttons().size() : 0; };
  return builtCommand_ == dialog.command && builtCaption_ == FromBytes(dialog.caption) &&
         fields_.size() == dialog.fields.size() && count(options_) == static_cast<int>(dialog.options.size()) &&
         count(secondOptions_) == static_cast<int>(dialog.secondOptions.size()) &&
         checks_.size() == dialog.checks.size() && info_.size() == dialog.info.size() &&
         (list_ ? list_->count() : 0) == static_cast<int>(dialog.list.size());
}

void ValueDialogWindow::Build(const ValueDialog& dialog) {
  // The constructor made this layout a QVBoxLayout holding only the button box.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The old contents go; the button row at the bottom stays.
  while (layout->count() > 1) {
    QLayoutItem* item = layout->takeAt(0);
    if (QWidget* widget = item->widget()) {
      // Hidden now and deleted once control returns to the event loop, so the old widgets vanish
      // at once.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  // The stored pointers refer to widgets about to be deleted, so they are dropped before the new
  // parts are made.
  fields_.clear();
  checks_.clear();
  info_.clear();
  options_ = secondOptions_ = nullptr;
  optionBox_ = secondOptionBox_ = nullptr;
  list_ = nullptr;
  sample_ = sampleName_ = nullptr;
  int at = 0;  // where the next part goes, above the button row

  if (!dialog.list.empty()) {
    auto* listBox = new QWidget(this);
    auto* column = new QVBoxLayout(listBox);
    column->setContentsMargins(0, 0, 0, 0);
    if (!dialog.listLabel.empty()) column->addWidget(new QLabel(Trimmed(dialog.listLabel), listBox));
    list_ = new QListWidget(listBox);
    list_->setObjectName("List");
    for (const std::string& entry : dialog.list) list_->addItem(FromBytes(entry));
    list_->setMaximumHeight(list_->sizeHintForRow(0) * kListRows + 2 * list_->frameWidth());
    column->addWidget(list_);
    // Row −1 arrives when the list has no current row; it is not sent to the engine.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
      if (row >= 0) engine_.SetDialogListChoice(row);
    });
    // Only the font-style dialog gets a sample line; ShowSample renders it in the chosen family.
    if (dialog.kind == DialogKind::FontStyle) {
      sample_ = new QLabel(FromBytes(engine_.ws().Text(kSampleText)), listBox);
      sample_->setObjectName("Sample");
      sample_->setFrameShape(QFrame::StyledPanel);
      sample_->setAlignment(Qt::AlignCenter);
      sample_->setMinimumHeight(kSamplePoints * 3);
      sampleName_ = new QLabel(listBox);
      sampleName_->setObjectName("SampleName");
      column->addWidget(sample_);
      column->addWidget(sampleName_);
    }
    layout->insertWidget(at++, listBox);
  }

  auto* fieldBox = new QWidget(this);
  form_ = new QFormLayout(fieldBox);
  form_->setContentsMargins(0, 0, 0, 0);
  form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form_->setHorizontalSpacing(10);
  form_->setVerticalSpacing(8);
  for (std::size_t i = 0; i < dialog.fields.size(); ++i) {
    auto* field = new QLineEdit(fieldBox);
    field->setObjectName(QStringLiteral("Field%1").arg(i));
    // A text string gets room for a part number and more; a value for an expression.
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kFieldChars * (dialog.fields[i].isText ? 2 : 1));
    field->installEventFilter(this);
    form_->addRow(Trimmed(dialog.fields[i].label), field);
    fields_.push_back(field);
  }
  // Wide enough for the caption in the title bar, and never a narrow strip.
  const int captionWidth = fontMetrics().horizontalAdvance(FromBytes(dialog.caption)) + kTitleBarExtras;
  fieldBox->setMinimumWidth(std::max(kMinimumWidth, captionWidth));
  layout->insertWidget(at++, fieldBox);

  if (!dialog.info.empty()) {
    auto* infoBox = new QGroupBox(Trimmed(dialog.infoTitle), this);
    infoBox->setObjectName("Info");
    auto* row = new QHBoxLayout(infoBox);
    for (const DialogField& item : dialog.info) {
      row->addWidget(new QLabel(Trimmed(item.label), infoBox));
      auto* value = new QLabel(infoBox);
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      value->setMinimumWidth(value->fontMetrics().averageCharWidth() * 10);
      row->addWidget(value);
      info_.push_back(value);
    }
    row->addStretch(1);
    layout->insertWidget(at++, infoBox);
  }
  if (!dialog.options.empty()) {
    optionBox_ = MakeOptionBox(this, dialog.optionTitle, dialog.options, options_, "Options");
    layout->insertWidget(at++, optionBox_);
  }
  if (!dialog.secondOptions.empty()) {
    secondOptionBox_ = MakeOptionBox(this, dialog.secondOptionTitle, dialog.secondOptions, secondOptions_, "SecondOptions");
    // idClicked reports clicks only, so FillState's setChecked on this group does not reach the
    // engine.
    connect(secondOptions_, &QButtonGroup::idClicked, this, [this](int id) { engine_.SetDialogSecondOption(id); });
    layout->insertWidget(at++, secondOptionBox_);
  }
  for (std::size_t i = 0; i < dialog.checks.size(); ++i) {
    auto* check = new QCheckBox(Trimmed(dialog.checks[i].caption), this);
    check->setObjectName(QStringLiteral("Check%1").arg(i));
    // toggled also fires on setChecked, which is why FillState blocks each box's signals while
    // setting it.
    connect(check, &QCheckBox::toggled, this, [this, i](bool on) { engine_.SetDialogCheck(i, on); });
    layout->insertWidget(at++, check);
    checks_.push_back(check);
  }
  // Recorded for Matches, which decides on the next Follow whether these widgets can be reused.
  builtCommand_ = dialog.command;
  builtCaption_ = FromBytes(dialog.caption);
}

void ValueDialogWindow::Fill(const ValueDialog& dialog) {
  setWindowTitle(FromBytes(dialog.caption));
  accept_->setText(FromBytes(dialog.accept));
  cancel_->setText(FromBytes(dialog.cancel));
  // Assumes the dialog has as many fields and info items as the widgets. Follow keeps this by
  // rebuilding whenever Matches finds the counts differ.
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(FromBytes(dialog.fields[i].text));
  for (std::size_t i = 0; i < info_.size(); ++i) info_[i]->setText(FromBytes(dialog.info[i].text));
  // An out-of-range or negative choice leaves the first group as it was. This group has no
  // connection, so no blocker is needed.
  if (QAbstractButton* option = Option(dialog.option)) option->setChecked(true);
  FillState(dialog);
}

void ValueDialogWindow::FillState(const ValueDialog& dialog) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const bool enabled = dialog.fields[i].enabled;
    fields_[i]->setEnabled(enabled);
    if (QWidget* label = form_->labelForField(fields_[i])) label->setEnabled(enabled);
  }
  if (optionBox_) optionBox_->setVisible(dialog.optionsVisible);
  if (QAbstractButton* option = SecondOption(dialog.secondOption)) {
    // Blocked so a choice the engine already holds is not sent back to it as if the user had
    // clicked.
    const QSignalBlocker quiet(secondOptions_);
    option->setChecked(true);
  }
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const QSignalBlocker quiet(checks_[i]);
    checks_[i]->setChecked(dialog.checks[i].checked);
    // A check box the command has no use for now is greyed out rather than hidden, so that
    // the dialog keeps its shape.
    checks_[i]->setEnabled(dialog.checks[i].visible);
  }
  if (list_) {
    const QSignalBlocker quiet(list_);
    // Blocked so setting the engine's own choice does not call SetDialogListChoice again. A choice
    // of −1 clears the current row.
    list_->setCurrentRow(dialog.listChoice);
  }
  ShowSample(dialog);
}

void ValueDialogWindow::ShowSample(const ValueDialog& dialog) {
  // Only a font-style dialog with a choice inside the list shows a sample; otherwise the sample
  // keeps its last font.
  if (!sample_ || dialog.listChoice < 0 || dialog.listChoice >= static_cast<int>(dialog.list.size())) return;
  const QString family = FromBytes(dialog.list[static_cast<std::size_t>(dialog.listChoice)]);
  QFont font(family);
  font.setPointSize(kSamplePoints);
  sample_->setFont(font);
  sampleName_->setText(family);
}

void ValueDialogWindow::Follow() {
  const std::optional<ValueDialog>& dialog = engine_.state().dialog;
  // With no dialog, or one taking typed input, the window hides and forgets any pending refill.
  if (!dialog || dialog->typedInput) {
    refillTexts_ = false;
    if (isVisible()) hide();
    return;
  }
  const bool shown = isVisible();
  const bool rebuilt = !Matches(*dialog);
  if (rebuilt) Build(*dialog);
  // Same shape, already on screen, and not just accepted: only enabled states and choices are
  // refreshed, so half-typed values survive.
  if (shown && !rebuilt && !refillTexts_) {
    // A check box, list or option changed while the user works in the fields: their texts stay.
    FillState(*dialog);
    return;
  }
  // A new window, a rebuilt one, or one right after Accept gets every text and the button captions
  // from the dialog.
  Fill(*dialog);
  refillTexts_ = false;
  if (shown) {
    // Accepted and still open (Repeat Last), or another dialog: ready for the next values.
    FocusFirstField();
    return;
  }
  // open() shows the dialog window-modal and returns at once, so Follow does not wait for the
  // user.
  open();
  // The workspace option decides whether the first field or the Accept button has focus when the
  // dialog appears.
  if (engine_.ws().options.FocusOnValue) {
    FocusFirstField();
  } else {
    accept_->setFocus(Qt::OtherFocusReason);
  }
}

void ValueDialogWindow::FocusFirstField() {
  if (fields_.empty()) return;
  fields_.front()->setFocus(Qt::OtherFocusReason);
  fields_.front()->selectAll();
}

void ValueDialogWindow::OnAccept() {
  std::vector<std::string> texts;
  for (const QLineEdit* field : fields_) texts.push_back(ToBytes(field->text()));
  // checkedId is −1 when no option is checked, and the dialog may have no option group; both send
  // option 0.
  const int option = options_ ? std::max(0, options_->checkedId()) : 0;
  // Raised for the length of AcceptDialog, so a Follow run meanwhile takes the full Fill path and
  // refills the fields.
  refillTexts_ = true;
  engine_.AcceptDialog(texts, option);
  refillTexts_ = false;
}

void ValueDialogWindow::reject() {
  // Escape and Cancel both come here. While the engine holds a dialog it is closed through the
  // engine; a plain reject runs only when there is none.
  if (engine_.state().dialog) {
    engine_.CloseDialog();  // the dialog's change hides this window
  } else {
    QDialog::reject();
  }
}

bool ValueDialogWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  // Only key presses in the value fields are handled; every other event goes to the default
  // handling.
  if (field == nullptr || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    // Enter moves focus to Accept and is consumed, so the default button does not accept from
    // inside a field.
    accept_->setFocus(Qt::TabFocusReason);
    return true;
  }
  // "?" opens the calculator for this field when a handler is set. It is consumed either way, so
  // the character never lands in the field.
  if (key->text() == "?") {
    if (calculatorFor) calculatorFor(field);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace nvx::ui
