// The state of the drawing viewports: view angles, scale, offsets, extents and view flags.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace nvx {

// Viewports 0 (main), 1..3 (small, multiple-viewport mode) and 4 (the off-screen preview canvas).
inline constexpr int kViewportCount = 5;
inline constexpr int kPreviewViewport = 4;
inline constexpr double kNoPan = -9999999;  // PanBase value meaning "no pan pending"

// The scale range the zoom commands keep, in pixels per drawing unit.
inline constexpr double kSmallestScale = 0.001;
inline constexpr double kLargestScale = 95400;

struct ViewState {
  double Xangle = 0;       // rotation about Z, radians
  double Yangle = 0;       // tilt of the Z axis towards the viewer, radians
  float scale = 2;         // pixels per drawing unit; 0.001 .. 95400 after a zoom command
  double offsetX = 0;      // pixel position of the drawing origin
  double offsetY = 0;
  float pickRadius = 4;    // GravityField / scale, in drawing units
  int width = 0;           // size of the viewport's surface in pixels
  int height = 0;
};

struct ViewExtents {
  double xmax = -9999999, ymax = -9999999, xmin = 9999999, ymin = 9999999;
  bool textSensitive = false;
};

struct StoredWindow {
  double xmax = 0, xmin = 0, ymax = 0, ymin = 0;
};

// A point of the drawing, for the toolpath extents the backplot keeps.
struct ViewCorner {
  double x = 0, y = 0, z = 0;
};

// A pick the next click in a viewport completes.
enum class ViewPick {
  None,
  Window,        // the zoom window: the click and release give its corners
  ScreenCentre,  // the click becomes the viewport's origin
};

// What the views ask of the renderer and the window; each stays empty until they plug in.
struct ViewHooks {
  std::function<void(int viewport)> redraw;  // the drawing and its overlay in one viewport
  std::function<void(int viewport)> clear;   // the viewport filled with the paper colour
  std::function<void()> replot;              // the backplot draws its toolpath again
  std::function<void()> centreSliders;       // both pan slider thumbs back to their centres
  std::function<void(int viewport)> focus;   // keyboard focus to the viewport
  std::function<void(const std::string& xDegrees, const std::string& yDegrees)> showAngles;  // panel read-outs
};

// One level of "Last": the view before the last zoom.
struct LastView {
  double Xangle = 0, Yangle = 0;
  float scale = 2;
  double offsetX = 0, offsetY = 0;
};

struct ViewSet {
  std::array<ViewState, kViewportCount> viewports;
  std::array<LastView, kViewportCount> lastView;
  int ActiveViewport = 0;
  int ExtraViewportCount = 0;  // 0 single view, 3 multiple viewports
  // The current angles every projection uses (those of viewport 0 unless a routine works in
  // another viewport).
  double currentXangle = 0, currentYangle = 0;
  ViewExtents extents;
  StoredWindow storedWindow;
  StoredWindow windowCorners;  // the corners of the last zoom window, drawing units
  double panBaseX = kNoPan, panBaseY = kNoPan;
  bool ViewBusy = false;
  bool FitActive = true;
  int BrowseBase = 0;
  bool BackplotMode = false;
  bool directionChosen = false;  // a view direction was chosen since start-up
  // The toolpath's extents while BackplotMode is on (the backplot keeps them).
  ViewCorner backplotMax, backplotMin;
  // Height in pixels of the analysis panel's short form at the top of the viewport; 0 hidden.
  int analysisBandHeight = 0;
  ViewPick pendingPick = ViewPick::None;
  bool triadShown = false;  // the axis triad is drawn in viewport 0
  ViewHooks hooks;

  // Display flags.
  bool axisVisible = true;
  bool endpointsVisible = false;
  double gridValue = 0;  // > 0 snap grid, < 0 guide grid, 0 off

  ViewState& Active() { return viewports[static_cast<std::size_t>(ActiveViewport)]; }
  const ViewState& Active() const { return viewports[static_cast<std::size_t>(ActiveViewport)]; }
  ViewState& operator[](int viewport) { return viewports[static_cast<std::size_t>(viewport)]; }
  const ViewState& operator[](int viewport) const { return viewports[static_cast<std::size_t>(viewport)]; }
};

}  // namespace nvx
