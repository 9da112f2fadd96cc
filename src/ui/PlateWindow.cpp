// The plate database window: the register listed with its total weight and sorted by a header
// click, and the buttons that add, modify, delete, search, cut a corner, load and unload.
#include "ui/PlateWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "core/MessageTable.h"
#include "core/Paths.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "plates/PlateDrawing.h"
#include "plates/PlateRules.h"
#include "ui/DrawingArea.h"
#include "ui/Latin1.h"
#include "ui/PlateAddWindow.h"
#include "ui/PlateCornerWindow.h"

namespace nvx::ui {

namespace {

namespace col = plate_column;

constexpr int kExitText = 2001;
constexpr int kModifyText = 2002;
constexpr int kAddNewText = 2003;
constexpr int kOkText = 2004;
constexpr int kCancelText = 2005;
constexpr int kDeleteText = 2006;
constexpr int kNoNumberText = 2048;    // "error! tool record without number"
constexpr int kCreateNewText = 2054;   // "Create New Database"
constexpr int kErrorTitleText = 2339;  // "Error! "
constexpr int kPlateText = 2390;
constexpr int kRemnantText = 2391;
constexpr int kSearchText = 2398;
constexpr int kLoadText = 2399;
constexpr int kUnloadText = 2400;
constexpr int kFoundWeightText = 2402;  // " Total Weight for Plate found = "
constexpr int kTotalWeightText = 2403;  // " Total Weight for all Plate = "
constexpr int kCaptionText = 2404;      // "Plate Database  "
constexpr int kPlateWeightText = 2405;  // " Weight of Plate "
constexpr int kDeleteQuestionText = 2407;
constexpr int kCornerText = 2429;

constexpr char kNotFound[] = "Plate Not found!";
constexpr char kCornerTooLarge[] = "Corner MUST be less than Plate!";

// The list starts with this many rows under its header, and always keeps one empty row after
// the last plate.
constexpr int kInitialRows = 14;

struct Column {
  int text;             // header text, 0 for a fixed header
  const char* fixed;
  int widthTwips;
  PlateField sortField;  // the index a header click walks by
};

const std::array<Column, col::kCount> kColumns = {{
    {kPlateText, nullptr, 1, PlateField::Stored},
    {2406, nullptr, 750, PlateField::Status},
    {2393, nullptr, 850, PlateField::Length},
    {2394, nullptr, 850, PlateField::Width},
    {2395, nullptr, 850, PlateField::Thickness},
    {2401, nullptr, 2580, PlateField::Material},
    {2392, nullptr, 4290, PlateField::CastNumber},
    {0, "SG", 600, PlateField::SG},
    {0, "C-Length", 750, PlateField::Stored},
    {0, "C-Width", 750, PlateField::Stored},
    {0, "Corner", 600, PlateField::Stored},
}};

// Window positions and column widths are kept in twips (1/1440 inch).
double TwipsPerPixel(const QWidget* widget) { return 1440.0 / std::max(1, widget->logicalDpiX()); }

QString Number(double value) { return FromBytes(FormatPlateValue(value)); }

double NumberIn(const QString& text) { return NumericPrefix(ToBytes(text)).value_or(0); }

}  // namespace

// The window is built once and reused: Start later resets its state and shows it again. The add
// and corner windows are children of this window, and their button signals lead back into the
// slots below.
PlateWindow::PlateWindow(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("frmPlateDatabase");
  setModal(true);
  // The numbered texts are loaded only if the exit button's text is still empty, so the loading
  // runs once and the buttons built below get their captions. Start repeats this check.
  if (ws_.Text(kExitText).empty()) LoadSecondTexts(ws_.messages, ws_.paths.textFile);
  auto* layout = new QVBoxLayout(this);
  BuildList();
  layout->addWidget(list_, 1);
  info_ = new QLabel(this);
  info_->setObjectName("Info");
  info_->setFrameShape(QFrame::Panel);
  info_->setFrameShadow(QFrame::Sunken);
  layout->addWidget(info_);

  editStrip_ = new QWidget(this);
  auto* strip = new QHBoxLayout(editStrip_);
  strip->setContentsMargins(0, 0, 0, 0);
  change_ = new QLineEdit(editStrip_);
  change_->setObjectName("txtChange");
  change_->setMaxLength(255);
  // The two status options take the place of the text entry only when the status column is edited;
  // the checked one is read on OK.
  plateOption_ = new QRadioButton(FromBytes(ws_.Text(kPlateText)), editStrip_);
  remnantOption_ = new QRadioButton(FromBytes(ws_.Text(kRemnantText)), editStrip_);
  auto* ok = new QPushButton(FromBytes(ws_.Text(kOkText)), editStrip_);
  ok->setObjectName("Command7");
  auto* cancel = new QPushButton(FromBytes(ws_.Text(kCancelText)), editStrip_);
  cancel->setObjectName("Command5");
  for (QWidget* widget : std::initializer_list<QWidget*>{change_, plateOption_, remnantOption_, ok, cancel})
    strip->addWidget(widget);
  connect(ok, &QPushButton::clicked, this, &PlateWindow::FinishModify);
  connect(cancel, &QPushButton::clicked, this, &PlateWindow::EndModify);
  layout->addWidget(editStrip_);
  // The strip stays hidden except between StartModify and EndModify.
  editStrip_->hide();
  // BuildButtons adds its row to the layout set on this window just above, so it must run after
  // the QVBoxLayout has been made.
  BuildButtons();

  add_ = new PlateAddWindow(ws_, this);
  connect(add_, &PlateAddWindow::OkClicked, this, &PlateWindow::AddPlateFromWindow);
  connect(add_, &PlateAddWindow::FindClicked, this, &PlateWindow::FindPlates);
  connect(add_, &PlateAddWindow::ShowAllClicked, this, &PlateWindow::ShowAll);
  corner_ = new PlateCornerWindow(ws_.messages, this);
  connect(corner_, &PlateCornerWindow::OkClicked, this, &PlateWindow::CornerFromWindow);
}

void PlateWindow::BuildList() {
  // The list starts with kInitialRows rows; ShowPlates later resizes it to the number of plates
  // plus one.
  list_ = new QTableWidget(kInitialRows, col::kCount, this);
  list_->setObjectName("Grid1");
  list_->verticalHeader()->hide();
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const double twips = TwipsPerPixel(this);
  const QFontMetrics metrics = list_->horizontalHeader()->fontMetrics();
  int width = 0;
  for (int c = 0; c < col::kCount; ++c) {
    const Column& column = kColumns[static_cast<std::size_t>(c)];
    QString text = column.fixed != nullptr ? QString(column.fixed) : FromBytes(ws_.Text(column.text));
    // Only the thickness header is trimmed before it is used.
    if (c == col::kThickness) text = text.trimmed();
    auto* header = new QTableWidgetItem(text);
    // The SG header is centred; every other header is left-aligned.
    header->setTextAlignment(c == col::kSG ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    list_->setHorizontalHeaderItem(c, header);
    // The widths are those of a 96 dpi screen's small font; a larger font widens a column to
    // its header (and the status column to its longer word), so that nothing shows cut short.
    QString widest = c == col::kStatus ? FromBytes(ws_.Text(kRemnantText)) : text;
    // Example at 96 dpi, where TwipsPerPixel gives 15: the 850-twip length column becomes 56
    // pixels unless its header text plus 14 pixels of padding is wider. The hidden number column
    // always takes its twip width.
    const int pixels = std::max(static_cast<int>(column.widthTwips / twips),
                                c == col::kNumber ? 0 : metrics.horizontalAdvance(widest.trimmed()) + 14);
    list_->setColumnWidth(c, pixels);
    // The hidden number column is left out of the width sum used for the minimum size.
    if (c != col::kNumber) width += pixels;
  }
  // The hidden column holds the record number, but SelectedPlate finds a plate through shown_, not
  // through this cell.
  list_->setColumnHidden(col::kNumber, true);
  list_->horizontalHeader()->setSectionsClickable(true);
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &PlateWindow::SortBy);
  connect(list_, &QTableWidget::cellClicked, this, &PlateWindow::SelectCell);
  // A double-click selects the cell first. Editing starts only when that click enabled Modify,
  // which means the row holds a plate.
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    SelectCell(row, column);
    if (Button("Command2")->isEnabled()) StartModify();
  });
  // Room for the first rows without scrolling.
  list_->setMinimumSize(width + list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth(),
                        list_->horizontalHeader()->sizeHint().height() +
                            kInitialRows * list_->verticalHeader()->defaultSectionSize() + 2 * list_->frameWidth());
}

void PlateWindow::BuildButtons() {
  struct ButtonRow {
    const char* name;
    int text;
    void (PlateWindow::*action)();
  };
  const ButtonRow rows[] = {
      {"Command3", kAddNewText, &PlateWindow::AddNew},       {"Command2", kModifyText, &PlateWindow::StartModify},
      {"Command6", kDeleteText, &PlateWindow::DeleteSelected}, {"Command11", kCornerText, &PlateWindow::CornerSelected},
      {"Command10", kSearchText, &PlateWindow::Search},     {"Command8", kLoadText, &PlateWindow::LoadSelected},
      {"Command9", kUnloadText, &PlateWindow::UnloadPlate}, {"Command1", kExitText, &PlateWindow::Exit},
  };
  auto* buttons = new QHBoxLayout;
  for (const ButtonRow& row : rows) {
    auto* button = new QPushButton(FromBytes(ws_.Text(row.text)), this);
    button->setObjectName(row.name);
    // Each button calls its member function through the pointer in its row, with no arguments.
    connect(button, &QPushButton::clicked, this, row.action);
    buttons->addWidget(button);
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

// The lookup uses the object names given in BuildButtons, and the callers here dereference the
// result without checking it, so those names must stay in step.
QPushButton* PlateWindow::Button(const char* name) const { return findChild<QPushButton*>(name); }

QString PlateWindow::InfoText() const { return info_->text(); }

void PlateWindow::Start() {
  if (ws_.Text(kExitText).empty()) LoadSecondTexts(ws_.messages, ws_.paths.textFile);
  // The register path is worked out again on each start from the program folder.
  database_ = PlateDatabasePath(ws_.paths.programFolder);
  setWindowTitle(FromBytes(ws_.Text(kCaptionText) + WithTrailingSeparator(ws_.paths.programFolder) +
                           kPlateDatabaseName));
  // EndModify hides any edit strip left open from an earlier session and resets the buttons before
  // the window shows again.
  EndModify();
  // This runs only the first time, see positioned_.
  RestorePosition();
  show();
  raise();
  // The list is loaded after show because refusing to create a missing register hides the window
  // again from inside LoadFullList.
  LoadFullList();
}

// Shows a failure of the register; false when there was none.
bool PlateWindow::Tell(const std::optional<PlateFailure>& failure) {
  if (!failure) return false;
  // A plate that was not found gets the search caption and a fixed English message. Every kind
  // other than NotFound and NoNumber shows the failure's own description.
  if (failure->kind == PlateFailure::Kind::NotFound) {
    ws_.platform.Tell(ws_.Text(kSearchText), kNotFound, Icon::Warning);
  } else if (failure->kind == PlateFailure::Kind::NoNumber) {
    ws_.platform.Tell(ws_.Text(kErrorTitleText), ws_.Text(kNoNumberText), Icon::Error);
  } else {
    ws_.platform.Tell(ws_.Text(kErrorTitleText), failure->description, Icon::Error);
  }
  return true;
}

void PlateWindow::LoadFullList() {
  PlateWalk walk = ReadPlates(database_);
  if (walk.failure && walk.failure->kind == PlateFailure::Kind::Missing) {
    // A register that is not there yet may be made empty; one that is there but unusable is
    // reported instead, so that a question never leads to its records being replaced.
    const Answer answer =
        ws_.platform.Ask(ws_.Text(kCreateNewText), walk.failure->description, Buttons::YesNo, Icon::Question);
    if (answer != Answer::Yes) {
      hide();
      return;
    }
    // Any failure while creating the register is reported. The missing failure is then dropped, so
    // the walk's plates are listed and no second message appears.
    Tell(CreatePlateDatabase(database_));
    walk.failure.reset();
  }
  Tell(walk.failure);
  ShowPlates(walk.plates, true);
  double total = 0;
  // The total is taken over every plate read and replaces whatever the info line held before.
  for (const PlateRecord& plate : walk.plates) total += PlateWeight(plate);
  info_->setText(FromBytes(ws_.Text(kTotalWeightText) + FormatWeight(total)));
}

void PlateWindow::ShowPlates(const std::vector<PlateRecord>& plates, bool roundLength) {
  // shown_ is what SelectedPlate indexes by row, so it must always match the rows drawn below.
  shown_ = plates;
  lengthRounded_ = roundLength;
  // For example, 3 plates give 14 rows and 20 plates give 21 rows, so at least one empty row
  // always follows the last plate.
  const int rows = std::max(kInitialRows, static_cast<int>(plates.size()) + 1);
  list_->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    if (row < static_cast<int>(plates.size())) {
      ShowRow(row, plates[static_cast<std::size_t>(row)], roundLength);
    } else {
      ClearRow(row);
    }
  }
  // Rows may now show other plates, so the selection and the buttons that act on it are reset.
  list_->clearSelection();
  selectedRow_ = -1;
  selectedColumn_ = -1;
  SetSelectionButtons(false);
}

void PlateWindow::ShowRow(int row, const PlateRecord& p, bool roundLength) {
  // The cells must stay in the order of the plate_column indices, because cells[c] goes into
  // column c.
  const QString cells[col::kCount] = {
      QString::number(p.number),
      FromBytes(StatusText(ws_.messages, p.status)),
      roundLength ? FromBytes(FormatRoundedLength(p.length)) : Number(p.length),
      Number(p.width),
      Number(p.thickness),
      FromBytes(p.material),
      FromBytes(p.castNumber),
      Number(p.sg),
      Number(p.cornerLength),
      Number(p.cornerWidth),
      QString::number(ShownCorner(p.corner)),
  };
  // setItem replaces whatever item the cell held with a new one.
  for (int c = 0; c < col::kCount; ++c) list_->setItem(row, c, new QTableWidgetItem(cells[c]));
}

void PlateWindow::ClearRow(int row) {
  for (int c = 0; c < col::kCount; ++c) list_->setItem(row, c, new QTableWidgetItem());
}

void PlateWindow::SetSelectionButtons(bool plateSelected) {
  // These four buttons act on the selected plate: Modify, Delete, Load and Corner.
  for (const char* name : {"Command2", "Command6", "Command8", "Command11"}) Button(name)->setEnabled(plateSelected);
}

const PlateRecord* PlateWindow::SelectedPlate() const {
  // Rows past the last plate, and -1, have no plate, so a click on an empty row selects nothing.
  if (selectedRow_ < 0 || selectedRow_ >= static_cast<int>(shown_.size())) return nullptr;
  return &shown_[static_cast<std::size_t>(selectedRow_)];
}

void PlateWindow::SelectCell(int row, int column) {
  // The buttons are turned off first so that a click on an empty row leaves them off.
  SetSelectionButtons(false);
  selectedRow_ = row;
  selectedColumn_ = column;
  const PlateRecord* plate = SelectedPlate();
  if (plate == nullptr) {
    list_->clearSelection();
    return;
  }
  // The info line changes from the total weight to the weight of this one plate, named by its cast
  // number.
  info_->setText(FromBytes(ws_.Text(kPlateWeightText) + plate->castNumber + " = " + FormatWeight(PlateWeight(*plate))));
  const QTableWidgetItem* cell = list_->item(row, column);
  // The entry is filled with the clicked cell's text, so Modify starts from the value shown.
  change_->setText(cell != nullptr ? cell->text().trimmed() : QString());
  list_->selectRow(row);
  SetSelectionButtons(true);
}

void PlateWindow::SortBy(int column) {
  // Header clicks are ignored while a cell is being edited.
  if (column < 0 || column >= col::kCount || !editStrip_->isHidden()) return;
  // A click on the same header flips the order, and a new header starts ascending. For example,
  // Length, Length, Width gives ascending, descending, ascending.
  sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
  sortColumn_ = column;
  // The register is read again in the sorted order, so a search result on screen is replaced by
  // the full list.
  const PlateWalk walk = ReadPlates(database_, {kColumns[static_cast<std::size_t>(column)].sortField, sortDescending_});
  Tell(walk.failure);
  // The total weight stays as the last listing gave it.
  ShowPlates(walk.plates, true);
}

void PlateWindow::StartModify() {
  // Column 0 is the hidden number, and -1 means no cell was clicked, so neither can be edited.
  if (SelectedPlate() == nullptr || selectedColumn_ <= col::kNumber) return;
  editColumn_ = selectedColumn_;
  editStrip_->show();
  // Exit, Modify, Delete and Add stay off until EndModify. EndModify turns Exit and Add back on
  // and sets the selection buttons again.
  for (const char* name : {"Command1", "Command2", "Command6", "Command3"}) Button(name)->setEnabled(false);
  list_->setEnabled(false);
  const bool status = editColumn_ == col::kStatus;
  change_->setVisible(!status);
  plateOption_->setVisible(status);
  remnantOption_->setVisible(status);
  if (status) {
    // The option that matches the plate's stored status starts checked.
    StatusOption(SelectedPlate()->IsRemnant())->setChecked(true);
  } else {
    change_->setFocus(Qt::OtherFocusReason);
    change_->selectAll();
  }
}

void PlateWindow::FinishModify() {
  const PlateRecord* selected = SelectedPlate();
  if (selected == nullptr) return;
  // The row and column are copied now, because SelectCell and EndModify change the members they
  // come from.
  const int row = selectedRow_, column = editColumn_;
  const std::string text = ToBytes(change_->text());
  const bool remnant = remnantOption_->isChecked();
  std::string problem;
  PlateRecord updated;
  const std::optional<PlateFailure> failure = EditPlate(database_, selected->number, [&](PlateRecord& p) {
    // Only the edited field changes: the other cells may show values rounded for the list.
    switch (column) {
      // The status is stored as 1 for a remnant and 0 for a plate.
      case col::kStatus: p.status = remnant ? 1 : 0; break;
      case col::kLength: p.length = NumberIn(change_->text()); break;
      case col::kWidth: p.width = NumberIn(change_->text()); break;
      case col::kThickness: p.thickness = NumberIn(change_->text()); break;
      case col::kMaterial: p.material = text; break;
      case col::kCastNumber: p.castNumber = text; break;
      case col::kSG: p.sg = NumberIn(change_->text()); break;
      case col::kCornerLength: p.cornerLength = NumberIn(change_->text()); break;
      case col::kCornerWidth: p.cornerWidth = NumberIn(change_->text()); break;
      // The value is clamped and then truncated. For example, 150 becomes 99, -5 becomes -1, and
      // 2.7 becomes 2.
      case col::kCorner: p.corner = static_cast<int>(std::clamp(NumberIn(change_->text()), -1.0, 99.0)); break;
      // A column with no field here makes the edit answer false without any message.
      default: return false;
    }
    problem = PlateProblem(p).value_or("");
    // The size check of the corner applies only when StoredCorner reports a corner for the edited
    // values.
    if (problem.empty() && StoredCorner(p.corner, p.cornerLength, p.cornerWidth) != plate_corner::kNone &&
        !CornerFits(p.length, p.width, p.cornerLength, p.cornerWidth))
      problem = kCornerTooLarge;
    updated = p;
    // The lambda answers false whenever a problem was found, and the problem is then shown below
    // instead of updating the row.
    return problem.empty();
  });
  // A refused edit keeps the strip open with the text as typed.
  if (Tell(failure)) return;
  if (!problem.empty()) {
    ws_.platform.Tell(ws_.Text(kErrorTitleText), problem, Icon::Warning);
    return;
  }
  // Only this row of shown_ and of the list is refreshed. The file is not read again, so the order
  // and the info line stay as they were.
  shown_[static_cast<std::size_t>(row)] = updated;
  ShowRow(row, updated, lengthRounded_);
  EndModify();
  // Selecting the cell again refreshes the info line with the new weight and refills the entry.
  SelectCell(row, column);
}

void PlateWindow::EndModify() {
  editStrip_->hide();
  editColumn_ = -1;
  for (const char* name : {"Command1", "Command3"}) Button(name)->setEnabled(true);
  list_->setEnabled(true);
  SetSelectionButtons(SelectedPlate() != nullptr);
}

void PlateWindow::DeleteSelected() {
  const PlateRecord* plate = SelectedPlate();
  if (plate == nullptr) return;
  const int number = plate->number;
  if (ws_.platform.Ask(ws_.Text(kDeleteText), ws_.Text(kDeleteQuestionText), Buttons::YesNo, Icon::Question) !=
      Answer::Yes)
    return;
  const std::optional<PlateFailure> failure = DeletePlate(database_, number);
  // A plate already gone from the register is passed over in silence. Every other failure is
  // shown, and the full list is reloaded either way.
  if (!failure || failure->kind != PlateFailure::Kind::NotFound) Tell(failure);
  LoadFullList();
}

void PlateWindow::AddNew() { add_->Present(PlateAddWindow::Mode::Add, false); }

void PlateWindow::AddPlateFromWindow() {
  PlateRecord plate;
  plate.thickness = NumberIn(add_->List(PlateAddWindow::kThicknessList)->currentText());
  plate.castNumber = ToBytes(add_->CastNumberEntry()->text().trimmed());
  // Without a thickness or a cast number, the add is refused with only a beep, and the add window
  // stays open.
  if (plate.thickness == 0 || plate.castNumber.empty()) {
    WarningBeep(ws_);
    return;
  }
  plate.length = NumberIn(add_->List(PlateAddWindow::kLengthList)->currentText());
  plate.width = NumberIn(add_->List(PlateAddWindow::kWidthList)->currentText());
  const QString material = add_->List(PlateAddWindow::kMaterialList)->currentText().trimmed();
  // SplitMaterial turns the material entry into the material name and its SG.
  const MaterialEntry entry = SplitMaterial(ToBytes(material));
  plate.material = entry.material;
  plate.sg = entry.sg;
  // A refused plate keeps the window open with the entries as typed.
  if (const std::optional<std::string> problem = PlateProblem(plate)) {
    ws_.platform.Tell(ws_.Text(kErrorTitleText), *problem, Icon::Warning);
    return;
  }
  if (Tell(AddPlate(database_, plate))) return;
  add_->hide();
  // The next search opens with empty criteria after a plate has been added.
  clearCriteria_ = true;
  LoadFullList();
}

void PlateWindow::Search() {
  // The criteria are cleared only on the first search and after an add, so later searches reopen
  // with the last criteria.
  add_->Present(PlateAddWindow::Mode::Search, clearCriteria_);
  clearCriteria_ = false;
}

void PlateWindow::FindPlates() {
  const PlateCriteria criteria = add_->Criteria();
  const PlateWalk walk = ReadPlates(database_);
  // A NoNumber failure is reported but the search still runs over the plates that were read. Any
  // other failure ends the search and closes the add window.
  if (walk.failure && walk.failure->kind != PlateFailure::Kind::NoNumber) {
    Tell(walk.failure);
    add_->hide();
    return;
  }
  Tell(walk.failure);
  std::vector<PlateRecord> found;
  double total = 0;
  for (const PlateRecord& plate : walk.plates) {
    if (!MatchesCriteria(plate, criteria)) continue;
    found.push_back(plate);
    total += PlateWeight(plate);
  }
  // Search results show the length unrounded, and later row edits keep that through
  // lengthRounded_.
  ShowPlates(found, false);
  // The info line gives the weight of the plates found, not of the whole register.
  info_->setText(FromBytes(ws_.Text(kFoundWeightText) + FormatWeight(total)));
  add_->hide();
}

void PlateWindow::ShowAll() {
  add_->hide();
  LoadFullList();
}

void PlateWindow::CornerSelected() {
  // The corner window opens only when a plate row is selected.
  if (const PlateRecord* plate = SelectedPlate()) corner_->Present(*plate);
}

void PlateWindow::CornerFromWindow() {
  const PlateRecord* selected = SelectedPlate();
  if (selected == nullptr) return;
  const int row = selectedRow_;
  const double cornerLength = NumberIn(corner_->LengthEntry()->text());
  const double cornerWidth = NumberIn(corner_->WidthEntry()->text());
  const int corner = corner_->Corner();
  bool tooLarge = false;
  std::string problem;
  PlateRecord updated;
  const std::optional<PlateFailure> failure = EditPlate(database_, selected->number, [&](PlateRecord& p) {
    // When CutCorner refuses, the lambda answers false and the size message is shown below.
    if (!CutCorner(p, corner, cornerLength, cornerWidth)) {
      tooLarge = true;
      return false;
    }
    problem = PlateProblem(p).value_or("");
    updated = p;
    return problem.empty();
  });
  if (Tell(failure)) return;
  if (tooLarge) {
    // This message uses a fixed English caption, unlike the numbered error title used elsewhere.
    ws_.platform.Tell("Error", kCornerTooLarge, Icon::Warning);
    WarningBeep(ws_);
    return;
  }
  if (!problem.empty()) {
    ws_.platform.Tell(ws_.Text(kErrorTitleText), problem, Icon::Warning);
    return;
  }
  shown_[static_cast<std::size_t>(row)] = updated;
  ShowRow(row, updated, lengthRounded_);
  // The corner window stays open when the edit is refused, so the entries can be corrected.
  corner_->hide();
}

void PlateWindow::LoadSelected() {
  const PlateRecord* p = SelectedPlate();
  if (p == nullptr) return;
  // The drawing takes the plate's sizes, the corner as the list shows it, and the cast number.
  LoadPlateDrawing(ws_, {p->length, p->width, p->cornerLength, p->cornerWidth, ShownCorner(p->corner), p->castNumber});
  hide();
  // The signal is sent after the window hides, and OpenPlateWindow connects it to drawingChanged.
  emit DrawingChanged();
}

void PlateWindow::UnloadPlate() {
  UnloadPlateDrawing(ws_);
  hide();
  emit DrawingChanged();
}

void PlateWindow::Exit() { hide(); }

void PlateWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Hides caused by the window system do not save the position. Hides from Exit, Load, Unload and
  // declining to create the register do save it.
  if (!event->spontaneous()) SavePosition();
}

void PlateWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The signal fires only while the window is still visible and has lost activation to another
  // window.
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) emit Deactivated();
}

void PlateWindow::RestorePosition() {
  // A stored position is applied only once per window. Later starts keep wherever the window was
  // left.
  if (positioned_) return;
  positioned_ = true;
  const std::optional<double> top = NumericPrefix(GetUserSetting(ws_, "PDDisplay", "Top"));
  const std::optional<double> left = NumericPrefix(GetUserSetting(ws_, "PDDisplay", "Left"));
  // This converts twips to pixels. At 96 dpi, a stored Top of 1500 gives y = 100. A missing
  // setting or one of 0 or less keeps the current coordinate.
  const double pixels = 1 / TwipsPerPixel(this);
  QPoint at = pos();
  if (top && *top > 0) at.setY(static_cast<int>(*top * pixels));
  if (left && *left > 0) at.setX(static_cast<int>(*left * pixels));
  move(at);
}

void PlateWindow::SavePosition() {
  const double twips = TwipsPerPixel(this);
  // The frame position is saved in twips. For example, y = 100 at 96 dpi is stored as "1500".
  ws_.userStore.Set("PDDisplay", "Top", std::to_string(static_cast<int>(frameGeometry().y() * twips)));
  ws_.userStore.Set("PDDisplay", "Left", std::to_string(static_cast<int>(frameGeometry().x() * twips)));
  ws_.userStore.Save();
}

void OpenPlateWindow(Workspace& ws, QWidget* mainWindow, const std::function<void()>& drawingChanged) {
  // Only a direct child is reused, so one window lasts for the life of the main window, and its
  // signal connections are made only once.
  auto* window = mainWindow->findChild<PlateWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr) {
    window = new PlateWindow(ws, mainWindow);
    QObject::connect(window, &PlateWindow::DrawingChanged, mainWindow, drawingChanged);
    // Leaving the register for the main window puts the keyboard on the drawing, not on
    // whichever button of the column had it last.
    QObject::connect(window, &PlateWindow::Deactivated, mainWindow, [mainWindow] {
      // The check is deferred to the event loop, so it sees which window has become active.
      QTimer::singleShot(0, mainWindow, [mainWindow] {  // once the other window is active
        // Focus moves only when the main window itself took over, not when another window did.
        if (!mainWindow->isActiveWindow()) return;
        if (auto* area = mainWindow->findChild<DrawingArea*>()) area->setFocus(Qt::ActiveWindowFocusReason);
      });
    });
  }
  // Start runs on every open, for a new window or a reused one.
  window->Start();
}

}  // namespace nvx::ui
