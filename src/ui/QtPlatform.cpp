/*
 * Puts the core's platform interface onto Qt: message boxes, the window caption, status text and
 * progress on the attached MessageBar, open and save file dialogs, and starting outside programs.
 * Attach supplies the parent window and the bar; both are held as QPointer, so before Attach, or
 * once either widget is destroyed, the caption, status and progress calls do nothing and dialogs
 * open without a parent. Message text crosses between core and Qt through FromBytes, while paths
 * go through the system's file-name encoding. Filters for the file dialogs come in pipe-separated
 * form and are turned into Qt name filters by DialogFilters.
 */
#include "ui/QtPlatform.h"

#include <signal.h>

#include <cerrno>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include "ui/Latin1.h"
#include "ui/MessageBar.h"

namespace nvx::ui {

namespace {

QMessageBox::Icon ToQt(Icon icon) {
  switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
  }
  // Reached only for a value outside the enum's named cases.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// QMessageBox::exec returns the clicked standard button; anything other than Ok, Yes or No, such
// as Cancel or closing the box, is treated as Cancel.
Answer FromQt(int button) {
  switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

// File names are in the system's encoding, not the single-byte text of messages.
std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::optional<FileDialogResult> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                              QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, FromBytes(request.title), PathText(request.initialFolder));
  dialog.setAcceptMode(mode);
  // Opening needs a file that already exists; saving takes any name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = DialogFilters(request.filter);
  dialog.setNameFilters(filters);
  // filterIndex counts from 1, so 2 selects filters[1]; zero or an index past the end leaves the
  // dialog's default filter.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  if (!request.initialName.empty()) dialog.selectFile(PathText(request.initialName));
  if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileDialogResult{PathBytes(dialog.selectedFiles().front()),
                          static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

// Names and patterns alternate, e.g. "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and
// "All (*.*)"; a trailing name without patterns is dropped.
QStringList DialogFilters(const std::string& filter) {
  const QStringList parts = FromBytes(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return filters;
}

void QtPlatform::Attach(QWidget* window, MessageBar* bar) {
  window_ = window;
  bar_ = bar;
}

Answer QtPlatform::Ask(const std::string& title, const std::string& text, Buttons buttons, Icon icon) {
  QMessageBox box(ToQt(icon), FromBytes(title), FromBytes(text), ToQt(buttons), window_);
  // The dialog is modal and blocks until a button is chosen.
  return FromQt(box.exec());
}

// The requested sound is ignored; every request produces the same system beep.
void QtPlatform::Beep(int) { QApplication::beep(); }

void QtPlatform::SetStatusText(const std::string& text) {
  if (bar_) bar_->SetPrompt(FromBytes(text));
}

void QtPlatform::SetWindowTitle(const std::string& title) {
  if (window_) window_->setWindowTitle(FromBytes(title));
}

void QtPlatform::ShowProgress(int maximum) {
  if (bar_) bar_->ShowProgress(maximum);
}

void QtPlatform::SetProgress(int value) {
  if (bar_) bar_->SetProgress(value);
}

void QtPlatform::HideProgress() {
  if (bar_) bar_->HideProgress();
}

void QtPlatform::ProcessEvents() { QCoreApplication::processEvents(); }

std::optional<FileDialogResult> QtPlatform::OpenFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(window_, request, QFileDialog::AcceptOpen);
}

std::optional<FileDialogResult> QtPlatform::SaveFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(window_, request, QFileDialog::AcceptSave);
}

std::int64_t QtPlatform::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& workingFolder, bool shellOpen) {
  if (shellOpen) {
    // Relative names resolve against the working folder; the result is 1 for success and 0 for
    // failure, not a process id.
    QUrl url = QUrl::fromUserInput(PathText(program), PathText(workingFolder), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url) ? 1 : 0;
  }
  QStringList args;
  for (const std::string& argument : arguments) args << PathText(argument);
  qint64 pid = 0;
  if (!QProcess::startDetached(PathText(program), args, PathText(workingFolder), &pid)) return 0;
  // A started process that reports no id still yields 1, so 0 always means failure; for the same
  // reason BringToFront treats 1 as an unknown task.
  return pid > 0 ? pid : 1;
}

// A detached program is not our child: whether it still runs is asked of the system. Its
// window cannot be raised from here on every desktop, but it is not started a second time.
bool QtPlatform::BringToFront(std::int64_t task, const std::string&) {
  if (task <= 1) return false;
  // Signal 0 only checks that the process exists; EPERM means it exists but belongs to another
  // user.
  return ::kill(static_cast<pid_t>(task), 0) == 0 || errno == EPERM;
}

}  // namespace nvx::ui
