// The Window > Colour commands: drawing colour, paper, system colours and the special colours.
#include "ui/ColourCommands.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPalette>

#include <array>
#include <optional>

#include "core/SettingKeys.h"
#include "core/Workspace.h"
#include "display/ColourChoices.h"
#include "display/DisplayHooks.h"
#include "ui/ColourSelector.h"
#include "ui/ImageSurface.h"

namespace nvx::ui {
namespace {

// Pairs a menu id with its index into ws.user.colours.
struct SpecialColour {
  const char* menuId;
  int colourNumber;
};

// "Taper..." and "Alternate..." are hidden in this build.
constexpr std::array<SpecialColour, 5> kSpecialColours = {{{"mnuWColourGroup", 18},
                                                           {"mnuWColourStop", 16},
                                                           {"mnuWColourChain", 17},
                                                           {"mnuWColourRapids", 20},
                                                           {"mnuWColourFeeds", 21}}};

// Alpha is dropped; only red, green and blue go to Rgb.
std::uint32_t FromQColor(const QColor& colour) { return Rgb(colour.red(), colour.green(), colour.blue()); }

// The standard colour dialog; nothing when cancelled.
std::optional<std::uint32_t> PickRgb(std::uint32_t initial, QWidget* parent) {
  // An invalid colour means the dialog was cancelled.
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

// The system Base colour goes to ChoosePaper along with the choice, and the viewports are redrawn
// only when it reports a change.
void ChoosePaperColour(Workspace& ws, SurfaceSet& surfaces, QWidget* parent) {
  const std::optional<std::uint32_t> chosen = PickRgb(ws.user.colours[ScreenColours::kPaper], parent);
  if (!chosen) return;
  const std::uint32_t systemWindow = FromQColor(QApplication::palette().color(QPalette::Base));
  // The window has no axis label widgets of its own yet; the viewports show the new paper.
  if (ChoosePaper(ws, *chosen, systemWindow).changed) RedrawAll(ws, surfaces);
}

// Uses the palette's Window colour and always redraws.
void UseSystemColourCommand(Workspace& ws, SurfaceSet& surfaces) {
  UseSystemColours(ws, FromQColor(QApplication::palette().color(QPalette::Window)));
  RedrawAll(ws, surfaces);
}

void ChooseSpecialColour(Workspace& ws, int colourNumber, QWidget* parent) {
  // Nothing is redrawn: the next redraw uses the new colour.
  if (const std::optional<std::uint32_t> chosen = PickRgb(ws.user.colours[colourNumber], parent))
    ChooseScreenColour(ws, colourNumber, *chosen);
}

// Turns a left click on the watched widget into `clicked`, run on release. Left press and release
// are both consumed. Other buttons' presses and releases return false and pass on. The filter's
// parent is the colour bar, so it is deleted with the bar.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> clicked) : QObject(parent), clicked_(std::move(clicked)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
      return QObject::eventFilter(watched, event);
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonRelease) clicked_();
    return true;
  }

 private:
  std::function<void()> clicked_;
};

}  // namespace

// Turns on the three fixed colour commands and every special colour.
void MakeColourCommandsAvailable(Workspace& ws) {
  for (const char* id : {"mnuWColourGeometry", "mnuWColourPaper", "mnuWColourSystem"}) ws.menus.SetAvailable(id, true);
  for (const SpecialColour& special : kSpecialColours) ws.menus.SetAvailable(special.menuId, true);
}

// Returns false only for an id that matches none of these commands.
bool RunColourCommand(const QString& id, Workspace& ws, SurfaceSet& surfaces, ColourSelector& selector,
                      QWidget* parent) {
  if (id == "mnuWColourGeometry") {
    ChooseDrawingColour(ws, selector);
  } else if (id == "mnuWColourPaper") {
    ChoosePaperColour(ws, surfaces, parent);
  } else if (id == "mnuWColourSystem") {
    UseSystemColourCommand(ws, surfaces);
  } else {
    for (const SpecialColour& special : kSpecialColours) {
      if (id != special.menuId) continue;
      ChooseSpecialColour(ws, special.colourNumber, parent);
      return true;
    }
    return false;
  }
  return true;
}

// The selector opens at the current layer colour. A cancelled choice changes nothing.
void ChooseDrawingColour(Workspace& ws, ColourSelector& selector) {
  const int opened = ws.layers.CurrentColour;
  if (const std::optional<int> chosen = selector.Choose(opened)) AcceptColourChoice(ws, opened, *chosen);
}

void OnColourBarClick(QWidget* colourBar, std::function<void()> clicked) {
  // A null bar gets no filter.
  if (colourBar) colourBar->installEventFilter(new ClickFilter(colourBar, std::move(clicked)));
}

}  // namespace nvx::ui
