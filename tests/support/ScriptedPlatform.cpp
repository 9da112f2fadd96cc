/*
 * Stands in for the platform in tests by appending every message box, beep, status text, window
 * title and progress call to one event list, in call order. Questions and file dialogs are
 * answered from queues that a test fills beforehand. StartProgram records each call and hands out
 * task ids from nextTask, which BringToFront later looks for together with runningTitles.
 * Messages, Beeps, LastStatus and LastTitle read their answers back from the event list.
 */
#include "support/ScriptedPlatform.h"

#include "core/QuietPlatform.h"

#include <algorithm>

namespace nvx::test {

// The question is recorded before it is answered, so even a plain Ok box shows up in Messages. An
// Ok-only box never takes an entry from the queue, and answerYes takes precedence over the queue.
Answer ScriptedPlatform::Ask(const std::string& title, const std::string& text, Buttons buttons,
                             Icon icon) {
  events.push_back({ShownEvent::Kind::Message, title, text, buttons, icon});
  if (buttons == Buttons::Ok) return Answer::Ok;
  // With answerYes set, an Ok/Cancel box gets Ok and any other box gets Yes, including
  // Yes/No/Cancel.
  if (answerYes) return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  if (answers.empty()) {
    ++unscriptedQuestions;
    return DefaultAnswer(buttons);
  }
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedPlatform::Beep(int sound) {
  events.push_back({ShownEvent::Kind::Beep, {}, std::to_string(sound)});
}

void ScriptedPlatform::SetStatusText(const std::string& text) {
  events.push_back({ShownEvent::Kind::Status, {}, text});
}

void ScriptedPlatform::SetWindowTitle(const std::string& title) {
  events.push_back({ShownEvent::Kind::Title, {}, title});
}

void ScriptedPlatform::ShowProgress(int maximum) {
  // Progress events put "show", "value" or "hide" in the title to tell the three calls apart, with
  // the number in the text.
  events.push_back({ShownEvent::Kind::Progress, "show", std::to_string(maximum)});
}

void ScriptedPlatform::SetProgress(int value) {
  events.push_back({ShownEvent::Kind::Progress, "value", std::to_string(value)});
}

void ScriptedPlatform::HideProgress() { events.push_back({ShownEvent::Kind::Progress, "hide", {}}); }

// Each call uses up one queued entry. An empty queue gives nullopt, the same as a cancelled
// dialog.
std::optional<FileDialogResult> ScriptedPlatform::OpenFileDialog(const FileDialogRequest&) {
  if (fileAnswers.empty()) return std::nullopt;
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

std::optional<FileDialogResult> ScriptedPlatform::SaveFileDialog(const FileDialogRequest& request) {
  // Open and save dialogs share one queue, so a test lists their answers in the order the dialogs
  // appear.
  return OpenFileDialog(request);
}

std::int64_t ScriptedPlatform::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                            const std::string&, bool shellOpen) {
  startedPrograms.push_back(program);
  startedArguments.push_back(arguments);
  startedThroughShell.push_back(shellOpen);
  // A failed start is still recorded, but it returns 0 and uses no task id.
  if (!startSucceeds) return 0;
  const std::int64_t task = nextTask++;
  runningTasks.push_back(task);
  return task;
}

// A matching window title wins first. Otherwise task 0 never matches, and a test can make a
// started task count as gone by removing its id from runningTasks.
bool ScriptedPlatform::BringToFront(std::int64_t task, const std::string& windowTitle) {
  broughtToFront.emplace_back(task, windowTitle);
  if (!windowTitle.empty() && std::find(runningTitles.begin(), runningTitles.end(), windowTitle) != runningTitles.end())
    return true;
  return task != 0 && std::find(runningTasks.begin(), runningTasks.end(), task) != runningTasks.end();
}

std::vector<ShownEvent> ScriptedPlatform::Messages() const {
  std::vector<ShownEvent> out;
  std::copy_if(events.begin(), events.end(), std::back_inserter(out),
               [](const ShownEvent& e) { return e.kind == ShownEvent::Kind::Message; });
  return out;
}

int ScriptedPlatform::Beeps() const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [](const ShownEvent& e) {
    return e.kind == ShownEvent::Kind::Beep;
  }));
}

std::string ScriptedPlatform::LastStatus() const {
  // Scans from the newest event, and returns an empty string if no status was ever set.
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->kind == ShownEvent::Kind::Status) return it->text;
  return {};
}

std::string ScriptedPlatform::LastTitle() const {
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->kind == ShownEvent::Kind::Title) return it->text;
  return {};
}

}  // namespace nvx::test
