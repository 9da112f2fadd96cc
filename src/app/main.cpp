// nvx: the desktop program.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <exception>
#include <filesystem>
#include <iostream>

#include "core/InstanceLock.h"
#include "core/NumericLibrary.h"
#include "core/Paths.h"
#include "core/Startup.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "toolpath/ToolDatabase.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/SplashWindow.h"

namespace {

// The lock, the workspace and its start-up come before the window, and the command-line file opens
// only once the window is shown.
int Run(QApplication& app) {
  const std::filesystem::path userFolder = nvx::DefaultUserFolder();
  nvx::InstanceLock lock(userFolder / "instance.lock");
  // A second copy reports on stderr and exits with status 0 before any start-up.
  if (!lock.Acquired()) {
    std::cerr << "nvx: the program is already running\n";
    return 0;
  }

  nvx::ui::SplashWindow splash(NVX_VERSION);
  splash.show();
  // Lets the splash paint before the start-up below blocks the event loop.
  QApplication::processEvents();

  const std::filesystem::path programFolder = QFile::encodeName(QApplication::applicationDirPath()).toStdString();
  // Relative paths used later resolve against the program's own folder.
  QDir::setCurrent(QApplication::applicationDirPath());

  nvx::ui::QtPlatform platform;
  nvx::Workspace ws(platform);
  // A failed check ends the program with status 0 and no window.
  if (!nvx::CheckNumericLibrary(ws, nvx::PBABOUT())) return 0;
  nvx::InstallToolDatabaseHook(ws);
  nvx::StartUp(ws, programFolder, userFolder);

  nvx::ui::MainWindow window(ws, &platform);
  window.RestorePlacement();
  window.show();
  const QStringList arguments = QApplication::arguments();
  // The first argument after the program name, or an empty string when there is none.
  nvx::OpenCommandLineFile(ws, arguments.size() > 1 ? QFile::encodeName(arguments[1]).toStdString() : std::string());
  nvx::FinishStartUp(ws);
  nvx::RebuildRecentMenu(ws);
  splash.close();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(nvx::kApplicationName);
  QApplication::setApplicationVersion(NVX_VERSION);
  // Any std::exception leaving Run is shown in a message box and ends the program with status 1.
  try {
    return Run(app);
  } catch (const std::exception& failure) {
    QMessageBox::critical(nullptr, "Error", QString::fromLocal8Bit(failure.what()));
    return 1;
  }
}
