// The Window > Colour commands: drawing colour, paper, system colours and the special colours.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace nvx {
struct Workspace;
class SurfaceSet;
}  // namespace nvx

namespace nvx::ui {

class ColourSelector;

// Marks the colour commands this program carries out as available.
void MakeColourCommandsAvailable(Workspace& ws);

// Runs the colour command of menu item `id`; false when `id` is not a colour command.
bool RunColourCommand(const QString& id, Workspace& ws, SurfaceSet& surfaces, ColourSelector& selector,
                      QWidget* parent);

// The Colour Selector opened with the drawing colour; a different choice becomes the drawing
// colour and the current layer's colour. Delete by colour belongs to the delete commands.
void ChooseDrawingColour(Workspace& ws, ColourSelector& selector);

// Calls `clicked` on a left click on `colourBar`, which then no longer reaches its parent.
void OnColourBarClick(QWidget* colourBar, std::function<void()> clicked);

}  // namespace nvx::ui
