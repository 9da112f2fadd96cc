// The post window's summary line: the time estimate and the counts and distances of a post.
#pragma once

#include <string>

namespace nvx {
struct PostSummary;
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

// "h:mm:ss", rounded to the nearest second; hours grow past 9 as they must ("12:00:05").
// A negative or non-finite time shows as "0:00:00".
std::string DurationText(double seconds);

// "Time: 0:01:05   Pierces: 3   Rapids: 4   Feeds: 12   Arcs: 6   Feed distance: 123.4   Rapid
// distance: 56.0": the distances with the backplot's words and number pattern, so that the
// two windows agree.
std::string PostSummaryLine(const Workspace& ws, const PostSummary& summary);

}  // namespace nvx::ui
