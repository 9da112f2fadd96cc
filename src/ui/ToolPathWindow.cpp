// The "ToolPath" window: the burning entries and options, Process and Cancel, and its menus.
#include "ui/ToolPathWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "core/LauncherPrograms.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "interaction/EvaluateValue.h"
#include "interaction/Launcher.h"
#include "interaction/Picking.h"
#include "toolpath/ToolpathButton.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

// Indexes passed to ws_.Text for this window's captions; the trailing comments give the texts.
constexpr int kProgramFrame = 300;      // "Program Number && Optional Comment"
constexpr int kCompensationFrame = 319; // "Comp."
// Three consecutive texts, one per compensation option: BuildOptions adds n = 0, 1, 2 to this
// index.
constexpr int kFirstSideText = 320;     // "Off", "Left", "Right"
constexpr int kCoolantOnText = 327;     // "On"
constexpr int kCoolantOffText = 328;    // "Off"
constexpr int kProcessText = 329;
constexpr int kCancelText = 330;
constexpr int kPickPointPrompt = 78;    // "Pick Point"

// The menus: name, caption text, and the menu each item is in.
struct MenuEntry {
  const char* name;
  int text;
};
constexpr MenuEntry kFileMenu = {"mnuFile", 400};
// Positions matter: File item 1 is kept as editToolPath_, and Special items 0 and 1 form the
// exclusive retract pair in BuildMenus.
constexpr MenuEntry kFileItems[] = {{"mnuNewToolPath", 401}, {"mnuEditToolPath", 403}};
constexpr MenuEntry kSpecialMenu = {"mnuSpecial", 420};
constexpr MenuEntry kSpecialItems[] = {
    {"mnuRetractOn", 421}, {"mnuRetractOff", 422}, {"mnuSelectHome", 423}, {"mnuAutoLayout", 424}};
constexpr MenuEntry kHelpMenu = {"mnuHelp", 430};
constexpr MenuEntry kHelpItems[] = {{"mnuMachiningTutorial", 431}, {"mnuToolPathContents", 432}};

// Passed as they are to ws_.platform.Ask, not looked up in the text table.
constexpr char kPrintTitle[] = "Print";
constexpr char kPrintQuestion[] = "Output to Default Printer";

// The entries in two columns: the tool and its home first, then the leads and the allowance.
constexpr int kEntriesInFirstColumn = 6;
// Minimum entry width in average character widths of the entry's font.
constexpr int kEntryChars = 10;

// Converts the stored bytes and strips surrounding blanks from label texts.
QString Trimmed(const std::string& text) { return FromBytes(text).trimmed(); }

// Window positions are kept in twips (1/1440 inch), as the main window's are.
double TwipsPerPixel(const QWidget* widget) { return 1440.0 / std::max(1, widget->logicalDpiX()); }

}  // namespace

// Built once and reused: the menus come first because setMenuBar needs menuBar_. The entries are
// filled from the saved settings only after every widget exists.
ToolPathWindow::ToolPathWindow(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("frmToolPath");
  setWindowTitle("ToolPath");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(10);
  BuildMenus();
  layout->setMenuBar(menuBar_);

  auto* programBox = new QGroupBox(FromBytes(ws_.Text(kProgramFrame)), this);
  programBox->setObjectName("fraProgram");
  auto* programRow = new QHBoxLayout(programBox);
  program_ = new QLineEdit(programBox);
  program_->setObjectName("txtProgram");
  // The filter turns Enter in the program field into a move to the first entry; see eventFilter.
  program_->installEventFilter(this);
  programRow->addWidget(program_);
  layout->addWidget(programBox);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);
  BuildEntries(grid);
  layout->addLayout(grid);
  layout->addWidget(BuildOptions());

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  process_ = new QPushButton(FromBytes(ws_.Text(kProcessText)), this);
  cancel_ = new QPushButton(FromBytes(ws_.Text(kCancelText)), this);
  process_->setObjectName("cmdProcess");
  cancel_->setObjectName("cmdCancel");
  // With auto-default, Process is the default button while it has focus, so Enter on it runs
  // Process.
  process_->setAutoDefault(true);
  buttons->addWidget(process_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(process_, &QPushButton::clicked, this, &ToolPathWindow::Process);
  // Cancel only hides: the entries keep their texts for the next Start, and hideEvent saves the
  // window position.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::hide);

  auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  connect(print, &QShortcut::activated, this, &ToolPathWindow::AskToPrint);

  // ShowEntries touches every entry, radio button and corner_, so it must run after BuildEntries
  // and BuildOptions.
  ShowEntries(LoadToolEntries(ws_));
}

void ToolPathWindow::BuildEntries(QGridLayout* grid) {
  for (int n = 0; n < tool_entry::kCount; ++n) {
    // Entry n takes its label from text kFirstLabelText + n, and its object name is "txtBox"
    // followed by n.
    auto* label = new QLabel(Trimmed(ws_.Text(tool_entry::kFirstLabelText + n)), this);
    auto* entry = new QLineEdit(this);
    entry->setObjectName(QStringLiteral("txtBox%1").arg(n));
    entry->setMinimumWidth(entry->fontMetrics().averageCharWidth() * kEntryChars);
    entry->setAlignment(Qt::AlignRight);
    entry->installEventFilter(this);
    // The buddy lets the label's mnemonic key move focus to its entry.
    label->setBuddy(entry);
    // The first six entries go in grid columns 0 and 1, rows 0 to 5; the rest start again at row 0
    // in columns 3 and 4. Example: n = 7 gives row 1, with the label in column 3 and the entry in
    // column 4. Column 2 stays empty as the gap.
    const int row = n < kEntriesInFirstColumn ? n : n - kEntriesInFirstColumn;
    const int column = n < kEntriesInFirstColumn ? 0 : 3;
    grid->addWidget(label, row, column, Qt::AlignRight);
    grid->addWidget(entry, row, column + 1);
    entries_[static_cast<std::size_t>(n)] = entry;
  }
  grid->setColumnMinimumWidth(2, 16);  // a gap between the two columns
  // Only the entry columns 1 and 4 grow when the window widens; the labels keep their width.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
}

QWidget* ToolPathWindow::BuildOptions() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* side = new QGroupBox(FromBytes(ws_.Text(kCompensationFrame)), row);
  side->setObjectName("fraComp");
  auto* sideRow = new QHBoxLayout(side);
  // Option n stands for compensation value n in ReadEntries and ShowEntries. The three share one
  // group box, which makes them exclusive among themselves.
  for (int n = 0; n < 3; ++n) {
    auto* option = new QRadioButton(FromBytes(ws_.Text(kFirstSideText + n)), side);
    option->setObjectName(QStringLiteral("optComp%1").arg(n));
    sideRow->addWidget(option);
    compensation_[static_cast<std::size_t>(n)] = option;
  }
  layout->addWidget(side, 3);

  // The coolant pair sits in its own untitled box, so choosing coolant never clears the
  // compensation choice.
  auto* coolant = new QGroupBox(row);
  coolant->setObjectName("fraCoolant");
  auto* coolantRow = new QHBoxLayout(coolant);
  coolantOn_ = new QRadioButton(FromBytes(ws_.Text(kCoolantOnText)), coolant);
  coolantOff_ = new QRadioButton(FromBytes(ws_.Text(kCoolantOffText)), coolant);
  coolantOn_->setObjectName("optCoolantOn");
  coolantOff_->setObjectName("optCoolantOff");
  coolantRow->addWidget(coolantOn_);
  coolantRow->addWidget(coolantOff_);
  // The compensation and coolant boxes share extra width 3 to 2.
  layout->addWidget(coolant, 2);
  return row;
}

void ToolPathWindow::BuildMenus() {
  menuBar_ = new QMenuBar(this);
  // Each menu and item gets its object name here, which is how Action() finds it later.
  auto addMenu = [this](const MenuEntry& entry) {
    QMenu* menu = menuBar_->addMenu(FromBytes(ws_.Text(entry.text)));
    menu->setObjectName(entry.name);
    return menu;
  };
  auto addItem = [this](QMenu* menu, const MenuEntry& entry) {
    QAction* action = menu->addAction(FromBytes(ws_.Text(entry.text)));
    action->setObjectName(entry.name);
    return action;
  };

  QMenu* file = addMenu(kFileMenu);
  connect(addItem(file, kFileItems[0]), &QAction::triggered, this, &ToolPathWindow::NewToolPath);
  // Kept so Start can enable or disable the editor item once the editor's presence is known.
  editToolPath_ = addItem(file, kFileItems[1]);
  connect(editToolPath_, &QAction::triggered, this, &ToolPathWindow::EditToolPath);

  special_ = addMenu(kSpecialMenu);
  // An action group is exclusive by default, so only one of Retract On and Retract Off is checked
  // at a time.
  auto* retract = new QActionGroup(this);
  for (int n = 0; n < 2; ++n) {
    QAction* action = addItem(special_, kSpecialItems[n]);
    action->setCheckable(true);
    // Item 0 (On) starts checked when ws_.tool.retract is true, and item 1 (Off) when it is false.
    // Each trigger then writes the flag straight into the workspace.
    action->setChecked((n == 0) == ws_.tool.retract);
    retract->addAction(action);
    const bool on = n == 0;
    connect(action, &QAction::triggered, this, [this, on] { ws_.tool.retract = on; });
  }
  connect(addItem(special_, kSpecialItems[2]), &QAction::triggered, this, &ToolPathWindow::SelectHome);
  connect(addItem(special_, kSpecialItems[3]), &QAction::triggered, this, &ToolPathWindow::AutoLayout);

  // The help documents are not part of this program yet: their items are shown, disabled.
  QMenu* help = addMenu(kHelpMenu);
  for (const MenuEntry& entry : kHelpItems) addItem(help, entry)->setEnabled(false);
}

// Searches the menu bar's children recursively and returns null when no action has that name.
QAction* ToolPathWindow::Action(const QString& name) const { return menuBar_->findChild<QAction*>(name); }

ToolEntries ToolPathWindow::ReadEntries() const {
  ToolEntries entries;
  for (std::size_t n = 0; n < entries_.size(); ++n) entries.values[n] = ToBytes(entries_[n]->text());
  entries.program = ToBytes(program_->text());
  // Left is kept when no compensation option is checked. Otherwise the checked option's index is
  // stored, and the options are exclusive.
  entries.compensation = tool_option::kCompensationLeft;
  for (std::size_t n = 0; n < compensation_.size(); ++n)
    if (compensation_[n]->isChecked()) entries.compensation = static_cast<int>(n);
  // Coolant is On unless the Off button is checked, so a window with neither checked reads as On.
  entries.coolant = coolantOff_->isChecked() ? tool_option::kCoolantOff : tool_option::kCoolantOn;
  entries.corner = corner_;
  return entries;
}

void ToolPathWindow::ShowEntries(const ToolEntries& entries) {
  for (std::size_t n = 0; n < entries_.size(); ++n) entries_[n]->setText(FromBytes(entries.values[n]));
  program_->setText(FromBytes(entries.program));
  // Expects compensation to be 0, 1 or 2, since it indexes the three option buttons directly.
  compensation_[static_cast<std::size_t>(entries.compensation)]->setChecked(true);
  (entries.coolant == tool_option::kCoolantOff ? coolantOff_ : coolantOn_)->setChecked(true);
  corner_ = entries.corner;
}

// The window's current texts go into PressToolpathButton, which may replace them. They are shown
// back even when the window then stays hidden.
void ToolPathWindow::Start() {
  ToolEntries entries = ReadEntries();
  const ToolpathWindowOpening opening = PressToolpathButton(ws_, entries);
  ShowEntries(entries);  // an old file's values when it was backplotted
  // Decided once, on the first use: where the editor is found includes the [Programs] entries.
  if (opening.firstUse) editToolPath_->setEnabled(opening.editorPresent);
  if (!opening.show) return;
  setWindowTitle(FromBytes(opening.caption));
  // The Special menu is hidden while the main window's short-menu item is checked.
  special_->menuAction()->setVisible(!ws_.menus.Checked("mnuWShortMenu"));
  // Auto Layout is enabled only when a handler has been set in openLayout.
  Action("mnuAutoLayout")->setEnabled(static_cast<bool>(openLayout));
  // Only the first showing restores the saved place; later ones keep wherever the window was.
  RestorePosition();
  show();
  raise();
  activateWindow();
}

void ToolPathWindow::Process() {
  ToolEntries entries = ReadEntries();
  // Entries are evaluated through EvaluateValue, so any entry may hold an expression rather than a
  // plain number.
  FillToolData(ws_.tool, entries, [this](const std::string& text) { return EvaluateValue(ws_, text); });
  ShowEntries(entries);  // a nozzle 0 shows as 1
  // Hidden before generation, so the position is saved and the window is out of the way while the
  // drawing changes.
  hide();
  const ToolpathChoice& file = ws_.toolpathFile;
  // An unset hook is empty and yields false without being called. Settings are saved only when the
  // hook reports the run accepted; Processed is emitted either way.
  const bool accepted = ws_.hooks.generateToolpath && ws_.hooks.generateToolpath(file.Path(), file.continued);
  if (accepted) SaveToolEntries(ws_, entries);
  emit Processed();
}

bool ToolPathWindow::event(QEvent* event) {
  // Each time the window becomes active, every entry's text is selected, so typing replaces the
  // old value.
  if (event->type() == QEvent::WindowActivate) SelectEveryEntry();
  return QDialog::event(event);
}

void ToolPathWindow::SelectEveryEntry() {
  program_->selectAll();
  for (QLineEdit* entry : entries_) entry->selectAll();
}

bool ToolPathWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* entry = qobject_cast<QLineEdit*>(watched);
  if (entry != nullptr && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter in any entry is consumed here. Otherwise the dialog would pass it to its default
    // button and run Process from the middle of the form.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      NextEntry(entry);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Enter goes down the entries in their numbered order; after the last, Process has the focus.
void ToolPathWindow::NextEntry(QLineEdit* from) {
  // From the program field the search starts at entry 0; from entry n it starts at n + 1. Hidden
  // entries are skipped. Example: leaving entry 5 while entry 6 is hidden focuses entry 7. Past
  // the last entry, focus goes to Process.
  std::size_t next = 0;
  if (from != program_) {
    for (std::size_t n = 0; n < entries_.size(); ++n)
      if (entries_[n] == from) next = n + 1;
  }
  while (next < entries_.size() && !entries_[next]->isVisible()) ++next;
  if (next < entries_.size()) {
    entries_[next]->setFocus(Qt::TabFocusReason);
    entries_[next]->selectAll();
  } else {
    process_->setFocus(Qt::TabFocusReason);
  }
}

// The answer from Ask is ignored.
void ToolPathWindow::AskToPrint() {
  // Printing the window's picture is not built yet; the question is asked so that the key
  // behaves as users know it.
  ws_.platform.Ask(kPrintTitle, kPrintQuestion, Buttons::YesNo, Icon::Question);
}

void ToolPathWindow::hideEvent(QHideEvent* event) {
  // Only hides made by the program, such as Cancel, Process, Select Home or Auto Layout, save the
  // position; hides coming from the window system do not.
  if (!event->spontaneous()) SavePosition();
  QDialog::hideEvent(event);
}

void ToolPathWindow::RestorePosition() {
  // positioned_ makes the restore happen once per window lifetime.
  if (positioned_) return;
  positioned_ = true;
  const std::optional<double> top = NumericPrefix(GetUserSetting(ws_, "TPDisplay", "Top"));
  const std::optional<double> left = NumericPrefix(GetUserSetting(ws_, "TPDisplay", "Left"));
  // A missing or non-numeric Top or Left leaves the window where Qt placed it.
  if (!top || !left) return;
  // Converts twips to pixels: at 96 dpi a stored Left of 3000 twips becomes 3000 / 15 = 200
  // pixels.
  const double pixels = 1 / TwipsPerPixel(this);
  move(static_cast<int>(*left * pixels), static_cast<int>(*top * pixels));
}

void ToolPathWindow::SavePosition() {
  const double twips = TwipsPerPixel(this);
  // The frame geometry includes the title bar, matching what move() places. Values are truncated
  // to whole twips.
  ws_.userStore.Set("TPDisplay", "Top", std::to_string(static_cast<int>(frameGeometry().y() * twips)));
  ws_.userStore.Set("TPDisplay", "Left", std::to_string(static_cast<int>(frameGeometry().x() * twips)));
  // The store is written at every save, so the position survives even if the program ends without
  // another save.
  ws_.userStore.Save();
}

void ToolPathWindow::NewToolPath() {
  ToolEntries entries = ReadEntries();
  // ChooseNewToolpath may rewrite the entries and returns the caption for the new toolpath file;
  // both are shown at once.
  const std::string caption = ChooseNewToolpath(ws_, entries);
  ShowEntries(entries);
  setWindowTitle(FromBytes(caption));
}

void ToolPathWindow::EditToolPath() { LaunchSiblingSlot(ws_, sibling_slot::kToolpathEditor); }

void ToolPathWindow::SelectHome() {
  // The window hides so the drawing can take the click. The caller uses AwaitingHome to send the
  // pick to HomePicked, which clears the flag and shows the window again.
  hide();
  awaitingHome_ = true;
  ws_.platform.SetStatusText(ws_.Text(kPickPointPrompt));
}

void ToolPathWindow::HomePicked(bool picked) {
  awaitingHome_ = false;
  // Clears the "Pick Point" prompt that SelectHome put in the status bar.
  ws_.platform.SetStatusText("");
  if (picked) {
    const PickResult point = PickPoint(ws_);
    // Only the home X and Y entries change, taking the snapped coordinates of the pick. Other
    // entries keep whatever was typed.
    entries_[tool_entry::kHomeX]->setText(FromBytes(FormatValue(point.snap.x)));
    entries_[tool_entry::kHomeY]->setText(FromBytes(FormatValue(point.snap.y)));
  }
  show();
  raise();
  activateWindow();
}

void ToolPathWindow::AutoLayout() {
  // Guards the menu item: nothing happens when no layout handler is set.
  if (!openLayout) return;
  hide();
  openLayout(ws_.toolpathFile.Path());
}

}  // namespace nvx::ui
