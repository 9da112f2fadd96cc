// The bar under the drawing: prompts and status texts, Yes/No, progress, read-outs, layer box.
#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace nvx::ui {

class MessageBar : public QFrame {
  Q_OBJECT

 public:
  explicit MessageBar(QWidget* parent = nullptr);

  // Shows `text` followed by one blank, as every prompt is shown.
  void SetPrompt(const QString& text);
  QString Prompt() const;
  void SetYesNoCaptions(const QString& yes, const QString& no);
  void SetCoordinates(const QString& text);
  void SetLayer(const QString& name, const QColor& colour);

  void ShowProgress(int maximum);
  void SetProgress(int value);
  void HideProgress();

 signals:
  void LayerBoxClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* prompt_;
  QPushButton* yes_;
  QPushButton* no_;
  QProgressBar* progress_;
  QLabel* coordinates_;
  QFrame* layerBox_;
  QLabel* layerName_;
  QFrame* colourBar_;
};

}  // namespace nvx::ui
