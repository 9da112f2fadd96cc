/*
 * Builds a finding that carries a position, and turns points and lengths into the text that
 * findings show, both through FormatDecimals.
 */
#include "core/JobReport.h"

#include "core/TextNumbers.h"

namespace nvx {

JobFinding FindingAt(const char* kind, int chain, double x, double y, std::string words) {
  JobFinding finding;
  finding.kind = kind;
  finding.chain = chain;
  finding.placed = true;
  finding.x = x;
  finding.y = y;
  finding.words = std::move(words);
  return finding;
}

// Each coordinate is formatted with FormatDecimals bounds 0 and 3.
std::string PointWords(double x, double y) { return "(" + FormatDecimals(x, 0, 3) + ", " + FormatDecimals(y, 0, 3) + ")"; }

// Lengths use FormatDecimals bounds 0 and 4.
std::string LengthWords(double length) { return FormatDecimals(length, 0, 4); }

}  // namespace nvx
