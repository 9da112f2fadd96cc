// The post processor window: a toolpath file posted for a machine into a G-code file, the
// G-code shown beside the toolpath's picture with the time estimate and the warnings.
#include "ui/PostWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "core/MessageTable.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "files/ReadOnlyCheck.h"
#include "post/MachineList.h"
#include "post/PostJob.h"
#include "toolpath/ToolpathFileChoice.h"
#include "ui/Latin1.h"
#include "ui/PostPreview.h"
#include "ui/PostSummaryText.h"

namespace nvx::ui {

namespace {

namespace fs = std::filesystem;

constexpr int kWindowTitle = 790;      // "Post Processor"
constexpr int kChangeText = 2097;      // "Change"
constexpr int kCloseText = 2103;       // "Close"
constexpr int kErrorTitle = 1083;      // "Error"
constexpr int kFileText = 34;          // "File ["
constexpr int kNotFoundText = 25;      // "] not found"
constexpr int kDifferentNames = 2125;  // "Filenames Must be different"
constexpr int kToolpathDialogTitle = 1170;   // "ToolPath Filename"
constexpr int kToolpathDialogFilter = 1107;  // "Toolpath Files *.cnk|*.cnk|ToolPath Files *.qtp|*.qtp|All files *.*|*.*"

// Texts of this window that have no numbered text of their own.
constexpr char kToolpathLabel[] = "Toolpath file:";
constexpr char kMachineLabel[] = "Machine:";
constexpr char kOutputLabel[] = "Output file:";
constexpr char kPostText[] = "&Post";
constexpr char kOutputDialogTitle[] = "G-code Filename";
constexpr char kOutputFilter[] = "G-code Files *.ngc|*.ngc|All files *.*|*.*";
constexpr char kOutputExtension[] = ".ngc";
constexpr char kNoOutputText[] = "No output file chosen";
constexpr char kPostingText[] = "Posting ... (Esc stops)";

// The position is kept in twips (1/1440 inch), as the other windows' are.
constexpr char kPositionSection[] = "PostDisplay";

constexpr int kWarningLines = 4;  // the warnings list shows this many before it scrolls

// File paths travel as the system's bytes; the entries show them as the desktop names them.
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string PathBytes(const QString& path) { return QFile::encodeName(path.trimmed()).toStdString(); }

// "No machine profile (*.post) found in" the folder where ListMachines looks.
std::string NoMachineText(const Workspace& ws) {
  return std::string("No machine profile (*") + kMachineProfileExtension + ") found in " +
         (ws.paths.programFolder / "posts").string();
}

double TwipsPerPixel(const QWidget* widget) { return 1440.0 / std::max(1, widget->logicalDpiX()); }

std::string DefaultOutput(const std::string& toolpathPath) {
  if (toolpathPath.empty()) return {};
  return fs::path(toolpathPath).replace_extension(kOutputExtension).string();
}

// The same file under two spellings ("a/../b.cnk", a link) counts as the same.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

// The file as the window shows it: single-byte text with its CR LF line ends made plain.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// The folder and name a file dialog starts with, from what a row holds.
void StartDialogAt(FileDialogRequest& request, const std::string& path, const std::string& fallbackFolder) {
  if (path.empty()) {
    request.initialFolder = fallbackFolder;
    return;
  }
  const fs::path file(path);
  request.initialFolder = file.has_parent_path() ? file.parent_path().string() : fallbackFolder;
  request.initialName = file.filename().string();
}

}  // namespace

PostWindow::PostWindow(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("frmPost");
  setWindowTitle(FromBytes(ws_.Text(kWindowTitle)));
  setModal(false);
  // "Change" and "Close" are texts of the second table, loaded by the first window that needs it.
  if (ws_.Text(kCloseText).empty()) LoadSecondTexts(ws_.messages, ws_.paths.textFile);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildRows());
  layout->addWidget(BuildResults(), 1);
  resize(980, 640);
}

// The base class hides a window still shown when it goes; the entries' "left" signals must not
// reach the part of the window that is already gone.
PostWindow::~PostWindow() {
  for (QLineEdit* entry : findChildren<QLineEdit*>()) entry->disconnect(this);
}

QWidget* PostWindow::BuildRows() {
  auto* rows = new QWidget(this);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  auto addLabel = [&](const char* text, int row, QWidget* buddy) {
    auto* label = new QLabel(text, rows);
    label->setBuddy(buddy);
    grid->addWidget(label, row, 0, Qt::AlignRight);
  };
  auto makeChange = [&](const char* name) {
    auto* button = new QPushButton(FromBytes(ws_.Text(kChangeText)), rows);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
  };

  toolpath_ = new QLineEdit(rows);
  toolpath_->setObjectName("txtToolPath");
  changeToolpath_ = makeChange("cmdChangeToolPath");
  addLabel(kToolpathLabel, 0, toolpath_);
  grid->addWidget(toolpath_, 0, 1);
  grid->addWidget(changeToolpath_, 0, 2);
  connect(changeToolpath_, &QPushButton::clicked, this, &PostWindow::ChangeToolpath);
  // A path typed in counts once the entry is left; leaving it unchanged changes nothing.
  connect(toolpath_, &QLineEdit::editingFinished, this, [this] {
    if (!toolpath_->isModified()) return;
    TakeToolpath(PathBytes(toolpath_->text()));
  });

  machine_ = new QComboBox(rows);
  machine_->setObjectName("cboMachine");
  machine_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  addLabel(kMachineLabel, 1, machine_);
  grid->addWidget(machine_, 1, 1, Qt::AlignLeft);
  connect(machine_, &QComboBox::activated, this, &PostWindow::RememberMachine);

  output_ = new QLineEdit(rows);
  output_->setObjectName("txtOutput");
  changeOutput_ = makeChange("cmdChangeOutput");
  addLabel(kOutputLabel, 2, output_);
  grid->addWidget(output_, 2, 1);
  grid->addWidget(changeOutput_, 2, 2);
  connect(changeOutput_, &QPushButton::clicked, this, &PostWindow::ChangeOutput);
  connect(output_, &QLineEdit::textEdited, this, [this] { outputChosen_ = true; });

  post_ = new QPushButton(kPostText, rows);
  post_->setObjectName("cmdPost");
  post_->setDefault(true);
  close_ = new QPushButton(FromBytes(ws_.Text(kCloseText)), rows);
  close_->setObjectName("cmdClose");
  close_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(post_);
  buttons->addWidget(close_);
  grid->addLayout(buttons, 3, 0, 1, 3);
  connect(post_, &QPushButton::clicked, this, [this] { Post(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  grid->setColumnStretch(1, 1);
  return rows;
}

QWidget* PostWindow::BuildResults() {
  auto* results = new QWidget(this);
  auto* column = new QVBoxLayout(results);
  column->setContentsMargins(0, 0, 0, 0);

  auto* split = new QSplitter(Qt::Horizontal, results);
  gcode_ = new QPlainTextEdit(split);
  gcode_->setObjectName("txtGCode");
  gcode_->setReadOnly(true);
  gcode_->setLineWrapMode(QPlainTextEdit::NoWrap);
  gcode_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  preview_ = new PostPreview(ws_, split);
  split->addWidget(gcode_);
  split->addWidget(preview_);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  split->setChildrenCollapsible(false);
  column->addWidget(split, 1);

  summary_ = new QLabel(results);
  summary_->setObjectName("lblSummary");
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(summary_);

  warnings_ = new QListWidget(results);
  warnings_->setObjectName("lstWarnings");
  warnings_->setMaximumHeight(warnings_->fontMetrics().height() * kWarningLines + 2 * warnings_->frameWidth() + 4);
  warnings_->hide();
  column->addWidget(warnings_);
  return results;
}

void PostWindow::Present() {
  // The ToolPath window's file, else the one last handed over to a post processor.
  std::string chosen = ws_.toolpathFile.Path();
  if (chosen.empty()) chosen = ReadSetting(ws_, "PostProcessor", "ToolFileUsed");
  if (!chosen.empty() && chosen != toolpathTaken_) {
    toolpathTaken_ = chosen;
    TakeToolpath(chosen);
  }
  FillMachines();  // after the toolpath: a missing profile folder is told in the summary line
  RestorePosition();
  show();
  raise();
  activateWindow();
}

void PostWindow::FillMachines() {
  const std::vector<MachineEntry> machines = ListMachines(ws_);
  const QString stored = FromBytes(GetUserSetting(ws_, "PostProcessor", "Machine"));
  const QString shown = machine_->currentText();
  machine_->clear();
  for (const MachineEntry& machine : machines) machine_->addItem(FromBytes(machine.name));
  // The last machine posted for or chosen, else the one shown before, else the first.
  int index = machine_->findText(stored, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (index < 0) index = machine_->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  machine_->setCurrentIndex(std::max(index, machines.empty() ? -1 : 0));
  machine_->setEnabled(!machines.empty() && !posting_);
  if (machines.empty()) summary_->setText(FromBytes(NoMachineText(ws_)));
}

void PostWindow::RememberMachine() {
  const std::string machine = ToBytes(machine_->currentText());
  if (!machine.empty()) SaveUserSetting(ws_, "PostProcessor", "Machine", machine);
}

void PostWindow::TakeToolpath(const std::string& path) {
  toolpath_->setText(PathText(path));
  if (!outputChosen_) output_->setText(PathText(DefaultOutput(path)));
  ClearResults();
  std::error_code error;
  preview_->ShowToolpath(fs::is_regular_file(path, error) ? path : std::string());
}

void PostWindow::ChangeToolpath() {
  FileDialogRequest request;
  request.title = ws_.Text(kToolpathDialogTitle);
  request.filter = ws_.Text(kToolpathDialogFilter);
  const std::string current = PathBytes(toolpath_->text());
  StartDialogAt(request, current, ToolpathDirectory(ws_));
  const std::string extension = fs::path(current).extension().string();
  request.filterIndex = extension == ".qtp" || extension == ".QTP" ? 2 : 1;
  const std::optional<FileDialogResult> chosen = ws_.platform.OpenFileDialog(request);
  if (chosen && !chosen->path.empty()) TakeToolpath(chosen->path);
}

void PostWindow::ChangeOutput() {
  FileDialogRequest request;
  request.title = kOutputDialogTitle;
  request.filter = kOutputFilter;
  StartDialogAt(request, PathBytes(output_->text()), ToolpathDirectory(ws_));
  const std::optional<FileDialogResult> chosen = ws_.platform.SaveFileDialog(request);
  if (!chosen || chosen->path.empty()) return;
  fs::path path(chosen->path);
  // A name typed without an extension under the G-code filter is a G-code file.
  if (!path.has_extension() && chosen->filterIndex == 1) path += kOutputExtension;
  output_->setText(PathText(path.string()));
  outputChosen_ = true;
}

bool PostWindow::Post() {
  if (posting_) return false;
  const std::string toolpath = PathBytes(toolpath_->text());
  const std::string output = PathBytes(output_->text());
  const std::string machine = ToBytes(machine_->currentText());
  const auto refuse = [this](const std::string& text) {
    WarningBeep(ws_);
    ws_.platform.Tell(ws_.Text(kErrorTitle), text, Icon::Error);
    return false;
  };
  std::error_code error;
  if (toolpath.empty() || !fs::is_regular_file(toolpath, error))
    return refuse(ws_.Text(kFileText) + toolpath + ws_.Text(kNotFoundText));
  if (machine.empty()) return refuse(NoMachineText(ws_));
  if (output.empty()) return refuse(kNoOutputText);
  if (SameFile(toolpath, output)) return refuse(ws_.Text(kDifferentNames));
  if (!PassReadOnlyCheck(ws_, output)) return false;
  RememberMachine();

  ClearResults();
  summary_->setText(kPostingText);
  SetBusy(true);
  // Escape and Close reach the window through the events let in between records.
  const PostOutcome outcome = PostToolpathFile(ws_, toolpath, machine, output, [this] {
    KeepResponsive(ws_);
    return stopRequested_;
  });
  SetBusy(false);
  const bool stopped = stopRequested_;
  stopRequested_ = false;

  preview_->ShowToolpath(toolpath);
  if (!outcome.ok) {
    summary_->setText(FromBytes(outcome.error));
    // A post the user stopped is no failure to tell about: the summary line says it.
    if (!stopped) refuse(outcome.error);
    return false;
  }
  ShowGCode(output);
  summary_->setText(FromBytes(PostSummaryLine(ws_, outcome.summary)));
  for (const std::string& warning : outcome.summary.warnings) warnings_->addItem(FromBytes(warning));
  warnings_->setVisible(warnings_->count() > 0);
  return true;
}

void PostWindow::ShowGCode(const std::string& outputPath) {
  std::string text = ReadText(outputPath);
  // The last line's end would show as an empty line below the program.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  gcode_->setPlainText(FromBytes(text));
}

void PostWindow::ClearResults() {
  gcode_->clear();
  summary_->clear();
  warnings_->clear();
  warnings_->hide();
}

void PostWindow::SetBusy(bool busy) {
  posting_ = busy;
  for (QWidget* control : std::initializer_list<QWidget*>{toolpath_, changeToolpath_, output_, changeOutput_, post_})
    control->setEnabled(!busy);
  machine_->setEnabled(!busy && machine_->count() > 0);
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void PostWindow::keyPressEvent(QKeyEvent* event) {
  // While a post runs Escape stops it and the window stays; otherwise it closes the window.
  if (event->key() == Qt::Key_Escape && posting_) {
    stopRequested_ = true;
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void PostWindow::closeEvent(QCloseEvent* event) {
  if (posting_) stopRequested_ = true;
  QDialog::closeEvent(event);
}

void PostWindow::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) SavePosition();
  QDialog::hideEvent(event);
}

void PostWindow::RestorePosition() {
  if (positioned_) return;
  positioned_ = true;
  const std::optional<double> top = NumericPrefix(GetUserSetting(ws_, kPositionSection, "Top"));
  const std::optional<double> left = NumericPrefix(GetUserSetting(ws_, kPositionSection, "Left"));
  if (!top || !left) return;
  const double pixels = 1 / TwipsPerPixel(this);
  move(static_cast<int>(*left * pixels), static_cast<int>(*top * pixels));
}

void PostWindow::SavePosition() {
  const double twips = TwipsPerPixel(this);
  ws_.userStore.Set(kPositionSection, "Top", std::to_string(static_cast<int>(frameGeometry().y() * twips)));
  ws_.userStore.Set(kPositionSection, "Left", std::to_string(static_cast<int>(frameGeometry().x() * twips)));
  ws_.userStore.Save();
}

}  // namespace nvx::ui
