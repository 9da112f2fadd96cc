/*
 * Lays out a calculator dialog around a Calculator object. Keypad buttons, typed keys and clicks
 * in the memory table all go to calculator_, and each is followed by Refresh, which copies the
 * readout and every ws_.valueMemory value into the widgets. Present moves the dialog under the
 * asking field's window (window-modal) or under home_ (not modal). OnAccept writes the formatted
 * value into that field if it still exists. The memory table has one row per ws_.valueMemory
 * entry, fixed when it is built.
 */
#include "ui/CalculatorWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Workspace.h"
#include "interaction/EvaluateValue.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

// A key's place in the keypad grid. columnSpan lets "0" cover two columns.
struct KeySpot {
  const char* caption;
  int row, column, columnSpan;
};

// A hand calculator's keypad: clearing and percent on top, operators down the right.
const KeySpot kKeypad[] = {
    {"C", 0, 0, 1}, {"CE", 0, 1, 1}, {"%", 0, 2, 1}, {"/", 0, 3, 1},
    {"7", 1, 0, 1}, {"8", 1, 1, 1},  {"9", 1, 2, 1}, {"X", 1, 3, 1},
    {"4", 2, 0, 1}, {"5", 2, 1, 1},  {"6", 2, 2, 1}, {"-", 2, 3, 1},
    {"1", 3, 0, 1}, {"2", 3, 1, 1},  {"3", 3, 2, 1}, {"+", 3, 3, 1},
    {"0", 4, 0, 2}, {".", 4, 2, 1},  {"=", 4, 3, 1},
};

// Typed keys beside the keypad's own captions.
const std::map<int, const char*> kTypedKeys = {
    {Qt::Key_Asterisk, "X"}, {Qt::Key_X, "X"},          {Qt::Key_Comma, "."}, {Qt::Key_Return, "="},
    {Qt::Key_Enter, "="},    {Qt::Key_Backspace, "CE"}, {Qt::Key_Delete, "C"}, {Qt::Key_C, "C"},
};

constexpr int kKeySize = 40;  // pixels; the keypad stays square-ish and easy to hit

// Object names follow the caption ("Key7", "KeyStore"). The Accept key is renamed afterwards.
QPushButton* MakeKey(const QString& caption, QWidget* parent) {
  auto* key = new QPushButton(caption, parent);
  key->setObjectName("Key" + caption);
  key->setMinimumSize(kKeySize, kKeySize);
  key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Typing goes to the window, and Enter means "=" rather than a focused button.
  key->setFocusPolicy(Qt::NoFocus);
  key->setAutoDefault(false);
  return key;
}

}  // namespace

// home_ is the parent given here. The memory panel must exist before the final Refresh, which
// fills its value cells.
CalculatorWindow::CalculatorWindow(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), calculator_(ws), home_(parent) {
  setObjectName("Calculator");
  setWindowTitle(FromBytes(ws_.Text(903)).remove('&'));  // "&Calculator"
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(10);

  auto* left = new QVBoxLayout;
  left->setSpacing(8);
  readout_ = new QLineEdit(this);
  readout_->setObjectName("Readout");
  readout_->setReadOnly(true);
  readout_->setFocusPolicy(Qt::NoFocus);
  readout_->setAlignment(Qt::AlignRight);
  QFont big = readout_->font();
  // The readout font is 1.6 times the default, so 9 points becomes 14.4.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  readout_->setFont(big);
  left->addWidget(readout_);
  left->addWidget(MakeKeypad());
  auto* actions = new QHBoxLayout;
  store_ = MakeKey(QStringLiteral("Store"), this);
  // Store is a toggle: while checked, the next memory click stores the value instead of recalling
  // it.
  store_->setCheckable(true);
  store_->setToolTip(QStringLiteral("Then click a memory variable to store the readout in it"));
  store_->setMinimumHeight(30);
  keys_["Store"] = store_;
  QPushButton* accept = MakeKey(FromBytes(ws_.Text(215)), this);  // "Accept"
  accept->setObjectName("Accept");
  accept->setMinimumHeight(30);
  keys_["Accept"] = accept;
  connect(accept, &QPushButton::clicked, this, &CalculatorWindow::OnAccept);
  actions->addWidget(store_);
  actions->addWidget(accept);
  left->addLayout(actions);
  layout->addLayout(left);
  layout->addWidget(MakeMemoryPanel());
  Refresh();
}

QWidget* CalculatorWindow::MakeKeypad() {
  auto* pad = new QWidget(this);
  auto* grid = new QGridLayout(pad);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  for (const KeySpot& spot : kKeypad) {
    const QString caption = spot.caption;
    QPushButton* key = MakeKey(caption, pad);
    // The caption is captured by value, so each key presses its own caption.
    connect(key, &QPushButton::clicked, this, [this, caption] { Press(caption); });
    grid->addWidget(key, spot.row, spot.column, 1, spot.columnSpan);
    keys_[caption] = key;
  }
  return pad;
}

QWidget* CalculatorWindow::MakeMemoryPanel() {
  // The name column shows V0, V1 and so on, one row per memory value. Cells can't be edited or
  // selected, and a click only reports its row.
  memory_ = new QTableWidget(static_cast<int>(ws_.valueMemory.size()), 2, this);
  memory_->setObjectName("Memory");
  memory_->setHorizontalHeaderLabels({QStringLiteral("Memory"), QStringLiteral("Value")});
  memory_->verticalHeader()->hide();
  memory_->horizontalHeader()->setStretchLastSection(true);
  memory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  memory_->setSelectionMode(QAbstractItemView::NoSelection);
  memory_->setFocusPolicy(Qt::NoFocus);
  memory_->setToolTip(QStringLiteral("Click a variable to put its value in the readout"));
  memory_->setWordWrap(false);
  memory_->verticalHeader()->setDefaultSectionSize(memory_->fontMetrics().height() + 6);
  for (int row = 0; row < memory_->rowCount(); ++row)
    memory_->setItem(row, 0, new QTableWidgetItem(QStringLiteral("V%1").arg(row)));
  memory_->resizeColumnToContents(0);
  // Room for a value of every digit the fields show ("-3.14159265358979") beside its name.
  const int valueWidth = memory_->fontMetrics().horizontalAdvance(QStringLiteral("-3.14159265358979")) + 16;
  // The width adds the name column, the widest value, the scroll bar and 4 pixels, so values are
  // never cut off.
  memory_->setFixedWidth(memory_->columnWidth(0) + valueWidth + memory_->verticalScrollBar()->sizeHint().width() + 4);
  connect(memory_, &QTableWidget::cellClicked, this, [this](int row, int) { OnMemoryClicked(row); });
  return memory_;
}

// The dialog is hidden before its parent or modality changes. Passing windowFlags() to setParent
// keeps it a separate window instead of a child widget. Store is unchecked on every showing.
void CalculatorWindow::Present(QLineEdit* target) {
  target_ = target;
  QWidget* owner = target ? target->window() : home_;
  if (isVisible()) hide();
  if (parentWidget() != owner) setParent(owner, windowFlags());
  // Over a dialog the calculator is that dialog's helper; otherwise it floats beside the drawing.
  setWindowModality(target ? Qt::WindowModal : Qt::NonModal);
  store_->setChecked(false);
  Refresh();
  show();
  raise();
  activateWindow();
  setFocus(Qt::OtherFocusReason);
}

QString CalculatorWindow::Readout() const { return readout_->text(); }

// Returns null for a caption that has no key.
QAbstractButton* CalculatorWindow::Key(const QString& caption) const {
  auto it = keys_.find(caption);
  return it == keys_.end() ? nullptr : it->second;
}

void CalculatorWindow::Press(const QString& caption) {
  calculator_.Press(ToBytes(caption));
  Refresh();
}

// The row number is used directly as the memory index. Store unchecks itself after one store.
void CalculatorWindow::OnMemoryClicked(int row) {
  const auto index = static_cast<std::size_t>(row);
  if (store_->isChecked()) {
    calculator_.Store(index);
    store_->setChecked(false);
  } else {
    calculator_.Recall(index);
  }
  Refresh();
}

// target_ is copied and cleared before hiding. The QPointer is null if the field was deleted while
// the calculator was open, and then only the hide happens. Otherwise the field's window gets focus
// back.
void CalculatorWindow::OnAccept() {
  const QPointer<QLineEdit> target = target_;
  target_ = nullptr;
  hide();
  if (!target) return;
  target->setText(FromBytes(FormatValue(calculator_.Value())));
  target->window()->activateWindow();
  target->setFocus(Qt::OtherFocusReason);
}

// Each value cell is replaced on every call, so stores made by calculator_ show at once.
void CalculatorWindow::Refresh() {
  readout_->setText(FromBytes(calculator_.Readout()));
  for (int row = 0; row < memory_->rowCount(); ++row) {
    auto* value = new QTableWidgetItem(FromBytes(FormatValue(ws_.valueMemory[static_cast<std::size_t>(row)])));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    memory_->setItem(row, 1, value);
  }
}

// A single digit or one of . + - / % = goes straight through as a caption. Other keys use
// kTypedKeys: "*" isn't in that list, so Key_Asterisk maps it to "X", and Enter, with text "\r",
// maps to "=".
void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1 && (text[0].isDigit() || QStringLiteral(".+-/%=").contains(text[0]))) {
    Press(text);
    return;
  }
  const auto typed = kTypedKeys.find(event->key());
  if (typed != kTypedKeys.end()) {
    Press(typed->second);
    return;
  }
  QDialog::keyPressEvent(event);  // Esc closes
}

}  // namespace nvx::ui
