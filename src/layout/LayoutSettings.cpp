// The seven layout fields: their texts, their values, and the per-user plate values behind them.
#include "layout/LayoutSettings.h"

#include "core/Workspace.h"
#include "layout/LayoutHost.h"

namespace nvx {

namespace {

// The per-user settings section that holds the plate values and the scrap allowances.
constexpr char kPlateSection[] = "Plate";
constexpr char kDefaultScrap[] = "10";

// Only an empty stored value falls back; a stored "0" is kept.
std::string OrDefault(std::string value, const char* fallback) { return value.empty() ? fallback : value; }

}  // namespace

LayoutFields InitialLayoutFields(const Workspace& ws) {
  LayoutFields fields;
  fields.programNumber = ws.layout.programNumber;
  fields.plateLength = GetUserSetting(ws, kPlateSection, "Length");
  fields.plateWidth = GetUserSetting(ws, kPlateSection, "Width");
  // Scrap falls back to "10" when never saved; length and width stay empty.
  fields.xScrap = OrDefault(GetUserSetting(ws, kPlateSection, "XScrap"), kDefaultScrap);
  fields.yScrap = OrDefault(GetUserSetting(ws, kPlateSection, "YScrap"), kDefaultScrap);
  // The offsets always start at "0" and are never read from the settings.
  fields.xOffset = "0";
  fields.yOffset = "0";
  return fields;
}

LayoutSettings EvaluateLayoutFields(const LayoutFields& fields, LayoutHost& host) {
  LayoutSettings settings;
  // Each field is evaluated by the host as an expression.
  settings.programNumber = host.Evaluate(fields.programNumber);
  settings.plateLength = host.Evaluate(fields.plateLength);
  settings.plateWidth = host.Evaluate(fields.plateWidth);
  settings.xScrap = host.Evaluate(fields.xScrap);
  settings.yScrap = host.Evaluate(fields.yScrap);
  settings.xOffset = host.Evaluate(fields.xOffset);
  settings.yOffset = host.Evaluate(fields.yOffset);
  return settings;
}

// Only the scrap allowances are saved; the plate's size is not.
void SaveScrapFields(Workspace& ws, const LayoutFields& fields) {
  SaveUserSetting(ws, kPlateSection, "XScrap", fields.xScrap);
  SaveUserSetting(ws, kPlateSection, "YScrap", fields.yScrap);
}

}  // namespace nvx
