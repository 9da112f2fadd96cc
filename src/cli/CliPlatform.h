// The headless tool's platform: fixed answers, messages on standard error.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/QuietPlatform.h"

namespace nvx::cli {

class CliPlatform : public QuietPlatform {
 public:
  // Every message box (with its title) and status text (without), in order; a run of status
  // texts that differ only in their numbers keeps its last.
  struct Shown {
    std::string title;
    std::string text;
  };
  const std::vector<Shown>& shown() const { return shown_; }

  // Questions get the queued answers first, then their default answer: Yes, OK, or Cancel for a
  // three-way question. Message boxes also go to standard error.
  Answer Ask(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override;
  void SetStatusText(const std::string& text) override;
  // File dialogs take the queued file names; none queued is Cancel.
  std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest& request) override;

  // For scripts: the answers to the next questions and file dialogs, every question answered
  // Yes (or OK) while `on`, and prompts echoed to standard error as they change.
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  void QueueFile(const std::string& path) { files_.push_back(path); }
  void AnswerYes(bool on) { answerYes_ = on; }
  void EchoStatus(bool on) { echoStatus_ = on; }

 private:
  std::optional<FileDialogResult> NextFile();

  std::vector<Shown> shown_;
  std::deque<Answer> answers_;
  std::deque<std::string> files_;
  bool answerYes_ = false;
  bool echoStatus_ = false;
};

}  // namespace nvx::cli
