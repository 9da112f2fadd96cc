// The plate database's second window: the entries of a new plate, or the criteria of a search.
#include "ui/PlateAddWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/SettingKeys.h"
#include "core/Workspace.h"
#include "plates/PlateRecord.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

constexpr int kOkText = 2004;
constexpr int kCancelText = 2005;
constexpr int kAddCaptionText = 2388;  // "Add New Plate"
constexpr int kDetailsText = 2389;
constexpr int kPlateText = 2390;
constexpr int kRemnantText = 2391;
constexpr int kCastNumberText = 2392;
constexpr int kLengthText = 2393;
constexpr int kWidthText = 2394;
constexpr int kThicknessText = 2395;
constexpr int kShowAllText = 2396;
constexpr int kFindText = 2397;
constexpr int kSearchText = 2398;
constexpr int kMaterialText = 2401;
constexpr int kBothText = 2408;

// The current text with outer blanks trimmed, as bytes; an editable list gives whatever was typed,
// not only one of its entries.
std::string EntryText(const QComboBox* list) { return ToBytes(list->currentText().trimmed()); }

}  // namespace

PlateAddWindow::PlateAddWindow(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("frmAdd");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  frame_ = new QGroupBox(this);
  layout->addWidget(frame_);
  auto* form = new QFormLayout(frame_);
  castNumber_ = new QLineEdit(frame_);
  castNumber_->setObjectName("txtTool");
  castNumber_->setMaxLength(kPlateTextSize);
  form->addRow(FromBytes(ws.Text(kCastNumberText)), castNumber_);
  // Captions by list index: labels[kMaterialList] is the material caption, and so on for the
  // others.
  const int labels[] = {kLengthText, kWidthText, kThicknessText, kMaterialText};
  for (int k = 0; k < 4; ++k) {
    auto* list = new QComboBox(frame_);
    list->setObjectName(QString("Combo1_%1").arg(k));
    list->setEditable(true);
    // Typed text stays in the edit field but is never added as an entry of the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    lists_[static_cast<std::size_t>(k)] = list;
  }
  // The material first, as the lists stand in the window.
  for (int k : {kMaterialList, kLengthList, kWidthList, kThicknessList})
    form->addRow(FromBytes(ws.Text(labels[k])), lists_[static_cast<std::size_t>(k)]);

  statusRow_ = new QWidget(frame_);
  auto* statusLayout = new QHBoxLayout(statusRow_);
  statusLayout->setContentsMargins(0, 0, 0, 0);
  // The options are stored in the order Plate, Remnant, Both, and StatusOption looks them up by
  // the StatusChoice value, so that enum must follow the same order.
  const int statusTexts[] = {kPlateText, kRemnantText, kBothText};
  for (int k = 0; k < 3; ++k) {
    auto* option = new QRadioButton(FromBytes(ws.Text(statusTexts[k])), statusRow_);
    statusLayout->addWidget(option);
    status_[static_cast<std::size_t>(k)] = option;
  }
  // Both is the starting choice, so Criteria sets no status until Plate or Remnant is picked.
  StatusOption(StatusChoice::Both)->setChecked(true);
  form->addRow(statusRow_);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  ok_ = new QPushButton(FromBytes(ws.Text(kOkText)), this);
  find_ = new QPushButton(FromBytes(ws.Text(kFindText)), this);
  showAll_ = new QPushButton(FromBytes(ws.Text(kShowAllText)), this);
  auto* cancel = new QPushButton(FromBytes(ws.Text(kCancelText)), this);
  // All four buttons share one row; Present shows OK in Add mode and Find and Show All in Search
  // mode, and Cancel is never hidden.
  for (QPushButton* button : {ok_, find_, showAll_, cancel}) buttons->addWidget(button);
  // OK, Find and Show All only send signals and leave the window open; only Cancel closes it here,
  // by rejecting.
  connect(ok_, &QPushButton::clicked, this, &PlateAddWindow::OkClicked);
  connect(find_, &QPushButton::clicked, this, &PlateAddWindow::FindClicked);
  connect(showAll_, &QPushButton::clicked, this, &PlateAddWindow::ShowAllClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FillLists();
}

// Once, when the window is made: an empty entry, then the settings' non-empty values.
void PlateAddWindow::FillLists() {
  // sources follows ListIndex order (length, width, thickness, material), so each list gets its
  // own setting.
  const PlateLists entries = ReadPlateLists(ws_.settings);
  const std::array<const std::array<std::string, PlateLists::kEntries>*, 4> sources = {
      &entries.length, &entries.width, &entries.thickness, &entries.material};
  for (std::size_t k = 0; k < lists_.size(); ++k) {
    // The leading empty entry is index 0, the one a cleared search selects.
    lists_[k]->addItem(QString());
    for (const std::string& value : *sources[k])
      if (!value.empty()) lists_[k]->addItem(FromBytes(value));
  }
}

void PlateAddWindow::Present(Mode mode, bool clearCriteria) {
  mode_ = mode;
  const bool search = mode == Mode::Search;
  setWindowTitle(FromBytes(ws_.Text(search ? kSearchText : kAddCaptionText)));
  frame_->setTitle(FromBytes(ws_.Text(search ? kFindText : kDetailsText)));
  ok_->setVisible(!search);
  find_->setVisible(search);
  showAll_->setVisible(search);
  statusRow_->setVisible(search);
  if (!search) {
    castNumber_->clear();
    // The middle entry: a list of the empty entry and four values has 5 entries and shows index 2;
    // a list holding only the empty entry shows that.
    for (QComboBox* list : lists_) list->setCurrentIndex(list->count() / 2);
  } else if (clearCriteria) {
    castNumber_->clear();
    for (QComboBox* list : lists_) {
      list->setCurrentIndex(0);
      // If a list already stood on entry 0, setCurrentIndex changes nothing and typed text would
      // remain, so the edit text is cleared as well.
      list->setEditText(QString());
    }
    StatusOption(StatusChoice::Both)->setChecked(true);
  }
  show();
  raise();
  castNumber_->setFocus(Qt::OtherFocusReason);
}

PlateCriteria PlateAddWindow::Criteria() const {
  PlateCriteria criteria;
  // Status is written only for Plate or Remnant; with Both checked it keeps PlateCriteria's own
  // default.
  if (StatusOption(StatusChoice::Plate)->isChecked()) criteria.status = StatusChoice::Plate;
  if (StatusOption(StatusChoice::Remnant)->isChecked()) criteria.status = StatusChoice::Remnant;
  criteria.length = EntryText(List(kLengthList));
  criteria.width = EntryText(List(kWidthList));
  criteria.thickness = EntryText(List(kThicknessList));
  criteria.material = EntryText(List(kMaterialList));
  // Trimmed like the lists, so a cast number of blanks gives an empty criterion.
  criteria.castNumber = ToBytes(castNumber_->text().trimmed());
  return criteria;
}

}  // namespace nvx::ui
