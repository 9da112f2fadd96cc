// A desktop for benchmarks: shows nothing and answers every question with its default.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Platform.h"

namespace nvx::bench {

// Every override either does nothing or returns a fixed value, so a run through it keeps no state
// and needs no window.
class NullPlatform : public Platform {
 public:
  Answer Ask(const std::string&, const std::string&, Buttons buttons, Icon) override {
    // YesNo gets Yes, YesNoCancel gets Cancel, and any other set of buttons gets Ok.
    return buttons == Buttons::YesNo ? Answer::Yes : buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::Ok;
  }
  void Beep(int) override {}
  void SetStatusText(const std::string&) override {}
  void SetWindowTitle(const std::string&) override {}
  void ShowProgress(int) override {}
  void SetProgress(int) override {}
  void HideProgress() override {}
  void ProcessEvents() override {}
  // Both file dialogs return an empty optional, so no file is ever chosen.
  std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  // Reports that no program was started.
  bool StartProgram(const std::string&, const std::vector<std::string>&, const std::string&, bool) override {
    return false;
  }
};

}  // namespace nvx::bench
