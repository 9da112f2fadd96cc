// Drawing scripts: one command per line, run through the same command machine as the window.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/Platform.h"

namespace nvx {

class CommandEngine;

// What a script needs of its host beyond the Platform interface: answers queued for the next
// questions and file dialogs, questions answered Yes while a File command runs, and the size of
// the main viewport's surface.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void QueueAnswer(Answer answer) = 0;
  virtual void QueueFile(const std::string& path) = 0;
  virtual void AnswerYes(bool on) = 0;
  virtual void ResizeViewport(int width, int height) = 0;
};

struct ScriptFailure {
  int line = 0;
  std::string reason;
};

class ScriptRunner {
 public:
  ScriptRunner(CommandEngine& engine, ScriptHost& host);

  // Runs one line; the reason when it cannot be run, else nothing.
  std::optional<std::string> RunLine(const std::string& line);
  // Runs every line; stops at the first that cannot be run.
  std::optional<ScriptFailure> Run(std::istream& in);

  // The lines a script may hold, for --help.
  static const char* Help();

 private:
  std::optional<std::string> Menu(const std::string& path);
  std::optional<std::string> Button(const std::string& name);
  std::optional<std::string> Click(const std::vector<std::string>& words);
  std::optional<std::string> Key(const std::string& name);
  std::optional<std::string> Values(const std::vector<std::string>& words);
  std::optional<std::string> Option(const std::string& name);
  std::optional<std::string> AnswerLine(const std::string& word);
  std::optional<std::string> Viewport(const std::vector<std::string>& words);
  std::optional<std::string> FileLine(const std::string& verb, const std::string& path);
  std::optional<std::string> DialogOpen() const;

  CommandEngine& engine_;
  ScriptHost& host_;
};

}  // namespace nvx
