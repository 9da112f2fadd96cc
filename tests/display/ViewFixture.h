// A workspace with an 800 x 600 main viewport and counted redraws, for the view tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/SurfaceSet.h"
#include "support/ScriptedPlatform.h"
#include "ViewFakeSurface.h"

namespace nvx::test {

// Attaches an 800 x 600 surface to viewport 0 and three 200 x 200 surfaces to viewports 1 to 3.
// Every layer starts visible, and a redraw hook counts redraws by viewport number.
class ViewFixture : public ::testing::Test {
 protected:
  ViewFixture() {
    ws.messages.SetFirstDefaults();
    ws.layers.LayerVisible.fill(true);
    surfaces.Attach(0, &main);
    // small[i - 1] goes to viewport i, so viewport 1 gets the first small surface.
    for (int i = 1; i <= 3; ++i) surfaces.Attach(i, &small[static_cast<std::size_t>(i - 1)]);
    // The counter array has five slots and is indexed directly by viewport number.
    ws.views.hooks.redraw = [this](int viewport) { ++redraws[static_cast<std::size_t>(viewport)]; };
  }

  // NewSlot makes a new slot, and the filled buffer is then saved into slot ElementCount.
  void Add(int type, std::array<double, 6> p, int colour = 1, std::string text = {}) {
    NewSlot(ws);
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.type = type;
    ws.CurrentElement.colour = colour;
    // p[0] to p[5] land in P[1] to P[6]; P[0] keeps the value of a fresh ElementBuffer.
    for (std::size_t i = 0; i < 6; ++i) ws.CurrentElement.P[i + 1] = p[i];
    ws.CurrentElement.text = std::move(text);
    SaveElem(ws, ws.store.ElementCount);
  }

  // The 100 x 50 rectangle from the origin, as four lines.
  void AddRectangle() {
    Add(element_type::kLine, {0, 0, 0, 100, 0, 0});
    Add(element_type::kLine, {100, 0, 0, 100, 50, 0});
    Add(element_type::kLine, {100, 50, 0, 0, 50, 0});
    Add(element_type::kLine, {0, 50, 0, 0, 0, 0});
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const ShownEvent& e : platform.Messages()) texts.push_back(e.text);
    return texts;
  }

  // Only status events are kept, in the order the platform recorded them; message-box texts come
  // from MessageTexts instead.
  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const ShownEvent& e : platform.events)
      if (e.kind == ShownEvent::Kind::Status) texts.push_back(e.text);
    return texts;
  }

  ScriptedPlatform platform;
  Workspace ws{platform};
  ViewFakeSurface main{800, 600};
  std::array<ViewFakeSurface, 3> small{ViewFakeSurface{200, 200}, ViewFakeSurface{200, 200}, ViewFakeSurface{200, 200}};
  SurfaceSet surfaces;
  std::array<int, 5> redraws{};
};

}  // namespace nvx::test
