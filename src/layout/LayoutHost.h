// What a layout run asks of whoever drives it: the counts confirmed, field values, the preview.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/ViewState.h"

namespace nvx {

// The window binds these to its widgets and preview canvas; the command-line tool and the tests
// bind them to fixed answers and recordings. Preview coordinates are drawing units and colours
// the console colours 0 to 15.
class LayoutHost {
 public:
  virtual ~LayoutHost() = default;

  // Shows the proposed cell counts (0 shows as an empty field) and waits for OK, which gives
  // the two texts then in the fields, or for Cancel or the abort flag, which give nothing.
  virtual std::optional<std::pair<std::string, std::string>> ConfirmCounts(int nx, int ny) = 0;

  // The number a field's text stands for; plain numbers unless the host reads expressions.
  virtual double Evaluate(const std::string& text);

  // How far a preview has read its file (the input read-out).
  virtual void ShowRecordsRead(long long) {}

  // The preview canvas. Every primitive grows the canvas's extents by each point it draws.
  virtual void PreviewClear() {}
  virtual void PreviewFit(double /*x1*/, double /*x2*/, double /*y1*/, double /*y2*/) {}
  virtual void PreviewRapid(double /*x*/, double /*y*/, double /*z*/, int /*colour*/) {}
  virtual void PreviewLine(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, double /*z1*/,
                           double /*z2*/, int /*colour*/) {}
  // Anticlockwise from `from` to `to` degrees for a positive radius, clockwise for a negative one.
  virtual void PreviewArc(double /*cx*/, double /*cy*/, double /*z*/, double /*from*/, double /*to*/,
                          double /*radius*/, int /*colour*/) {}
  virtual void PreviewAxes() {}
  virtual void ResetPreviewExtents() {}
  virtual ViewExtents PreviewExtents() const { return {}; }
};

// A host that draws nothing and takes the proposed counts, or the counts it is given.
class PlainLayoutHost : public LayoutHost {
 public:
  PlainLayoutHost() = default;
  PlainLayoutHost(int nx, int ny) : counts_(std::make_pair(nx, ny)) {}
  std::optional<std::pair<std::string, std::string>> ConfirmCounts(int nx, int ny) override;

 private:
  std::optional<std::pair<int, int>> counts_;
};

}  // namespace nvx
