// The Layer Status dialog's rules: selection, visible and tool boxes, names, Accept and Cancel.
#include "display/LayerSettings.h"

#include <algorithm>

#include "core/Workspace.h"

namespace nvx {
namespace {

// Valid layers are 0 to kLayerCount - 1; the setters ignore any other number rather than index out
// of range.
bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

void LayerDialogState::Open(const LayerTable& layers) {
  // A current layer out of range falls back to 0, which keeps selected_ a valid index for Accept
  // and the Visible heading.
  selected_ = IsLayer(layers.CurrentLayer) ? layers.CurrentLayer : 0;
  // The visibility at opening is what Cancel restores and what Accept compares against when it
  // decides on a redraw.
  std::copy_n(layers.LayerVisible.begin(), kLayerCount, remembered_.begin());
  // Names are edited on this copy; the table takes them only on Accept, and only if one was
  // edited.
  names_ = layers.LayerName;
  namesEdited_ = false;
  toolClicked_ = false;
}

void LayerDialogState::Select(int layer) {
  if (IsLayer(layer)) selected_ = layer;
}

void LayerDialogState::SetVisible(LayerTable& layers, int layer, bool on) {
  if (IsLayer(layer)) layers.LayerVisible[Index(layer)] = on;
}

void LayerDialogState::ToggleAllVisible(LayerTable& layers) {
  // sharedVisible_ is not reset by Open, so the alternation carries on across openings: hide,
  // show, hide, and so on.
  sharedVisible_ = !sharedVisible_;
  for (int layer = 0; layer < kLayerCount; ++layer) layers.LayerVisible[Index(layer)] = sharedVisible_;
  // Set after the loop, so the selected layer stays visible even on a hiding click.
  layers.LayerVisible[Index(selected_)] = true;
}

void LayerDialogState::SetToolLayer(LayerTable& layers, int layer, bool on) {
  if (!IsLayer(layer)) return;
  layers.ToolLayer[Index(layer)] = on;
  toolClicked_ = true;
}

void LayerDialogState::AllToolLayersOn(LayerTable& layers) {
  layers.ToolLayer.fill(true);
  toolClicked_ = true;
}

void LayerDialogState::SetName(int layer, const std::string& name) {
  if (!IsLayer(layer)) return;
  names_[Index(layer)] = name.substr(0, kLayerNameLength);
  namesEdited_ = true;
}

LayerAcceptEffects LayerDialogState::Accept(Workspace& ws) {
  LayerTable& layers = ws.layers;
  layers.CurrentLayer = selected_;
  SetCurrentColour(ws, layers.LayerColour[Index(selected_)]);
  SaveUserSetting(ws, "Layer", "LayerOn", std::to_string(selected_));
  if (namesEdited_) {
    layers.LayerName = names_;
    for (int layer = 0; layer < kLayerCount; ++layer)
      SaveUserSetting(ws, "Layer", std::to_string(layer) + "Name", names_[Index(layer)]);
  }
  LayerAcceptEffects effects;
  // A box turned off and back on before Accept matches the remembered state and gives no redraw
  // unless a tool box was clicked.
  effects.redraw = toolClicked_ || !std::equal(remembered_.begin(), remembered_.end(), layers.LayerVisible.begin());
  // Cleared so that a later Accept without edits neither stores the names again nor redraws for an
  // old tool click.
  namesEdited_ = false;
  toolClicked_ = false;
  return effects;
}

void LayerDialogState::Cancel(LayerTable& layers) {
  std::copy(remembered_.begin(), remembered_.end(), layers.LayerVisible.begin());
}

void LayerDialogState::MakeSelectedCurrent(Workspace& ws) {
  ws.layers.CurrentLayer = selected_;
  SetCurrentColour(ws, ws.layers.LayerColour[Index(selected_)]);
}

void SetLayerColour(Workspace& ws, int layer, int colour) {
  if (!IsLayer(layer)) return;
  ws.layers.LayerColour[static_cast<std::size_t>(layer)] = colour;
  SaveUserSetting(ws, "Layer", std::to_string(layer) + "Colour", std::to_string(colour));
}

void SetCurrentColour(Workspace& ws, int colour) {
  // No write when the pen colour is unchanged, so an Accept that keeps the same colour stores
  // nothing under "Colour".
  if (ws.layers.CurrentColour == colour) return;
  ws.layers.CurrentColour = colour;
  SaveUserSetting(ws, "Colour", "Pen", std::to_string(colour));
}

}  // namespace nvx
