// What a job could not do as asked, what it left out by rule and what it changed on its own.
#pragma once

#include <string>
#include <vector>

namespace nvx {

// The kinds of finding, as the command-line tool names them in its JSON.
namespace finding_kind {
// Warnings: part of the job could not be done as drawn.
inline constexpr char kOpenOutline[] = "open_outline";      // an outline that does not close: not cut
inline constexpr char kCollapsed[] = "collapsed";           // the kerf's offset left nothing of a chain
inline constexpr char kNarrowFeature[] = "narrow_feature";  // the offset lost part of a chain
inline constexpr char kOffsetJoin[] = "offset_join";        // two moved segments could not be joined as drawn
inline constexpr char kDuplicateChain[] = "duplicate_chain";  // a chain on top of one already cut: not cut again
inline constexpr char kChainLimit[] = "chain_limit";        // chaining stopped when the numbers ran out
inline constexpr char kNoLeadRoom[] = "no_lead_room";       // no lead fits in the scrap: pierced on the cut
inline constexpr char kReadStopped[] = "read_stopped";      // the drawing holds more than the store takes: the rest not read
inline constexpr char kCrossesItself[] = "crosses_itself";  // an outline crossing itself: its side unknown, not cut
inline constexpr char kCutsPart[] = "cuts_part";            // the cut would pass within half the kerf of a part: not cut
// Left out by rule.
inline constexpr char kDuplicate[] = "duplicate";           // an element lying on top of another
inline constexpr char kConstruction[] = "construction";     // drawn dotted or dash-dot: construction, centre lines
inline constexpr char kHiddenLayer[] = "hidden_layer";      // on a layer the drawing has off or frozen
inline constexpr char kLayerFilter[] = "layer_filter";      // on a layer the command line left out
// Changed on the job's own account.
inline constexpr char kGapClosed[] = "gap_closed";          // an outline closed across a gap within the tolerance
inline constexpr char kOpenOnLine[] = "open_on_line";       // an open chain cut on its line, as asked
inline constexpr char kStartMoved[] = "start_moved";        // a start moved to where its lead fits
inline constexpr char kSmallerLead[] = "smaller_lead";      // a lead smaller than asked, straight, or left off
}  // namespace finding_kind

struct JobFinding {
  std::string kind;     // one of finding_kind
  int chain = 0;        // the chain concerned; 0 for none
  bool placed = false;  // whether x and y say where
  double x = 0, y = 0;
  int count = 1;        // how many things it stands for (elements left out by one rule)
  std::string words;    // what the user reads
};

struct JobReport {
  std::vector<JobFinding> warnings;  // could not be done as drawn
  std::vector<JobFinding> skipped;   // left out by rule
  std::vector<JobFinding> notes;     // changed on the job's own account

  bool Clean() const { return warnings.empty(); }
  void Append(const JobReport& other) {
    warnings.insert(warnings.end(), other.warnings.begin(), other.warnings.end());
    skipped.insert(skipped.end(), other.skipped.begin(), other.skipped.end());
    notes.insert(notes.end(), other.notes.begin(), other.notes.end());
  }
};

// A finding about chain `chain` at (x, y).
JobFinding FindingAt(const char* kind, int chain, double x, double y, std::string words);

// "(12.5, -3)": a point as findings write it, to three decimals at most.
std::string PointWords(double x, double y);
// A length as findings write it, to four decimals at most.
std::string LengthWords(double length);

}  // namespace nvx
