// The plate database window: the register listed with its total weight and sorted by a header
// click, and the buttons that add, modify, delete, search, cut a corner, load and unload.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plates/PlateDatabase.h"
#include "plates/PlateSearch.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

class PlateAddWindow;
class PlateCornerWindow;

// The list's columns.
namespace plate_column {
inline constexpr int kNumber = 0;  // hidden
inline constexpr int kStatus = 1;
inline constexpr int kLength = 2;
inline constexpr int kWidth = 3;
inline constexpr int kThickness = 4;
inline constexpr int kMaterial = 5;
inline constexpr int kCastNumber = 6;
inline constexpr int kSG = 7;
inline constexpr int kCornerLength = 8;
inline constexpr int kCornerWidth = 9;
inline constexpr int kCorner = 10;
inline constexpr int kCount = 11;
}  // namespace plate_column

class PlateWindow : public QDialog {
  Q_OBJECT

 public:
  PlateWindow(Workspace& ws, QWidget* parent = nullptr);

  // Opens the window (modal) over the register "PLATE.MDB" of the program folder, listed in
  // full.
  void Start();

  // The rows as the list holds them; a row past the plates is empty.
  QTableWidget* List() const { return list_; }
  QString InfoText() const;
  // "Command1" .. "Command11", as the buttons are named.
  QPushButton* Button(const char* name) const;
  QLineEdit* ChangeEntry() const { return change_; }
  QRadioButton* StatusOption(bool remnant) const { return remnant ? remnantOption_ : plateOption_; }
  PlateAddWindow& AddWindow() const { return *add_; }
  PlateCornerWindow& CornerWindow() const { return *corner_; }
  int SelectedRow() const { return selectedRow_; }
  const std::filesystem::path& DatabasePath() const { return database_; }

  // What a click on a cell and on a header do.
  void SelectCell(int row, int column);
  void SortBy(int column);

 signals:
  // Load or UnLoad changed the plate drawn in the drawing.
  void DrawingChanged();
  // The window lost the focus to another window of the program.
  void Deactivated();

 protected:
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildList();
  void BuildButtons();
  void LoadFullList();
  void ShowPlates(const std::vector<PlateRecord>& plates, bool roundLength);
  void ShowRow(int row, const PlateRecord& plate, bool roundLength);
  void ClearRow(int row);
  void SetSelectionButtons(bool plateSelected);
  bool Tell(const std::optional<PlateFailure>& failure);
  const PlateRecord* SelectedPlate() const;

  void StartModify();
  void FinishModify();
  void EndModify();
  void DeleteSelected();
  void AddNew();
  void AddPlateFromWindow();
  void Search();
  void FindPlates();
  void ShowAll();
  void CornerSelected();
  void CornerFromWindow();
  void LoadSelected();
  void UnloadPlate();
  void Exit();
  void RestorePosition();
  void SavePosition();

  Workspace& ws_;
  std::filesystem::path database_;
  QTableWidget* list_;
  QLabel* info_;
  QWidget* editStrip_;
  QLineEdit* change_;
  QRadioButton* plateOption_;
  QRadioButton* remnantOption_;
  PlateAddWindow* add_;
  PlateCornerWindow* corner_;

  // The plates the rows show, row 0 first.
  std::vector<PlateRecord> shown_;
  bool lengthRounded_ = true;
  // The row last clicked (-1 none), and the cell being modified.
  int selectedRow_ = -1;
  int selectedColumn_ = -1;
  int editColumn_ = -1;
  // The column last sorted on and whether it was last listed descending.
  int sortColumn_ = -1;
  bool sortDescending_ = false;
  // The next search starts from empty criteria (at first and after an added plate).
  bool clearCriteria_ = true;
  bool positioned_ = false;
};

// File > Plate Management: makes the window on first use (a child of `mainWindow`) and starts
// it; `drawingChanged` runs after Load and UnLoad.
void OpenPlateWindow(Workspace& ws, QWidget* mainWindow, const std::function<void()>& drawingChanged);

}  // namespace nvx::ui
