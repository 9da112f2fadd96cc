// A workspace with a drawing in it, and readers of the candidates written to its scratch slots.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/Candidates.h"
#include "geometry/LineNormalForm.h"
#include "geometry/PlaneShapes.h"
#include "support/ScriptedPlatform.h"

namespace nvx::test {

// An arc or line as a candidate slot holds it.
struct SlotElement {
  int type = 0;
  int layer = 0;
  int colour = 0;
  double P[7] = {};
};

class CandidateSlotsTest : public ::testing::Test {
 protected:
  static constexpr int kDrawingCount = 40;  // the drawing's last slot while candidates are made
  static constexpr int kColour = 12;

  CandidateSlotsTest() {
    ws.messages.SetFirstDefaults();
    ws.store.ElementCount = kDrawingCount;
    ws.layers.CurrentColour = kColour;
  }

  SlotElement Slot(int index) const {
    const ElementRecord& record = ws.store[index];
    SlotElement e;
    e.type = DecodeType(record.code);
    e.layer = DecodeLayer(record.code);
    e.colour = record.colour;
    for (int k = 1; k <= 6; ++k) e.P[k] = record.P[static_cast<std::size_t>(k)];
    return e;
  }

  // The candidates of a result, in the order they were offered.
  std::vector<SlotElement> Candidates(const CandidateResult& result) const {
    std::vector<SlotElement> all;
    for (int slot = 2; slot < 2 + result.count; ++slot) all.push_back(Slot(slot));
    return all;
  }

  ScriptedPlatform platform;
  Workspace ws{platform};
};

inline Point2 ArcEndPoint(const SlotElement& arc, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180;
  return {arc.P[1] + arc.P[4] * std::cos(a), arc.P[2] + arc.P[4] * std::sin(a)};
}

// Distance of a point from the (infinite) line.
inline double DistanceFromLine(const LineNormalForm& line, const Point2& p) {
  return std::fabs(p.x * line.s - p.y * line.c - line.k);
}

inline double DistanceFromCircle(const Circle& circle, const Point2& p) {
  return std::fabs(std::hypot(p.x - circle.x, p.y - circle.y) - std::fabs(circle.r));
}

}  // namespace nvx::test
