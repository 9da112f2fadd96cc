/*
 * Builds the bar under the drawing from nested layouts and gives other code a setter for each
 * part: the prompt, a typed-input row beneath it, Yes/No buttons, a progress bar, the coordinate
 * read-out and a clickable layer box. User actions come back as signals: Enter or a left click
 * answers the input, Esc or a right click escapes it, the buttons send 6 or 7, and a left release
 * on the layer box sends LayerBoxClicked. An event filter on the input line and the layer box
 * catches Esc and those releases before the children act on them, while mousePressEvent handles
 * presses on the rest of the bar.
 */
#include "ui/MessageBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace nvx::ui {

namespace {

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kInputLineChars = 40;  // room for a coordinate entry such as "X-1250.5,Y340,Z-12"
constexpr int kSelectedChars = 50;   // the part of the line selected for typing over

}  // namespace

MessageBar::MessageBar(QWidget* parent) : QFrame(parent) {
  setObjectName("MessageBar");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  layout->setSpacing(8);

  // The prompt, with the typed-input row under it in Dos-style input.
  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  prompt_ = new QLabel(this);
  prompt_->setObjectName("Prompt");
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setMinimumWidth(200);
  prompt_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  left->addWidget(prompt_);
  inputRow_ = new QWidget(this);
  inputRow_->setObjectName("InputRow");
  auto* inputLayout = new QHBoxLayout(inputRow_);
  inputLayout->setContentsMargins(0, 0, 0, 0);
  inputLayout->setSpacing(6);
  inputLabel_ = new QLabel(inputRow_);
  inputLabel_->setObjectName("InputLabel");
  inputLabel_->setTextFormat(Qt::PlainText);
  inputLine_ = new QLineEdit(inputRow_);
  inputLine_->setObjectName("InputLine");
  // The width comes from the font's average character, not the window: at an average of 7 pixels
  // the line is 7 * 40 = 280 pixels wide.
  inputLine_->setFixedWidth(inputLine_->fontMetrics().averageCharWidth() * kInputLineChars);
  // Lets eventFilter see Esc before the line or the window's shortcuts do.
  inputLine_->installEventFilter(this);
  inputLayout->addWidget(inputLabel_);
  inputLayout->addWidget(inputLine_);
  inputLayout->addStretch(1);
  // The row keeps its height while nothing is asked, so the bar does not jump.
  inputRow_->setFixedHeight(inputLine_->sizeHint().height());
  // All three start hidden; SetTypedInput shows the row and ShowInput shows the label and line, so
  // the row can stand empty but at full height.
  inputLabel_->hide();
  inputLine_->hide();
  inputRow_->hide();
  left->addWidget(inputRow_);
  layout->addLayout(left, 1);
  connect(inputLine_, &QLineEdit::returnPressed, this, [this] { emit InputEntered(inputLine_->text()); });

  yes_ = new QPushButton(this);
  no_ = new QPushButton(this);
  yes_->setObjectName("cmdYes");
  no_->setObjectName("cmdNo");
  yes_->hide();  // shown while the message bar asks a question
  no_->hide();
  // A click only emits the value; neither button hides itself or the other.
  connect(yes_, &QPushButton::clicked, this, [this] { emit Answered(kYes); });
  connect(no_, &QPushButton::clicked, this, [this] { emit Answered(kNo); });
  layout->addWidget(yes_);
  layout->addWidget(no_);

  progress_ = new QProgressBar(this);
  progress_->setObjectName("Progress");
  progress_->setMaximumWidth(220);
  progress_->setTextVisible(false);
  progress_->hide();
  layout->addWidget(progress_);
  // The bar is as tall without the progress bar as with it: a change of its height resizes the
  // drawing above, and every resize fits the view to the drawing again (and replots a backplot
  // on show, which clears this bar's text).
  const QMargins margins = layout->contentsMargins();
  // For example, a progress bar hint of 20 pixels, margins of 3 and 3 and a frame width of 1 give
  // a minimum height of 20 + 3 + 3 + 2 = 28.
  setMinimumHeight(progress_->sizeHint().height() + margins.top() + margins.bottom() + 2 * frameWidth());

  coordinates_ = new QLabel(this);
  coordinates_->setObjectName("Coordinates");
  coordinates_->setMinimumWidth(220);
  coordinates_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(coordinates_);

  layerBox_ = new QFrame(this);
  layerBox_->setObjectName("LayerBox");
  layerBox_->setFrameShape(QFrame::StyledPanel);
  layerBox_->setCursor(Qt::PointingHandCursor);
  auto* layerLayout = new QHBoxLayout(layerBox_);
  layerLayout->setContentsMargins(6, 1, 6, 1);
  layerLayout->setSpacing(6);
  colourBar_ = new QFrame(layerBox_);
  colourBar_->setObjectName("ColourBar");
  colourBar_->setFixedSize(28, 14);
  colourBar_->setAutoFillBackground(true);
  layerName_ = new QLabel(layerBox_);
  layerName_->setTextFormat(Qt::PlainText);
  layerLayout->addWidget(colourBar_);
  layerLayout->addWidget(layerName_);
  layerBox_->installEventFilter(this);
  layout->addWidget(layerBox_, 0, Qt::AlignVCenter);
}

// Prompt() gives the text back with this blank, so passing it back in here adds a second one.
void MessageBar::SetPrompt(const QString& text) { prompt_->setText(text + ' '); }

QString MessageBar::Prompt() const { return prompt_->text(); }

void MessageBar::SetYesNoCaptions(const QString& yes, const QString& no) {
  yes_->setText(yes);
  no_->setText(no);
}

void MessageBar::SetCoordinates(const QString& text) { coordinates_->setText(text); }

QString MessageBar::Coordinates() const { return coordinates_->text(); }

void MessageBar::SetLayer(const QString& name, const QColor& colour) {
  layerName_->setText(name + "  ");
  QPalette palette = colourBar_->palette();
  // The colour goes into the Window role, which the bar paints because auto-fill background was
  // set in the constructor.
  palette.setColor(QPalette::Window, colour);
  colourBar_->setPalette(palette);
}

void MessageBar::ShowProgress(int maximum) {
  // A maximum of 0 or less becomes 1, since a 0..0 range would make the progress bar show a busy
  // indicator instead of a fill.
  progress_->setRange(0, std::max(maximum, 1));
  progress_->setValue(0);
  progress_->show();
}

// Out-of-range values are pinned to the range: with a maximum of 10, 15 shows as 10 and -3 as 0.
void MessageBar::SetProgress(int value) { progress_->setValue(std::clamp(value, 0, progress_->maximum())); }

void MessageBar::HideProgress() { progress_->hide(); }

void MessageBar::SetTypedInput(bool on) { inputRow_->setVisible(on); }

void MessageBar::ShowInput(const QString& label, const QString& line) {
  // An empty label hides the label and line and clears the label's text, which makes InputShown
  // false; the row is left as it is, keeping its height while typed input is on.
  if (label.isEmpty()) {
    inputLabel_->hide();
    inputLine_->hide();
    inputLabel_->clear();
    return;
  }
  // For example "Distance" becomes "Distance >", while "Point>" stays as it is.
  inputLabel_->setText(label.endsWith('>') ? label : label + " >");
  inputLine_->setText(line);
  // The row is shown as well, so the input appears even when typed input is off.
  inputRow_->show();
  inputLabel_->show();
  inputLine_->show();
  inputLine_->setFocus(Qt::OtherFocusReason);
  // The first 50 characters are selected so typing replaces them: a 12-character line is selected
  // whole, an 80-character one only up to its 50th character.
  inputLine_->setSelection(0, std::min<int>(static_cast<int>(line.size()), kSelectedChars));
}

// Both are needed: the label text is cleared only by an empty ShowInput, and isVisible is false
// while the row or the bar itself is hidden.
bool MessageBar::InputShown() const { return !inputLabel_->text().isEmpty() && inputLine_->isVisible(); }

QString MessageBar::InputText() const { return inputLine_->text(); }

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == layerBox_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    emit LayerBoxClicked();
    return true;
  }
  if (watched == inputLine_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Esc belongs to the line while it has the focus, not to the window's own Esc.
    event->accept();
    // Accepting the ShortcutOverride makes Qt deliver Esc to the line as a key press instead of
    // firing a shortcut; the signal goes out only on the KeyPress, so one Esc emits it once.
    if (event->type() == QEvent::KeyPress) emit InputEscaped();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void MessageBar::mousePressEvent(QMouseEvent* event) {
  QWidget* under = childAt(event->position().toPoint());
  // Presses on the layer box or its children go to the base class, so the box still gets the
  // release that eventFilter turns into LayerBoxClicked.
  if (under != nullptr && (under == layerBox_ || layerBox_->isAncestorOf(under))) {
    QFrame::mousePressEvent(event);
    return;
  }
  // Every other press is taken here and not passed to the parent; with no input shown it does
  // nothing more.
  event->accept();
  if (!InputShown()) return;
  inputLine_->setFocus(Qt::MouseFocusReason);
  // A left click answers with the line's text and a right click escapes; other buttons only give
  // the line the focus.
  if (event->button() == Qt::LeftButton) emit InputEntered(inputLine_->text());
  if (event->button() == Qt::RightButton) emit InputEscaped();
}

}  // namespace nvx::ui
