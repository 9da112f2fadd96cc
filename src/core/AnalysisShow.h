// Showing the analysis texts: the strip's one line, the tall window's lines, and the show itself.
#pragma once

#include <string>

namespace nvx {

struct Workspace;
struct AnalysisTexts;

// The strip's line: the first and second text, two blanks and the third.
std::string StripAnalysisText(const AnalysisTexts& texts);

// The tall window's text: the three texts joined (two blanks before the third unless the first
// holds a "<"); unless the result holds a "<", trailing blanks go, every run of blanks becomes
// one line break, so that each item stands on a line of its own. A text with a "<" (a backplot
// summary) keeps its own line breaks.
std::string TallAnalysisText(const AnalysisTexts& texts);

// The analysis is shown (the window's hook draws it), appended to the log when that is on,
// and viewport 0 gets the focus.
void ShowAnalysisTexts(Workspace& ws);

}  // namespace nvx
