// The "Auto Layout" window: its two files, the plate fields, the preview, Process and the counts.
#include "ui/LayoutWindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <utility>

#include "core/MessageTable.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "interaction/EvaluateValue.h"
#include "layout/LayoutFiles.h"
#include "layout/LayoutPreviewFile.h"
#include "ui/Latin1.h"
#include "ui/LayoutCanvas.h"

namespace nvx::ui {

namespace {

// Message numbers looked up through ws_.Text; several texts carry a leading space, which Caption
// trims.
constexpr int kOkText = 2004;
constexpr int kCancelText = 2005;
constexpr int kOutputPanelText = 2064;  // " Add Layout to"
constexpr int kInputPanelText = 2065;   // " File to Layout"
constexpr int kInputOpsText = 2066;     // " Input File Operations"
constexpr int kOutputOpsText = 2068;    // " Output File Operations"
constexpr int kXLengthText = 2075;      // " XL"
constexpr int kYLengthText = 2078;      // " YL"
constexpr int kCaptionText = 2095;      // "Auto Layout"
constexpr int kChangeText = 2097;
constexpr int kCloseText = 2103;
constexpr int kInformationText = 2130;
constexpr int kPreviewFrameText = 2133;  // "Layout Filenames"
constexpr int kProcessText = 2162;
constexpr int kFieldsFrameText = 2189;   // "Transformation Details"
constexpr int kCountsFrameText = 2425;   // " Set Number Required"

// The field labels, in the order of the fields.
constexpr int kFieldTexts[layout_field::kCount] = {2426, 2419, 2420, 2421, 2422, 2423, 2424};

// What the tools settle on while the window is shown, and keep afterwards.
constexpr int kLayoutColour = 1;
constexpr double kLayoutGravityField = 8;

// Logical pixels; LayoutCanvas fixes its widget to this size.
const QSize kCanvasSize(420, 300);
constexpr int kFieldChars = 10;
constexpr int kFileChars = 36;

// Trims the spaces some texts carry, e.g. " XL" is shown as "XL".
QString Caption(const Workspace& ws, int text) { return FromBytes(ws.Text(text)).trimmed(); }

// "#####.0##": no leading zero, at least one decimal, at most three.
QString SizeText(double value) {
  // For example "0.5" becomes ".5", "-0.25" becomes "-.25" and "12.0" is kept; rfind with position
  // 0 only tests the prefix.
  std::string text = FormatDecimals(value, 1, 3);
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return QString::fromStdString(text);
}

// "#####": nothing for 0.
QString CountText(int count) { return count == 0 ? QString() : QString::number(count); }

// Only the last path component is shown; an empty path gives an empty panel without building a
// filesystem path.
QString FileName(const std::string& path) {
  return path.empty() ? QString() : FromBytes(std::filesystem::path(path).filename().string());
}

}  // namespace

LayoutWindow::LayoutWindow(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  // The window's texts are in the second table, loaded by the first window that needs it.
  if (ws_.Text(kCaptionText).empty()) LoadSecondTexts(ws_.messages, ws_.paths.textFile);
  setObjectName("frmLayout");
  setWindowTitle(FromBytes(ws_.Text(kCaptionText)));
  setModal(true);
  // Runs before InitialLayoutFields and ShowFiles read ws_.layout below.
  PrepareLayoutFiles(ws_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildFiles());
  auto* middle = new QHBoxLayout;
  auto* previewFrame = new QGroupBox(Caption(ws_, kPreviewFrameText), this);
  auto* previewLayout = new QVBoxLayout(previewFrame);
  canvas_ = new LayoutCanvas(kCanvasSize, previewFrame);
  previewLayout->addWidget(canvas_);
  // The canvas is created first because the preview is given its surface.
  preview_ = std::make_unique<LayoutPreview>(ws_, canvas_->surface());
  middle->addWidget(previewFrame);
  middle->addWidget(BuildFields());
  layout->addLayout(middle);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BuildInformation(), 1);
  auto* actions = new QVBoxLayout;
  actions->addWidget(BuildButtons());
  actions->addWidget(BuildCounts());  // in the buttons' place while it is shown
  bottom->addLayout(actions, 1);
  layout->addLayout(bottom);
  // The window cannot be resized and refits when the count frame takes the button frame's place.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The pointer array follows the layout_field order, so texts[n] fills fields_[n].
  const LayoutFields initial = InitialLayoutFields(ws_);
  const std::string* texts[] = {&initial.programNumber, &initial.plateLength, &initial.plateWidth, &initial.xScrap,
                                &initial.yScrap,        &initial.xOffset,     &initial.yOffset};
  for (int n = 0; n < layout_field::kCount; ++n) fields_[static_cast<std::size_t>(n)]->setText(FromBytes(*texts[n]));
  ShowFiles();
  // ShowContinued overwrites the program number field with ws_.layout.programNumber and enables it
  // only for a new output.
  ShowContinued();
}

LayoutWindow::~LayoutWindow() = default;

QWidget* LayoutWindow::BuildFiles() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  // Adds one file row and returns its Change button so the caller can connect it; the panel
  // pointer is stored through the reference.
  const auto addRow = [&](int row, int text, const char* panelName, const char* buttonName, QLabel*& panel) {
    grid->addWidget(new QLabel(Caption(ws_, text), box), row, 0);
    panel = new QLabel(box);
    panel->setObjectName(panelName);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumWidth(panel->fontMetrics().averageCharWidth() * kFileChars);
    grid->addWidget(panel, row, 1);
    auto* change = new QPushButton(FromBytes(ws_.Text(kChangeText)), box);
    change->setObjectName(buttonName);
    // With autoDefault off, Enter in a field does not press Change; the other buttons of the
    // window are set the same way.
    change->setAutoDefault(false);
    grid->addWidget(change, row, 2);
    return change;
  };
  connect(addRow(0, kOutputPanelText, "pnlOutFile", "cmdOutFile", outFile_), &QPushButton::clicked, this,
          &LayoutWindow::ChangeOutput);
  connect(addRow(1, kInputPanelText, "pnlInFile", "cmdInFIle", inFile_), &QPushButton::clicked, this,
          &LayoutWindow::ChangeInput);
  // The file panel column takes any extra width.
  grid->setColumnStretch(1, 1);
  return box;
}

QWidget* LayoutWindow::BuildFields() {
  auto* frame = new QGroupBox(Caption(ws_, kFieldsFrameText), this);
  auto* grid = new QGridLayout(frame);
  for (int n = 0; n < layout_field::kCount; ++n) {
    auto* label = new QLabel(Caption(ws_, kFieldTexts[n]), frame);
    label->setObjectName(QStringLiteral("pnlTool%1").arg(n));
    auto* field = new QLineEdit(frame);
    field->setObjectName(QStringLiteral("txtTool%1").arg(n));
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kFieldChars);
    field->setAlignment(Qt::AlignRight);
    // Watched for FocusIn so that eventFilter can select the field's text.
    field->installEventFilter(this);
    // The label's mnemonic moves focus to its field.
    label->setBuddy(field);
    grid->addWidget(label, n, 0);
    grid->addWidget(field, n, 1);
    labels_[static_cast<std::size_t>(n)] = label;
    fields_[static_cast<std::size_t>(n)] = field;
  }
  // The program number typed is the one a continued layout keeps.
  connect(fields_[layout_field::kProgramNumber], &QLineEdit::textEdited, this,
          [this](const QString& text) { ws_.layout.programNumber = ToBytes(text); });
  return frame;
}

QWidget* LayoutWindow::BuildInformation() {
  auto* frame = new QGroupBox(Caption(ws_, kInformationText), this);
  auto* grid = new QGridLayout(frame);
  const auto addRow = [&](int row, int text, const char* name) {
    grid->addWidget(new QLabel(Caption(ws_, text), frame), row, 0);
    auto* value = new QLabel(frame);
    value->setObjectName(name);
    value->setMinimumWidth(value->fontMetrics().averageCharWidth() * kFieldChars);
    grid->addWidget(value, row, 1);
    return value;
  };
  records_ = addRow(0, kInputOpsText, "Label1");
  output_ = addRow(1, kOutputOpsText, "Label2");
  maxX_ = addRow(2, kXLengthText, "lblMaxX");
  maxY_ = addRow(3, kYLengthText, "lblMaxY");
  return frame;
}

QWidget* LayoutWindow::BuildButtons() {
  buttonFrame_ = new QWidget(this);
  buttonFrame_->setObjectName("fraButtons");
  auto* row = new QHBoxLayout(buttonFrame_);
  auto* process = new QPushButton(FromBytes(ws_.Text(kProcessText)), buttonFrame_);
  auto* close = new QPushButton(FromBytes(ws_.Text(kCloseText)), buttonFrame_);
  process->setObjectName("cmdProcess");
  close->setObjectName("cmdCancel");
  process->setAutoDefault(false);
  close->setAutoDefault(false);
  row->addStretch(1);
  row->addWidget(process);
  row->addWidget(close);
  connect(process, &QPushButton::clicked, this, &LayoutWindow::Process);
  connect(close, &QPushButton::clicked, this, &LayoutWindow::CloseWindow);
  return buttonFrame_;
}

QWidget* LayoutWindow::BuildCounts() {
  auto* frame = new QGroupBox(Caption(ws_, kCountsFrameText), this);
  countFrame_ = frame;
  frame->setObjectName("fraNumber");
  auto* row = new QHBoxLayout(frame);
  countX_ = new QLineEdit(frame);
  countY_ = new QLineEdit(frame);
  countX_->setObjectName("txtX");
  countY_->setObjectName("txtY");
  for (QLineEdit* count : {countX_, countY_}) {
    count->setMaximumWidth(count->fontMetrics().averageCharWidth() * kFieldChars);
    count->setAlignment(Qt::AlignRight);
    count->installEventFilter(this);
  }
  auto* ok = new QPushButton(FromBytes(ws_.Text(kOkText)), frame);
  auto* cancel = new QPushButton(FromBytes(ws_.Text(kCancelText)), frame);
  ok->setObjectName("cmdOK");
  cancel->setObjectName("cmdOKCancel");
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  row->addWidget(new QLabel("X", frame));
  row->addWidget(countX_);
  row->addWidget(new QLabel("Y", frame));
  row->addWidget(countY_);
  row->addWidget(ok);
  row->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, [this] { EndCountWait(true); });
  connect(cancel, &QPushButton::clicked, this, [this] { EndCountWait(false); });
  // Hidden until ConfirmCounts swaps it in for the buttons.
  frame->hide();
  return frame;
}

// Finds a button by object name, or nullptr if no child has it.
QPushButton* LayoutWindow::Button(const char* name) const { return findChild<QPushButton*>(name); }
QString LayoutWindow::InputShown() const { return inFile_->text(); }
QString LayoutWindow::OutputShown() const { return outFile_->text(); }
QString LayoutWindow::SizeShown(bool y) const { return (y ? maxY_ : maxX_)->text(); }
QString LayoutWindow::RecordsShown() const { return records_->text(); }

void LayoutWindow::ShowFiles() {
  outFile_->setText(FileName(ws_.layout.outputPath));
  inFile_->setText(FileName(ws_.layout.inputPath));
}

// A continued output keeps its program number: the field is not to be changed then.
void LayoutWindow::ShowContinued() {
  const bool enabled = !ws_.layout.continued;
  fields_[layout_field::kProgramNumber]->setEnabled(enabled);
  labels_[layout_field::kProgramNumber]->setEnabled(enabled);
  fields_[layout_field::kProgramNumber]->setText(FromBytes(ws_.layout.programNumber));
}

// The order of the braces must follow LayoutFields' member order, the same order used to fill the
// fields in the constructor.
LayoutFields LayoutWindow::ReadFields() const {
  const auto text = [this](int n) { return ToBytes(fields_[static_cast<std::size_t>(n)]->text()); };
  namespace f = layout_field;
  return {text(f::kProgramNumber), text(f::kPlateLength), text(f::kPlateWidth), text(f::kXScrap),
          text(f::kYScrap),        text(f::kXOffset),     text(f::kYOffset)};
}

void LayoutWindow::Open(const std::string& toolpathFile) {
  // The input is replaced only by a non-empty path that differs from the current one, so reopening
  // with the same file keeps the current state.
  if (!toolpathFile.empty() && toolpathFile != ws_.layout.inputPath) SetLayoutInput(ws_, toolpathFile);
  ShowFiles();
  // A show on an already visible window brings no new showEvent, so the preview is rebuilt here; a
  // hidden window gets it from showEvent instead.
  if (isVisible()) RebuildPreview();
  show();
  raise();
  activateWindow();
}

// Each time the window comes up: the colour and pick settings it works with, the preview of
// the input (or the empty canvas), and the program number as the continue flag allows.
void LayoutWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows from the window system, such as a restore, and shows during a run leave the preview and
  // settings as they are.
  if (event->spontaneous() || running_) return;
  ws_.layers.CurrentColour = kLayoutColour;
  ws_.options.GravityField = kLayoutGravityField;
  ShowFiles();
  RebuildPreview();
  ShowContinued();
}

void LayoutWindow::RebuildPreview() {
  // Events run while a long input is measured: Process and Change wait for the preview.
  const bool wasRunning = std::exchange(running_, true);
  if (ws_.layout.inputPath.empty()) {
    EmptyPreview(*this);
    maxX_->clear();
    maxY_->clear();
  } else if (const std::optional<PreviewSize> size = nvx::RebuildPreview(ws_, *this, ws_.layout.inputPath)) {
    maxX_->setText(SizeText(size->x));
    maxY_->setText(SizeText(size->y));
  }
  ShowContinued();  // the input may have offered its program number
  canvas_->update();
  running_ = wasRunning;
}

void LayoutWindow::ChangeInput() {
  if (running_) return;  // the run reads the files it started with
  if (!ChooseLayoutInput(ws_)) {
    ShowFiles();  // a file that was not found is no input any more
    return;
  }
  ShowFiles();
  RebuildPreview();
}

void LayoutWindow::ChangeOutput() {
  if (running_ || !ChooseLayoutOutput(ws_)) return;
  ShowFiles();
  ShowContinued();
}

void LayoutWindow::Process() {
  if (running_) return;
  // Clears an abort left from an earlier Escape or Close so that the new run is not stopped at
  // once.
  ws_.AbortFlag = 0;
  if (!LayoutFilesReady(ws_)) return;
  running_ = true;
  // The run gets copies of the two paths.
  const std::string input = ws_.layout.inputPath, output = ws_.layout.outputPath;
  lastRun_ = RunLayout(ws_, *this, input, output, ReadFields());
  running_ = false;
  canvas_->update();
  // An accepted run may leave the output continued, so the program number field is refreshed
  // before Accepted is emitted.
  if (lastRun_.end == LayoutEnd::Accepted) {
    ShowContinued();
    emit Accepted();
  } else if (lastRun_.end != LayoutEnd::Aborted && isVisible()) {
    RebuildPreview();
  }
}

// Swaps the buttons for the count fields and waits in a local event loop until OK, Cancel, Escape
// or Close; only OK gives back the two texts, e.g. nx 3 and ny 0 show "3" and an empty Y field.
std::optional<std::pair<std::string, std::string>> LayoutWindow::ConfirmCounts(int nx, int ny) {
  countX_->setText(CountText(nx));
  countY_->setText(CountText(ny));
  buttonFrame_->hide();
  countFrame_->show();
  countX_->setFocus(Qt::OtherFocusReason);
  // Reset so that only an OK pressed during this wait confirms.
  countsConfirmed_ = false;
  QEventLoop wait;
  // Published before exec so that EndCountWait, Escape and Close can quit this loop.
  countWait_ = &wait;
  // An abort already set means no OK or Cancel is awaited, so the loop is skipped.
  if (ws_.AbortFlag != -1) wait.exec();
  countWait_ = nullptr;
  countFrame_->hide();
  buttonFrame_->show();
  // An abort also hides the window.
  if (ws_.AbortFlag == -1) {
    hide();
    return std::nullopt;
  }
  if (!countsConfirmed_) return std::nullopt;
  return std::make_pair(ToBytes(countX_->text()), ToBytes(countY_->text()));
}

// Records the answer before quitting the loop, since ConfirmCounts reads countsConfirmed_ as soon
// as exec returns.
void LayoutWindow::EndCountWait(bool ok) {
  countsConfirmed_ = ok;
  if (countWait_) countWait_->quit();
}

double LayoutWindow::Evaluate(const std::string& text) { return EvaluateValue(ws_, text); }

void LayoutWindow::ShowRecordsRead(long long count) { records_->setText(QString::number(count)); }

// Every drawing call schedules a repaint; Qt merges the pending updates, and paintEvent presents
// the surface before showing it.
void LayoutWindow::PreviewClear() {
  preview_->Clear();
  canvas_->update();
}
void LayoutWindow::PreviewFit(double x1, double x2, double y1, double y2) { preview_->Fit(x1, x2, y1, y2); }
void LayoutWindow::PreviewRapid(double x, double y, double z, int colour) {
  preview_->Rapid(x, y, z, colour);
  canvas_->update();
}
void LayoutWindow::PreviewLine(double x1, double y1, double x2, double y2, double z1, double z2, int colour) {
  preview_->Line(x1, y1, x2, y2, z1, z2, colour);
  canvas_->update();
}
void LayoutWindow::PreviewArc(double cx, double cy, double z, double from, double to, double radius, int colour) {
  preview_->Arc(cx, cy, z, from, to, radius, colour);
  canvas_->update();
}
// Axes, Fit and extent resets schedule no repaint of their own.
void LayoutWindow::PreviewAxes() { preview_->Axes(); }
void LayoutWindow::ResetPreviewExtents() { preview_->ResetExtents(); }
ViewExtents LayoutWindow::PreviewExtents() const { return preview_->Extents(); }

// Escape stops whatever runs (and the wait for the counts) and leaves the window open.
void LayoutWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(event);
    return;
  }
  // Escape is not passed on to QDialog, whose handling would reject and hide the window; setting
  // the abort flag and ending the count wait is all it does here.
  ws_.AbortFlag = -1;
  if (countWait_) countWait_->quit();
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
  // The close is refused and the window only hidden, so OpenLayoutWindow can reuse it.
  event->ignore();
  CloseWindow();
}

void LayoutWindow::CloseWindow() {
  // Any run and any count wait are stopped before the window hides.
  ws_.AbortFlag = -1;
  if (countWait_) countWait_->quit();
  hide();
}

// A field that takes the focus has its text selected, ready to be typed over.
bool LayoutWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // selectAll is deferred until the focus event and any click that caused it are handled, so the
    // click's cursor placement does not drop the selection.
    if (auto* field = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, field, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(watched, event);
}

void OpenLayoutWindow(Workspace& ws, QWidget* mainWindow, const std::string& toolpathFile) {
  // Only a direct child of the main window is reused; the first call creates one, parented to the
  // main window.
  auto* window = mainWindow->findChild<LayoutWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr) window = new LayoutWindow(ws, mainWindow);
  window->Open(toolpathFile);
}

}  // namespace nvx::ui
