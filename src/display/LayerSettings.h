// The Layer Status dialog's rules: selection, visible and tool boxes, names, Accept and Cancel.
#pragma once

#include <array>
#include <string>

#include "core/Layers.h"

namespace nvx {

struct Workspace;

// What the window must do after Accept.
struct LayerAcceptEffects {
  bool redraw = false;  // a visibility changed or a tool box was clicked
};

// The working state of the dialog. It lives as long as the dialog, which is hidden and not
// destroyed between uses, so the alternating "Visible" heading state carries over.
class LayerDialogState {
 public:
  // Opening: the current layer selected, the visibility remembered, names taken from the table.
  void Open(const LayerTable& layers);

  void Select(int layer);
  int Selected() const { return selected_; }

  // A visible box takes effect at once.
  void SetVisible(LayerTable& layers, int layer, bool on);
  // The "Visible" heading: every box set to one state that alternates with each click, the
  // selected layer's box always left on.
  void ToggleAllVisible(LayerTable& layers);

  // Tool boxes are the flags themselves; a click only marks that the picture must be redrawn.
  void SetToolLayer(LayerTable& layers, int layer, bool on);
  void AllToolLayersOn(LayerTable& layers);

  // A name field edited; longer names are cut to the layer name length.
  void SetName(int layer, const std::string& name);
  const std::string& Name(int layer) const { return names_[Index(layer)]; }

  // The selected layer becomes current with its colour; "LayerOn", edited names and a changed
  // pen are stored. Visibility already follows the boxes.
  LayerAcceptEffects Accept(Workspace& ws);
  // Every visible box (and with it LayerVisible) back to what it was on opening.
  void Cancel(LayerTable& layers);

  // The "Colour" button: the selected layer becomes current and the pen takes its colour,
  // ready for the Colour Selector.
  void MakeSelectedCurrent(Workspace& ws);

 private:
  static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }

  int selected_ = 0;
  std::array<bool, kLayerCount> remembered_{};
  std::array<std::string, kLayerCount> names_;
  bool namesEdited_ = false;
  bool toolClicked_ = false;
  bool sharedVisible_ = true;  // flips before use, so the first heading click hides
};

// A layer's colour set and its colour key stored (per-user "Layer", "<n>Colour").
void SetLayerColour(Workspace& ws, int layer, int colour);
// The current drawing colour set and stored as "Colour"/"Pen" when it changes.
void SetCurrentColour(Workspace& ws, int colour);

}  // namespace nvx
