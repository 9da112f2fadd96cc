// Shared set-up of the rendering tests: a workspace, a recording surface and element helpers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/RenderState.h"
#include "display/SurfaceSet.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPlatform.h"

namespace nvx::test {

// A 200 x 100 main viewport at scale 1 whose origin is the bottom-left pixel corner, so a
// drawing point (x, y) lands on pixel (x, 100 - y).
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  RenderTest() {
    ws.messages.SetFirstDefaults();
    SetView(0, 1, 0, kHeight);
    surfaces.Attach(0, &surface);
  }

  void SetView(int viewport, float scale, double offsetX, double offsetY) {
    ViewState& v = ws.views[viewport];
    v.scale = scale;
    v.offsetX = offsetX;
    v.offsetY = offsetY;
    v.width = kWidth;
    v.height = kHeight;
  }

  RenderTarget Target(int viewport = 0) { return {ws, surface, ws.views[viewport], viewport, state}; }

  ElementBuffer& Current(int type, std::array<double, 7> p, int colour = 3, int layer = 0, double extra = 0) {
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.type = type;
    ws.CurrentElement.P = p;
    ws.CurrentElement.colour = colour;
    ws.CurrentElement.layer = layer;
    ws.CurrentElement.extraValue = extra;
    return ws.CurrentElement;
  }

  // Saves the current element into a new slot of the drawing.
  void Store() {
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
  }

  ScriptedPlatform platform;
  Workspace ws{platform};
  RecordingSurface surface{kWidth, kHeight};
  SurfaceSet surfaces;
  RenderState state;
};

inline double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace nvx::test
