// A Platform for tests: answers questions from a queue and records everything shown.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <string>
#include <vector>

#include "core/Platform.h"

namespace nvx::test {

struct ShownEvent {
  enum class Kind { Message, Beep, Status, Title, Progress };
  Kind kind;
  std::string title;  // message box title
  std::string text;   // message text, status text or window title
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
};

class ScriptedPlatform : public Platform {
 public:
  // Answers given to the next questions, in order. A question with the queue empty gets the
  // default answer (Ok; Yes for Yes/No; Cancel for Yes/No/Cancel) and is recorded as unscripted.
  std::deque<Answer> answers;
  std::deque<std::optional<FileDialogResult>> fileAnswers;
  std::vector<ShownEvent> events;
  int unscriptedQuestions = 0;
  bool answerYes = false;  // every question answered Yes (or OK), before the queue
  int processEventsCalls = 0;
  std::vector<std::string> startedPrograms;
  std::vector<std::vector<std::string>> startedArguments;  // one list per started program
  std::vector<bool> startedThroughShell;
  bool startSucceeds = true;
  std::int64_t nextTask = 1000;              // task ids handed out by StartProgram
  std::vector<std::int64_t> runningTasks;    // started and not ended; tests may remove ids
  std::vector<std::string> runningTitles;    // window titles that BringToFront finds
  std::vector<std::pair<std::int64_t, std::string>> broughtToFront;

  Answer Ask(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override;
  void Beep(int sound) override;
  void SetStatusText(const std::string& text) override;
  void SetWindowTitle(const std::string& title) override;
  void ShowProgress(int maximum) override;
  void SetProgress(int value) override;
  void HideProgress() override;
  void ProcessEvents() override { ++processEventsCalls; }
  std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest& request) override;
  std::int64_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingFolder, bool shellOpen) override;
  bool BringToFront(std::int64_t task, const std::string& windowTitle) override;

  // Recorded message boxes only.
  std::vector<ShownEvent> Messages() const;
  int Beeps() const;
  std::string LastStatus() const;
  std::string LastTitle() const;
};

}  // namespace nvx::test
