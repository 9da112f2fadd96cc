// The headless tool's platform: default answers, message boxes echoed to standard error.
#include "cli/CliPlatform.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace nvx::cli {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the texts are equal once their digits are taken out: progress texts that only
// count on compare equal. Compared in place, as a big file sends such texts by the thousand:
// equal stretches are passed at once, and where the texts part, digits are skipped on both.
bool EqualWithoutDigits(std::string_view a, std::string_view b) {
  // The usual pair: the same text with another number at its end.
  while (!a.empty() && IsDigit(a.back())) a.remove_suffix(1);
  while (!b.empty() && IsDigit(b.back())) b.remove_suffix(1);
  if (a == b) return true;
  for (;;) {
    const auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    a.remove_prefix(static_cast<std::size_t>(i - a.begin()));
    b.remove_prefix(static_cast<std::size_t>(j - b.begin()));
    const bool skipped = (!a.empty() && IsDigit(a.front())) || (!b.empty() && IsDigit(b.front()));
    while (!a.empty() && IsDigit(a.front())) a.remove_prefix(1);
    while (!b.empty() && IsDigit(b.front())) b.remove_prefix(1);
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    if (!skipped) return false;
  }
}

bool AsksYesOrNo(Buttons buttons) { return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel; }

// A queued answer in the words of the question: Yes and OK, No and Cancel stand for each other.
Answer InTheQuestionsWords(Answer answer, Buttons buttons) {
  const bool positive = answer == Answer::Yes || answer == Answer::Ok;
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return positive ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo: return positive ? Answer::Yes : Answer::No;
    case Buttons::YesNoCancel: return answer == Answer::Ok ? Answer::Yes : answer;
  }
  return answer;
}

}  // namespace

Answer CliPlatform::Ask(const std::string& title, const std::string& text, Buttons buttons, Icon) {
  shown_.push_back({title, text});
  std::cerr << title << ": " << text << '\n';
  if (answerYes_) return AsksYesOrNo(buttons) ? Answer::Yes : Answer::Ok;
  if (buttons != Buttons::Ok && !answers_.empty()) {
    const Answer answer = answers_.front();
    answers_.pop_front();
    return InTheQuestionsWords(answer, buttons);
  }
  return DefaultAnswer(buttons);
}

void CliPlatform::SetStatusText(const std::string& text) {
  if (text.empty()) return;
  // Keep only the last of a run of progress texts, so a big file does not report every line count.
  if (!shown_.empty() && shown_.back().title.empty() && EqualWithoutDigits(shown_.back().text, text)) {
    shown_.back().text = text;
    return;
  }
  shown_.push_back({{}, text});
  if (echoStatus_) std::cerr << text << '\n';
}

std::optional<FileDialogResult> CliPlatform::NextFile() {
  if (files_.empty()) return std::nullopt;
  FileDialogResult result;
  result.path = files_.front();
  files_.pop_front();
  return result;
}

std::optional<FileDialogResult> CliPlatform::OpenFileDialog(const FileDialogRequest&) { return NextFile(); }

std::optional<FileDialogResult> CliPlatform::SaveFileDialog(const FileDialogRequest&) { return NextFile(); }

}  // namespace nvx::cli
