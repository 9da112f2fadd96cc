// A started main window with a known view, driven by real mouse clicks and key presses, and
// what the command tests compare: the live elements and the pictures.
#pragma once

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/ViewTransform.h"
#include "ui/DrawingArea.h"
#include "ui/MenuBinder.h"
#include "ui/MessageBar.h"
#include "WindowTestSupport.h"

namespace nvx::ui::test {

// A live element as the tests compare it: its type and P1..P6.
struct Shape {
  int type = element_type::kLine;
  std::array<double, 6> P{};
};

inline Shape PointAt(double x, double y, double z = 0) { return {element_type::kPoint, {x, y, z, 0, 0, 0}}; }
inline Shape LineFrom(double x1, double y1, double x2, double y2) {
  return {element_type::kLine, {x1, y1, 0, x2, y2, 0}};
}
inline Shape ArcAt(double cx, double cy, double r, double start, double end) {
  return {element_type::kArc, {cx, cy, 0, r, start, end}};
}

inline bool operator==(const Shape& a, const Shape& b) {
  if (a.type != b.type) return false;
  for (std::size_t i = 0; i < 6; ++i)
    if (std::fabs(a.P[i] - b.P[i]) > 1e-9) return false;
  return true;
}

inline std::ostream& operator<<(std::ostream& out, const Shape& s) {
  out << "type " << s.type << " (";
  for (std::size_t i = 0; i < 6; ++i) out << (i ? ", " : "") << s.P[i];
  return out << ")";
}

class CommandWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    ws.messages.SetFirstDefaults();
    StartWindow(QSize(1280, 800));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    UseKnownView();
  }

  // 20 pixels per drawing unit with the origin at pixel (400, 300) of the drawing area, so that
  // drawing point (x, y) lies at pixel (400 + 20x, 300 - 20y). AutoFit is off, so that new
  // elements do not move the view.
  void UseKnownView() {
    ws.menus.SetChecked("mnuWAutoFit", false);
    ViewState& view = ws.views[0];
    view.scale = 20;
    view.offsetX = 400;
    view.offsetY = 300;
    view.pickRadius = static_cast<float>(ws.options.GravityField / view.scale);
    ws.views.hooks.redraw(0);
    Settle();
  }

  DrawingArea& Area() { return window->drawingArea(); }

  QPoint Pixel(double x, double y) {
    const ViewPoint p = ToPixel(ws.views[0], x, y);
    return QPoint(static_cast<int>(std::lround(p.u)), static_cast<int>(std::lround(p.v)));
  }

  // The pointer moved to drawing point (x, y) and a button clicked there.
  void ClickAt(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = Pixel(x, y);
    QTest::mouseMove(&Area(), at);
    QTest::mouseClick(&Area(), button, Qt::NoModifier, at);
    Settle();
  }

  void Trigger(const char* id) {
    window->menus().Action(id)->trigger();
    Settle();
  }

  QString Prompt() { return window->messageBar().Prompt(); }

  QImage Picture() {
    Area().surface().Present();
    return Area().surface().image().copy();
  }

  void Save(QWidget& widget, const char* name) {
    EXPECT_TRUE(widget.grab().save(QString(NVX_ARTIFACT_DIR) + "/" + name)) << name;
  }
  void Save(const char* name) { Save(*window, name); }

  // Every live element of the drawing, in slot order.
  std::vector<Shape> Live() const {
    std::vector<Shape> shapes;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
      const ElementRecord& r = ws.store[slot];
      const int type = DecodeType(r.code);
      if (type >= 0) shapes.push_back({type, {r.P[1], r.P[2], r.P[3], r.P[4], r.P[5], r.P[6]}});
    }
    return shapes;
  }

  int LiveCandidates() const {
    int count = 0;
    for (int slot = 1; slot <= kScratchSlots; ++slot) count += DecodeType(ws.store[slot].code) >= 0;
    return count;
  }
};

}  // namespace nvx::ui::test
