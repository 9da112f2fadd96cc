#include "ui/MessageBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

namespace nvx::ui {

MessageBar::MessageBar(QWidget* parent) : QFrame(parent) {
  setObjectName("MessageBar");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  layout->setSpacing(8);

  prompt_ = new QLabel(this);
  prompt_->setObjectName("Prompt");
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setMinimumWidth(200);
  prompt_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  layout->addWidget(prompt_, 1);

  yes_ = new QPushButton(this);
  no_ = new QPushButton(this);
  yes_->setObjectName("cmdYes");
  no_->setObjectName("cmdNo");
  yes_->hide();  // shown while the message bar asks a question
  no_->hide();
  layout->addWidget(yes_);
  layout->addWidget(no_);

  progress_ = new QProgressBar(this);
  progress_->setObjectName("Progress");
  progress_->setMaximumWidth(220);
  progress_->setTextVisible(false);
  progress_->hide();
  layout->addWidget(progress_);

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
  layout->addWidget(layerBox_);
}

void MessageBar::SetPrompt(const QString& text) { prompt_->setText(text + ' '); }

QString MessageBar::Prompt() const { return prompt_->text(); }

void MessageBar::SetYesNoCaptions(const QString& yes, const QString& no) {
  yes_->setText(yes);
  no_->setText(no);
}

void MessageBar::SetCoordinates(const QString& text) { coordinates_->setText(text); }

void MessageBar::SetLayer(const QString& name, const QColor& colour) {
  layerName_->setText(name + "  ");
  QPalette palette = colourBar_->palette();
  palette.setColor(QPalette::Window, colour);
  colourBar_->setPalette(palette);
}

void MessageBar::ShowProgress(int maximum) {
  progress_->setRange(0, std::max(maximum, 1));
  progress_->setValue(0);
  progress_->show();
}

void MessageBar::SetProgress(int value) { progress_->setValue(std::clamp(value, 0, progress_->maximum())); }

void MessageBar::HideProgress() { progress_->hide(); }

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == layerBox_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    emit LayerBoxClicked();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace nvx::ui
