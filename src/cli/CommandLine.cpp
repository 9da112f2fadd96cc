/*
 * Helpers every subcommand uses for its command line: spotting a help request, printing usage for
 * help (exit 0) or for bad usage (exit 2), reporting a problem on standard error, and reading one
 * option value as a finite number.
 */
#include "cli/CommandLine.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <system_error>

namespace nvx::cli {

bool AsksForHelp(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

int PrintHelp(const CommandUsage& usage) {
  std::cout << usage.text;
  return 0;
}

int UsageError(const CommandUsage& usage, const std::string& problem) {
  std::cerr << "nvx-cli " << usage.name << ": " << problem << "\n\n" << usage.text;
  return 2;
}

void ReportProblem(const char* name, const std::string& text) { std::cerr << "nvx-cli " << name << ": " << text << '\n'; }

bool ReadNumber(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars does not accept a leading "+", so it is skipped here. A lone "+" leaves
  // nothing to parse and fails.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The number must use the whole text and be finite: "12abc" fails on the leftover text, and
  // "1e999" fails as out of range.
  return error == std::errc() && end == last && std::isfinite(value);
}

}  // namespace nvx::cli
