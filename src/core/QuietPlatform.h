// A platform without a desktop: shows nothing, starts nothing, answers with the default.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Platform.h"

namespace nvx {

// The default answer of a question: OK, Yes for Yes/No, Cancel for Yes/No/Cancel (so a caller
// that asks again while unanswered can never loop).
inline Answer DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
  }
  return Answer::Ok;
}

class QuietPlatform : public Platform {
 public:
  Answer Ask(const std::string&, const std::string&, Buttons buttons, Icon) override { return DefaultAnswer(buttons); }
  void Beep(int) override {}
  void SetStatusText(const std::string&) override {}
  void SetWindowTitle(const std::string&) override {}
  void ShowProgress(int) override {}
  void SetProgress(int) override {}
  void HideProgress() override {}
  void ProcessEvents() override {}
  std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::int64_t StartProgram(const std::string&, const std::vector<std::string>&, const std::string&, bool) override {
    return 0;
  }
  bool BringToFront(std::int64_t, const std::string&) override { return false; }
};

}  // namespace nvx
