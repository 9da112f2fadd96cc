// The plate database's second window: the entries of a new plate, or the criteria of a search.
#pragma once

#include <QDialog>

#include <array>

#include "plates/PlateSearch.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

class PlateAddWindow : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Add, Search };
  // The drop-down lists, in the order of their indexes.
  enum ListIndex { kLengthList = 0, kWidthList = 1, kThicknessList = 2, kMaterialList = 3 };

  PlateAddWindow(Workspace& ws, QWidget* parent = nullptr);

  // Add: every list on its middle entry. Search: the criteria of the last search, or every
  // list on its empty entry when `clearCriteria`.
  void Present(Mode mode, bool clearCriteria);

  Mode CurrentMode() const { return mode_; }
  PlateCriteria Criteria() const;
  QLineEdit* CastNumberEntry() const { return castNumber_; }
  QComboBox* List(int index) const { return lists_[static_cast<std::size_t>(index)]; }
  QRadioButton* StatusOption(StatusChoice choice) const { return status_[static_cast<std::size_t>(choice)]; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* FindButton() const { return find_; }
  QPushButton* ShowAllButton() const { return showAll_; }

 signals:
  void OkClicked();
  void FindClicked();
  void ShowAllClicked();

 private:
  void FillLists();

  Workspace& ws_;
  Mode mode_ = Mode::Add;
  QGroupBox* frame_;
  QLineEdit* castNumber_;
  std::array<QComboBox*, 4> lists_{};
  std::array<QRadioButton*, 3> status_{};
  QWidget* statusRow_;
  QPushButton* ok_;
  QPushButton* find_;
  QPushButton* showAll_;
};

}  // namespace nvx::ui
