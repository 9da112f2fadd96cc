// The bar under the drawing: prompts and status texts, typed input, Yes/No, progress,
// read-outs, layer box.
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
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
  QString Coordinates() const;
  void SetLayer(const QString& name, const QColor& colour);

  void ShowProgress(int maximum);
  void SetProgress(int value);
  void HideProgress();

  // Dos-style input: the bar grows by a row that holds the input label and line.
  void SetTypedInput(bool on);
  // A non-empty label is shown (with " >" added unless it ends in ">") with the line beside it,
  // which takes the focus with its text selected; an empty label hides both.
  void ShowInput(const QString& label, const QString& line);
  bool InputShown() const;
  QString InputText() const;
  QLabel& inputLabel() { return *inputLabel_; }
  QLineEdit& inputLine() { return *inputLine_; }

 signals:
  void LayerBoxClicked();
  // Enter in the input line (or a left click in the bar while input is shown), with its text.
  void InputEntered(const QString& text);
  // Esc in the input line, or a right click in the bar while input is shown.
  void InputEscaped();
  // The Yes (6) or No (7) button.
  void Answered(int answer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* prompt_;
  QPushButton* yes_;
  QPushButton* no_;
  QProgressBar* progress_;
  QLabel* coordinates_;
  QFrame* layerBox_;
  QLabel* layerName_;
  QFrame* colourBar_;
  QWidget* inputRow_;
  QLabel* inputLabel_;
  QLineEdit* inputLine_;
};

}  // namespace nvx::ui
