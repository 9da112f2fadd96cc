// The desktop implementation of the core's platform interface.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/Platform.h"

namespace nvx::ui {

class MessageBar;

class QtPlatform : public Platform {
 public:
  // The window that owns dialogs and the caption, and the bar that shows status and progress.
  void Attach(QWidget* window, MessageBar* bar);

  Answer Ask(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override;
  void Beep(int sound) override;
  void SetStatusText(const std::string& text) override;
  void SetWindowTitle(const std::string& title) override;
  void ShowProgress(int maximum) override;
  void SetProgress(int value) override;
  void HideProgress() override;
  void ProcessEvents() override;
  std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest& request) override;
  std::int64_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingFolder, bool shellOpen) override;
  bool BringToFront(std::int64_t task, const std::string& windowTitle) override;

 private:
  QPointer<QWidget> window_;
  QPointer<MessageBar> bar_;
};

// "Name *.a|*.a|All *.*|*.*" → the file dialog's filter list.
QStringList DialogFilters(const std::string& filter);

}  // namespace nvx::ui
