// Dimension > Select Font: the annotation font's face, the dimension text height and places.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/Workspace.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandTable.h"
#include "interaction/DialogBuilders.h"
#include "interaction/EvaluateValue.h"

namespace nvx {

namespace {

// The dialog's own code: the command table knows it by this, no pick follows.
constexpr int kFontStyleCode = 5607;
constexpr int kCaption = 413;        // "Set Font Style"
constexpr int kHeightLabel = 1096;   // "Height"
constexpr int kPlacesLabel = 1068;   // "Decimal Places"

bool SameFace(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The window's fonts with the current face chosen; the current face alone when the window
// offers none (no window), and put first when the window does not know it.
std::vector<std::string> FaceList(const Workspace& ws, int& chosen) {
  std::vector<std::string> faces;
  if (ws.hooks.screenFonts) faces = ws.hooks.screenFonts();
  const std::string& current = ws.options.FontName;
  const auto found = std::find_if(faces.begin(), faces.end(), [&](const std::string& f) { return SameFace(f, current); });
  if (found == faces.end()) {
    faces.insert(faces.begin(), current);
    chosen = 0;
  } else {
    chosen = static_cast<int>(found - faces.begin());
  }
  return faces;
}

void StartFontStyle(CommandEngine& e) {
  Workspace& ws = e.ws();
  e.StartCommand(kFontStyleCode, 0);
  const AnnotationValues& values = ws.user.annotation;
  ValueDialog dialog = MakeDialog(ws, DialogKind::FontStyle, kCaption,
                                  {{kHeightLabel, values.DimHeight}, {kPlacesLabel, std::round(values.DimPlaces)}});
  for (DialogField& field : dialog.fields) field.label += ' ';
  // The window shows the sample text in the face chosen in the list.
  dialog.list = FaceList(ws, dialog.listChoice);
  e.OpenDialog(std::move(dialog));
}

// The chosen face becomes the annotation font of screen and printer and is kept in the
// settings file; the height and places are kept for this user. A height that is no positive
// number keeps the one in force, as texts of no height would vanish.
void AcceptFontStyle(CommandEngine& e, const DialogValues& values) {
  Workspace& ws = e.ws();
  ws.command.CommandCode = 0;
  // The list the dialog showed, made again in the same order.
  int current = 0;
  const std::vector<std::string> faces = FaceList(ws, current);
  if (values.listChoice >= 0 && static_cast<std::size_t>(values.listChoice) < faces.size()) {
    ws.options.FontName = faces[static_cast<std::size_t>(values.listChoice)];
    WriteSetting(ws, "Options", "FontName", ws.options.FontName);
  }
  AnnotationValues& annotation = ws.user.annotation;
  if (values[0] > 0) annotation.DimHeight = values[0];
  annotation.DimPlaces = std::round(std::fabs(values[1]));
  SaveUserSetting(ws, "Options", "DimHeight", FormatValue(annotation.DimHeight));
  SaveUserSetting(ws, "Options", "DimPlaces", FormatValue(annotation.DimPlaces));
  // Every redraw makes the annotation font from these values again.
  if (ws.counts.AnnotationCount > 0 && ws.hooks.redrawAll) ws.hooks.redrawAll();
}

const CommandRow kFontStyleCommands[] = {
    {kFontStyleCode, "mnuDSelectFont", 0, StartFontStyle, nullptr, AcceptFontStyle},
};

}  // namespace

std::span<const CommandRow> FontStyleCommands() { return kFontStyleCommands; }

}  // namespace nvx
