// What the strip and the tall window show of the analysis texts, and showing them.
#include "core/AnalysisShow.h"

#include "core/AnalysisLog.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr char kGap[] = "  ";

bool HoldsBracket(const std::string& text) { return text.find('<') != std::string::npos; }

// Blanks and the line breaks a text may end in are no part of the last item.
void TrimEnd(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
}

}  // namespace

std::string StripAnalysisText(const AnalysisTexts& texts) {
  return texts.AnalysisText1 + texts.AnalysisText2 + kGap + texts.AnalysisText3;
}

std::string TallAnalysisText(const AnalysisTexts& texts) {
  std::string joined = texts.AnalysisText1 + texts.AnalysisText2;
  if (!HoldsBracket(texts.AnalysisText1)) joined += kGap;
  joined += texts.AnalysisText3;
  TrimEnd(joined);
  if (HoldsBracket(joined)) return joined;
  std::string lines;
  bool pendingBreak = false;
  for (const char c : joined) {
    if (c == ' ') {
      // A leading blank, or one after a line break, makes no empty line.
      pendingBreak = !lines.empty() && lines.back() != '\n';
      continue;
    }
    if (pendingBreak) lines += '\n';
    pendingBreak = false;
    lines += c;
  }
  return lines;
}

void ShowAnalysisTexts(Workspace& ws) {
  ws.analysis.shown = true;
  if (ws.backplot.analysisChanged) ws.backplot.analysisChanged();
  AppendToAnalysisLog(ws);
  if (ws.views.hooks.focus) ws.views.hooks.focus(0);
}

}  // namespace nvx
