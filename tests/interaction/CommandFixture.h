// A workspace with an 800 x 600 main viewport at 10 pixels per unit, the origin in its middle,
// and a command engine, for driving commands by clicks, keys and dialog values.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/DisplayHooks.h"
#include "display/SurfaceSet.h"
#include "display/ViewTransform.h"
#include "geometry/DeleteElements.h"
#include "geometry/ElementCreators.h"
#include "interaction/CommandEngine.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx::test {

// A live element as the tests compare it.
struct Shape {
  int type = element_type::kLine;
  std::array<double, 6> P{};
};

inline bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

inline bool SameShape(const Shape& a, const Shape& b) {
  if (a.type != b.type) return false;
  for (std::size_t i = 0; i < 6; ++i)
    if (!Near(a.P[i], b.P[i])) return false;
  return true;
}

inline std::ostream& operator<<(std::ostream& out, const Shape& s) {
  out << "type " << s.type << " (";
  for (std::size_t i = 0; i < 6; ++i) out << (i ? ", " : "") << s.P[i];
  return out << ")";
}

inline Shape PointAt(double x, double y, double z = 0) { return {element_type::kPoint, {x, y, z, 0, 0, 0}}; }
inline Shape LineFrom(double x1, double y1, double x2, double y2) {
  return {element_type::kLine, {x1, y1, 0, x2, y2, 0}};
}
inline Shape ArcAt(double cx, double cy, double r, double start, double end) {
  return {element_type::kArc, {cx, cy, 0, r, start, end}};
}

// One thing the user does: a left click at drawing coordinates, the open dialog accepted with
// these field texts, a menu item or button, or a key (pressed and released).
struct Gesture {
  enum class Kind { Click, Dialog, Item, Key } kind = Kind::Click;
  double x = 0, y = 0;
  std::vector<std::string> fields;
  std::string item;
  int key = 0;
  bool ctrl = false;

  static Gesture At(double x, double y) { return {Kind::Click, x, y, {}, {}, 0, false}; }
  static Gesture Typed(std::vector<std::string> fields) { return {Kind::Dialog, 0, 0, std::move(fields), {}, 0, false}; }
  static Gesture Item(std::string id) { return {Kind::Item, 0, 0, {}, std::move(id), 0, false}; }
  static Gesture Press(int key, bool ctrl = false) { return {Kind::Key, 0, 0, {}, {}, key, ctrl}; }
};

// Elements compared in slot order.
#define EXPECT_SHAPES(actual, ...)                                                      \
  do {                                                                                  \
    const std::vector<::nvx::test::Shape> expected_ = {__VA_ARGS__};                    \
    const std::vector<::nvx::test::Shape> actual_ = (actual);                           \
    ASSERT_EQ(actual_.size(), expected_.size()) << ::testing::PrintToString(actual_);   \
    for (std::size_t i_ = 0; i_ < expected_.size(); ++i_)                               \
      EXPECT_TRUE(::nvx::test::SameShape(actual_[i_], expected_[i_]))                   \
          << "element " << i_ << ": " << actual_[i_] << " expected " << expected_[i_];  \
  } while (false)

// One run of a command on a drawing: what it makes, offers, says and where it stops.
struct CommandRun {
  const char* name = nullptr;
  std::vector<Shape> drawing{};
  std::vector<std::size_t> deleted{};  // drawing elements deleted before the command starts
  void (*setup)(Workspace&) = nullptr;
  const char* item = nullptr;
  std::vector<Gesture> gestures{};
  std::vector<Shape> made{};          // the new elements after the drawing, in the order made
  std::vector<Shape> live{};          // when set: the whole drawing afterwards (edits of it)
  std::vector<Shape> offered{};       // candidates still showing
  std::vector<std::string> boxes{};   // every message box, in order (all titled "Geometry Error")
  int beeps = 0;                      // -1: not checked
  const char* prompt = nullptr;
  int step = 0;
};

// A command stopped by Escape after each of its gestures in turn.
struct EscapeCase {
  const char* name;
  std::vector<Shape> drawing;
  const char* item;
  std::vector<Gesture> gestures;  // up to, not including, the one that completes a round
};

class CommandFixture : public ::testing::Test {
 protected:
  CommandFixture() {
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = folder.path();
    ws.CurrentFolder = folder.path().string() + "/";
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    // Start-up leaves the scratch slots empty; a fresh store would hold points at the origin.
    for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
    ViewState& view = ws.views[0];
    view.width = 800;
    view.height = 600;
    view.scale = 10;
    view.offsetX = 400;
    view.offsetY = 300;
    view.pickRadius = static_cast<float>(ws.options.GravityField / view.scale);
    ws.menus.SetChecked("mnuWAutoFit", false);
    surfaces.Attach(0, &surface);
    ConnectDisplay(ws, surfaces);
    engine = std::make_unique<CommandEngine>(ws, surfaces);
    ws.DrawingModified = false;
  }

  // A left (or right) click at drawing coordinates.
  void Click(double x, double y, MouseButton button = MouseButton::Left) {
    const ViewPoint pixel = ToPixel(ws.views[0], x, y);
    engine->MouseMove(0, pixel.u, pixel.v);
    engine->MouseDown(0, button, false, pixel.u, pixel.v);
  }
  void Menu(const std::string& id) { engine->RunItem(id); }
  void Values(std::vector<std::string> fields, int option = -1) {
    ASSERT_TRUE(ws.command.dialog.has_value()) << "no dialog open";
    engine->AcceptDialog(fields, option < 0 ? ws.command.dialog->option : option);
  }
  void Key(int code, bool ctrl = false) {
    engine->KeyPress(0, code, ctrl);
    if (!ctrl) engine->KeyUp(0, code);
  }

  void Perform(const Gesture& g) {
    switch (g.kind) {
      case Gesture::Kind::Click: Click(g.x, g.y); break;
      case Gesture::Kind::Dialog: Values(g.fields); break;
      case Gesture::Kind::Item: Menu(g.item); break;
      case Gesture::Kind::Key: Key(g.key, g.ctrl); break;
    }
  }
  void ExpectRun(const CommandRun& c) {
    Draw(c.drawing);
    DeleteDrawn(c.deleted);
    std::vector<Shape> expected = c.live;
    if (expected.empty()) {
      for (std::size_t i = 0; i < c.drawing.size(); ++i)
        if (std::find(c.deleted.begin(), c.deleted.end(), i) == c.deleted.end()) expected.push_back(c.drawing[i]);
      expected.insert(expected.end(), c.made.begin(), c.made.end());
    }
    if (c.setup != nullptr) c.setup(ws);
    platform.events.clear();

    Menu(c.item);
    Perform(c.gestures);

    EXPECT_SHAPES(Live(), expected);
    EXPECT_SHAPES(Candidates(), c.offered);
    EXPECT_EQ(Boxes(), c.boxes);
    for (const ShownEvent& box : platform.Messages()) EXPECT_EQ(box.title, "Geometry Error");
    if (c.beeps >= 0) {
      EXPECT_EQ(platform.Beeps(), c.beeps);
    }
    EXPECT_EQ(Prompt(), c.prompt);
    EXPECT_EQ(Step(), c.step);
  }

  // Escape after each number of the case's gestures leaves nothing half made and nothing
  // waiting: the two probe clicks that follow change nothing and say nothing.
  void ExpectEscapeAtEveryStep(const EscapeCase& c, const Gesture& probe1, const Gesture& probe2) {
    Draw(c.drawing);
    for (std::size_t done = 0; done <= c.gestures.size(); ++done) {
      Menu(c.item);
      for (std::size_t i = 0; i < done; ++i) Perform(c.gestures[i]);
      Key(key::kEscape);
      EXPECT_EQ(ws.command.CommandCode, 0) << done;
      EXPECT_EQ(Step(), 0) << done;
      EXPECT_EQ(Prompt(), "") << done;
      EXPECT_FALSE(ws.command.dialog.has_value()) << done;
      EXPECT_TRUE(Candidates().empty()) << done;
      EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0) << done;
      EXPECT_EQ(ws.store.ElementCount, kScratchSlots + static_cast<int>(c.drawing.size())) << done;
      Perform(probe1);
      Perform(probe2);
      EXPECT_SHAPES(Live(), c.drawing);
    }
    EXPECT_EQ(platform.Beeps(), 0);
    EXPECT_TRUE(platform.Messages().empty());
  }

  void Perform(const std::vector<Gesture>& gestures) {
    for (const Gesture& g : gestures) Perform(g);
  }

  int Add(const Shape& s) {
    const auto& P = s.P;
    switch (s.type) {
      case element_type::kPoint: return AddPoint(ws, P[0], P[1], P[2]);
      case element_type::kLine: return AddLine(ws, P[0], P[1], P[2], P[3], P[4], P[5]);
      case element_type::kArc: return AddArc(ws, P[0], P[1], P[2], P[3], P[4], P[5]).index;
      default: return 0;
    }
  }

  void Draw(const std::vector<Shape>& shapes) {
    for (const Shape& s : shapes) Add(s);
  }

  // Deletes the drawing's elements at these positions (0 is the first one drawn), as P-, L- or
  // C-Delete would.
  void DeleteDrawn(const std::vector<std::size_t>& positions) {
    for (const std::size_t position : positions) {
      const int slot = kFirstDrawingSlot + static_cast<int>(position);
      DeleteByType(ws, DecodeType(ws.store[slot].code), slot, DeleteMode::Interactive);
    }
  }

  // Every live element of the drawing, in slot order.
  std::vector<Shape> Live() const {
    std::vector<Shape> shapes;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
      const ElementRecord& r = ws.store[slot];
      const int type = DecodeType(r.code);
      if (type < 0) continue;
      shapes.push_back({type, {r.P[1], r.P[2], r.P[3], r.P[4], r.P[5], r.P[6]}});
    }
    return shapes;
  }

  // The live candidates in the scratch slots.
  std::vector<Shape> Candidates() const {
    std::vector<Shape> shapes;
    for (int slot = 1; slot <= kScratchSlots; ++slot) {
      const ElementRecord& r = ws.store[slot];
      const int type = DecodeType(r.code);
      if (type < 0) continue;
      shapes.push_back({type, {r.P[1], r.P[2], r.P[3], r.P[4], r.P[5], r.P[6]}});
    }
    return shapes;
  }

  std::string Prompt() const { return ws.command.prompt; }
  int Step() const { return ws.command.CommandStep; }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const ShownEvent& e : platform.Messages()) texts.push_back(e.text);
    return texts;
  }

  TempFolder folder;
  ScriptedPlatform platform;
  Workspace ws{platform};
  RecordingSurface surface{800, 600};
  SurfaceSet surfaces;
  std::unique_ptr<CommandEngine> engine;
};


}  // namespace nvx::test
