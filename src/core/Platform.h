// The one interface through which the core reaches the user and the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nvx {

enum class Buttons {
  Ok,
  OkCancel,
  YesNo,
  YesNoCancel,
};

enum class Icon {
  None,
  Information,
  Question,
  Warning,
  Error,
};

enum class Answer {
  Ok,
  Cancel,
  Yes,
  No,
};

struct FileDialogRequest {
  std::string title;
  std::string filter;         // "Text *.ext|*.ext|All *.*|*.*" pairs, as the message texts hold them
  int filterIndex = 1;        // 1-based entry chosen first
  std::string initialFolder;
  std::string initialName;
  bool confirmOverwrite = true;  // a save dialog asks before an existing file is chosen
};

struct FileDialogResult {
  std::string path;
  int filterIndex = 1;  // the entry the user ended on
};

// Texts travel as single-byte strings exactly as the message table holds them; an
// implementation that shows them decides how to decode them.
class Platform {
 public:
  virtual ~Platform() = default;

  // A modal message box. With Buttons::Ok the answer is always Answer::Ok.
  virtual Answer Ask(const std::string& title, const std::string& text, Buttons buttons, Icon icon) = 0;
  void Tell(const std::string& title, const std::string& text, Icon icon = Icon::Information) {
    Ask(title, text, Buttons::Ok, icon);
  }

  // The warning beep; `sound` is the ErrorSound setting (0, 16, 32, 48 or 64).
  virtual void Beep(int sound) = 0;

  // The message bar.
  virtual void SetStatusText(const std::string& text) = 0;

  // The main window's caption.
  virtual void SetWindowTitle(const std::string& title) = 0;

  virtual void ShowProgress(int maximum) = 0;
  virtual void SetProgress(int value) = 0;
  virtual void HideProgress() = 0;

  // Lets pending window events run (the caller limits how often).
  virtual void ProcessEvents() = 0;

  virtual std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest& request) = 0;

  // Starts another program and does not wait for it. With `shellOpen` the desktop decides
  // how to open `program` (a document or web address). The arguments reach the program as
  // they are, one by one, never through a shell. Gives the started task's id (a process id, or
  // 1 for a shell open), 0 when nothing could be started.
  virtual std::int64_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& workingFolder, bool shellOpen) = 0;

  // Brings a program started earlier to the front, found by its task id (0: none known) or,
  // when the platform can, by its window title. False when it is not running any more.
  virtual bool BringToFront(std::int64_t task, const std::string& windowTitle) = 0;
};

}  // namespace nvx
