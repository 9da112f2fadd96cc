// The headless tool's platform: fixed answers, messages on standard error.
#pragma once

#include <vector>

#include "core/Platform.h"

namespace nvx::cli {

class CliPlatform : public Platform {
 public:
  // Every message box (with its title) and status text (without), in order; a run of status
  // texts that differ only in their numbers keeps its last.
  struct Shown {
    std::string title;
    std::string text;
  };
  const std::vector<Shown>& shown() const { return shown_; }

  // Questions get their default answer: Yes, OK, or Cancel for a three-way question. Message
  // boxes also go to standard error.
  Answer Ask(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override;
  void Beep(int) override {}
  void SetStatusText(const std::string& text) override;
  void SetWindowTitle(const std::string&) override {}
  void ShowProgress(int) override {}
  void SetProgress(int) override {}
  void HideProgress() override {}
  void ProcessEvents() override {}
  std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  bool StartProgram(const std::string&, const std::vector<std::string>&, const std::string&, bool) override {
    return false;
  }

 private:
  std::vector<Shown> shown_;
};

}  // namespace nvx::cli
