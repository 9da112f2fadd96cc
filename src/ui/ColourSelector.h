// The Colour Selector: sixteen console-colour swatches, the working choice shown pressed.
#pragma once

#include <QDialog>

#include <array>
#include <optional>

class QAbstractButton;
class QButtonGroup;

namespace nvx {
class MessageTable;
}

namespace nvx::ui {

class ColourSelector : public QDialog {
  Q_OBJECT

 public:
  explicit ColourSelector(const MessageTable& texts, QWidget* parent = nullptr);

  // Sets the working choice the selector opens with.
  void Prepare(int colour);
  // Modal: the choice when left by Accept or a double click, nothing when cancelled.
  std::optional<int> Choose(int colour);

  int Choice() const { return choice_; }
  QAbstractButton* Swatch(int colour) const { return swatches_[static_cast<std::size_t>(colour & 15)]; }
  QAbstractButton* AcceptButton() const { return accept_; }
  QAbstractButton* CancelButton() const { return cancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QAbstractButton*, 16> swatches_{};
  QButtonGroup* group_ = nullptr;
  QAbstractButton* accept_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
  int choice_ = 0;
};

}  // namespace nvx::ui
