// What the subcommands of nvx-cli share on their command lines: help, usage errors, problems.
#pragma once

#include <string>

namespace nvx::cli {

// A subcommand as typed after nvx-cli ("burn") with its usage text.
struct CommandUsage {
  const char* name;
  const char* text;
};

// True when "--help" or "-h" is among the subcommand's arguments (argv[2] on).
bool AsksForHelp(int argc, char** argv);

// The usage on standard output; returns the exit status of a help request (0).
int PrintHelp(const CommandUsage& usage);

// "nvx-cli NAME: PROBLEM", a blank line and the usage on standard error; returns the exit
// status of bad usage (2).
int UsageError(const CommandUsage& usage, const std::string& problem);

// "nvx-cli NAME: TEXT" on standard error, for what went wrong or was left out.
void ReportProblem(const char* name, const std::string& text);

// The whole text as one finite number; a leading "+" is allowed.
bool ReadNumber(const std::string& text, double& value);

}  // namespace nvx::cli
