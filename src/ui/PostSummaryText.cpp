// The post window's summary line: the time estimate and the counts and distances of a post.
#include "ui/PostSummaryText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Workspace.h"
#include "post/PostJob.h"
#include "toolpath/BackplotTexts.h"

namespace nvx::ui {

namespace {

// The words of the summary that have no numbered text of their own.
constexpr char kTimeWord[] = "Time: ";
constexpr char kPiercesWord[] = "Pierces: ";
constexpr char kRapidsWord[] = "Rapids: ";
constexpr char kFeedsWord[] = "Feeds: ";
constexpr char kArcsWord[] = "Arcs: ";
constexpr int kFeedDistanceText = 1026;   // "Feed distance:"
constexpr int kRapidDistanceText = 1137;  // "Rapid distance:"
constexpr char kGap[] = "   ";

}  // namespace

std::string DurationText(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Whole seconds as a long long: a toolpath takes hours, never centuries, but a garbage
  // feedrate can make the estimate huge and the conversion must not overflow.
  const double rounded = std::min(std::round(seconds), 9.0e15);
  const auto total = static_cast<long long>(rounded);
  char text[40];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

std::string PostSummaryLine(const Workspace& ws, const PostSummary& summary) {
  std::string line = kTimeWord + DurationText(summary.timeSeconds);
  line += kGap + std::string(kPiercesWord) + std::to_string(summary.pierces);
  line += kGap + std::string(kRapidsWord) + std::to_string(summary.rapids);
  line += kGap + std::string(kFeedsWord) + std::to_string(summary.feeds);
  line += kGap + std::string(kArcsWord) + std::to_string(summary.arcs);
  line += kGap + ws.Text(kFeedDistanceText) + " " + FormatDistance(summary.feedDistance);
  line += kGap + ws.Text(kRapidDistanceText) + " " + FormatDistance(summary.rapidDistance);
  return line;
}

}  // namespace nvx::ui
