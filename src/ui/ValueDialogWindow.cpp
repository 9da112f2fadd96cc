#include "ui/ValueDialogWindow.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Workspace.h"
#include "interaction/CommandEngine.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

constexpr int kFieldChars = 18;     // room for an expression such as "(150-2*12.5)/4"
constexpr int kOptionsInARow = 2;   // more options than this are stacked
constexpr int kMinimumWidth = 240;  // pixels of the contents
constexpr int kTitleBarExtras = 90; // the title bar's icon and buttons beside the caption

QString Trimmed(const std::string& text) { return FromBytes(text).trimmed(); }

}  // namespace

ValueDialogWindow::ValueDialogWindow(CommandEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
  setObjectName("ValueDialog");
  setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(12);
  auto* buttons = new QDialogButtonBox(this);
  accept_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  accept_->setObjectName("Accept");
  cancel_->setObjectName("Cancel");
  accept_->setDefault(true);
  connect(accept_, &QPushButton::clicked, this, &ValueDialogWindow::OnAccept);
  connect(cancel_, &QPushButton::clicked, this, &ValueDialogWindow::reject);
  layout->addWidget(buttons);
}

QAbstractButton* ValueDialogWindow::Option(int index) const { return options_ ? options_->button(index) : nullptr; }

QStringList ValueDialogWindow::Texts() const {
  QStringList texts;
  for (const QLineEdit* field : fields_) texts << field->text();
  return texts;
}

bool ValueDialogWindow::Matches(const ValueDialog& dialog) const {
  const int optionCount = options_ ? static_cast<int>(options_->buttons().size()) : 0;
  return builtCommand_ == dialog.command && builtCaption_ == FromBytes(dialog.caption) &&
         fields_.size() == dialog.fields.size() && optionCount == static_cast<int>(dialog.options.size());
}

void ValueDialogWindow::Build(const ValueDialog& dialog) {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The old contents go; the button row at the bottom stays.
  while (layout->count() > 1) {
    QLayoutItem* item = layout->takeAt(0);
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  fields_.clear();
  options_ = nullptr;
  optionBox_ = nullptr;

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
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kFieldChars);
    field->installEventFilter(this);
    form_->addRow(Trimmed(dialog.fields[i].label), field);
    fields_.push_back(field);
  }
  // Wide enough for the caption in the title bar, and never a narrow strip.
  const int captionWidth = fontMetrics().horizontalAdvance(FromBytes(dialog.caption)) + kTitleBarExtras;
  fieldBox->setMinimumWidth(std::max(kMinimumWidth, captionWidth));
  layout->insertWidget(0, fieldBox);

  if (!dialog.options.empty()) {
    optionBox_ = new QGroupBox(Trimmed(dialog.optionTitle), this);
    optionBox_->setObjectName("Options");
    options_ = new QButtonGroup(optionBox_);
    const bool stacked = dialog.options.size() > static_cast<std::size_t>(kOptionsInARow);
    QBoxLayout* row = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(optionBox_))
                              : static_cast<QBoxLayout*>(new QHBoxLayout(optionBox_));
    for (std::size_t i = 0; i < dialog.options.size(); ++i) {
      auto* option = new QRadioButton(Trimmed(dialog.options[i]), optionBox_);
      options_->addButton(option, static_cast<int>(i));
      row->addWidget(option);
    }
    if (!stacked) row->addStretch(1);
    layout->insertWidget(1, optionBox_);
  }
  builtCommand_ = dialog.command;
  builtCaption_ = FromBytes(dialog.caption);
}

void ValueDialogWindow::Fill(const ValueDialog& dialog) {
  setWindowTitle(FromBytes(dialog.caption));
  accept_->setText(FromBytes(dialog.accept));
  cancel_->setText(FromBytes(dialog.cancel));
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(FromBytes(dialog.fields[i].text));
  if (QAbstractButton* option = Option(dialog.option)) option->setChecked(true);
}

void ValueDialogWindow::Follow() {
  const std::optional<ValueDialog>& dialog = engine_.state().dialog;
  if (!dialog || dialog->typedInput) {
    if (isVisible()) hide();
    return;
  }
  const bool shown = isVisible();
  if (!Matches(*dialog)) Build(*dialog);
  Fill(*dialog);
  if (shown) {
    // Accepted and still open (Repeat Last): ready for the next values.
    FocusFirstField();
    return;
  }
  open();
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
  const int option = options_ ? std::max(0, options_->checkedId()) : 0;
  engine_.AcceptDialog(texts, option);
}

void ValueDialogWindow::reject() {
  if (engine_.state().dialog) {
    engine_.CloseDialog();  // the dialog's change hides this window
  } else {
    QDialog::reject();
  }
}

bool ValueDialogWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field == nullptr || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    accept_->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (key->text() == "?") {
    if (calculatorFor) calculatorFor(field);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace nvx::ui
