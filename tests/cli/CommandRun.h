// Running a command line from a test as a user would, and taking what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace nvx::test {

struct CommandRun {
  int status = -1;  // the exit status; -1 when the command could not run or did not exit
  std::string out;  // standard output, with standard error when it was kept
};

// Runs `commandLine` through the shell; standard error is discarded unless `keepErrors` sends
// it along with standard output.
inline CommandRun RunCommand(const std::string& commandLine, bool keepErrors = false) {
  CommandRun run;
  FILE* pipe = popen((commandLine + (keepErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A path as one shell word (the test folders hold no single quotes).
inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// nvx-cli with `arguments`, already quoted.
inline CommandRun RunCli(const std::string& arguments, bool keepErrors = false) {
  return RunCommand("'" + std::string(NVX_CLI) + "' " + arguments, keepErrors);
}

}  // namespace nvx::test
