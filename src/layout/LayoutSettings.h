// The seven layout fields: their texts, their values, and the per-user plate values behind them.
#pragma once

#include <string>

namespace nvx {

struct Workspace;
class LayoutHost;

// The fields as typed; each may hold an expression.
struct LayoutFields {
  std::string programNumber;  // used only when its value is above 0
  std::string plateLength;    // the plate's size in Y
  std::string plateWidth;     // the plate's size in X
  std::string xScrap;         // margin on each side of the part in X
  std::string yScrap;         // margin on each side of the part in Y
  std::string xOffset;        // corner of the first cell on the plate
  std::string yOffset;
};

// The fields' values, read each time a layout runs.
struct LayoutSettings {
  double programNumber = 0;
  double plateLength = 0;
  double plateWidth = 0;
  double xScrap = 10;
  double yScrap = 10;
  double xOffset = 0;
  double yOffset = 0;
};

// The fields as the window first shows them: the plate's Length and Width as the plate
// register last loaded them (empty when never), the scrap allowances as last accepted ("10"
// when never), offsets "0", and the program number kept in the workspace.
LayoutFields InitialLayoutFields(const Workspace& ws);

LayoutSettings EvaluateLayoutFields(const LayoutFields& fields, LayoutHost& host);

// An accepted layout keeps its scrap allowances for the next one.
void SaveScrapFields(Workspace& ws, const LayoutFields& fields);

}  // namespace nvx
