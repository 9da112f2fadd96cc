// One printed page of the drawing as the main viewport frames it, drawn by the renderer.
#include "display/PrintPage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/DrawElement.h"
#include "display/PrintPageSurface.h"
#include "display/RedrawSupport.h"
#include "display/TextDrawing.h"

namespace nvx {

namespace {

constexpr int kErrorText = 1083;          // "Error"
constexpr int kPrintGeometryText = 1132;  // "Print Geometry"
constexpr int kToTheText = 1168;          // "To the "

constexpr int kDefaultPenWidth = 3;
// Progress and window events every so many slots: often enough for Escape to be felt, seldom
// enough not to slow the page down.
constexpr int kProgressStep = 17;
// The progress bar's range is a tenth longer than the slots, so it never looks finished early.
constexpr double kProgressRange = 1.1;
// With the header line the picture is made a little smaller and moved right and down (screen
// pixels) to leave the line room.
constexpr double kHeaderShrink = 0.97;
constexpr double kHeaderShiftX = 18;
constexpr double kHeaderShiftY = 9;
// The header is centred, but starts no further right than this (printer units).
constexpr double kHeaderMostLeft = 1056;
constexpr int kColourFlag = 1000;  // a dimension's colour field this high marks a leader
constexpr int kBlackIndex = 0;

bool IsDimension(int type) { return type == element_type::kDimension || type == element_type::kDimension2; }

// Unlike the screen, which shows everything while a toolpath is on show, the page leaves
// hidden layers out always.
bool LayerPrinted(const Workspace& ws, int layer) {
  if (layer < 0 || layer >= kLayerCount) return true;  // the highlight layer and no layer at all
  return ws.layers.LayerVisible[static_cast<std::size_t>(layer)];
}

// The colour number an element is printed in: its own, or the Chain or Group colour as on
// screen; every dimension black on a printer without colour.
int PrintColour(const Workspace& ws, const ElementBuffer& e, bool monochrome) {
  if (monochrome && IsDimension(e.type)) return kBlackIndex;
  // A hatch line's tag is its hatch number, not a chain or group.
  const int tag = e.type == element_type::kHatch ? 0 : e.tag;
  if (tag == 0) return e.colour;
  const int index = tag < 0 && tag > -ws.options.MaximumChains ? kGroupIndex : kChainIndex;
  return e.colour >= kColourFlag ? index + kColourFlag : index;
}

bool ShowsToolpath(const Workspace& ws, int layer) {
  if (layer == kHighlightLayer) return true;
  return layer >= 0 && layer < kLayerCount && ws.layers.ToolLayer[static_cast<std::size_t>(layer)];
}

std::string HeaderText(const Workspace& ws) { return ws.DrawingPath.empty() ? ws.currentFileName : ws.DrawingPath; }

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// One run of the page: what it changes in the workspace, and how it is put back.
class PagePass {
 public:
  PagePass(Workspace& ws, PrinterDevice& printer)
      : ws_(ws),
        printer_(printer),
        name_(printer.DeviceName()),
        savedView_(ws.views[0]),
        savedColours_(ws.user.colours),
        savedElement_(ws.CurrentElement),
        savedBusy_(ws.views.ViewBusy) {}

  PrintedPage Run(bool header);

 private:
  void StartPage(bool header);
  // False when Escape ended the page early.
  bool DrawElements(RenderTarget& target);
  void DrawToolpath(RenderTarget& target);
  void RestoreView();
  PrintedPage Finish(PrintOutcome outcome);
  PrintedPage Fail(const std::string& description);

  Workspace& ws_;
  PrinterDevice& printer_;
  const std::string name_;
  const ViewState savedView_;
  const ScreenColours savedColours_;
  const ElementBuffer savedElement_;
  const bool savedBusy_;
  std::optional<std::string> printerFont_;  // set while the page is started
  bool busy_ = false;                       // the hourglass shows
  int penWidth_ = kDefaultPenWidth;
  int progressMaximum_ = 0;
  double ratio_ = 1;
};

PrintedPage PagePass::Run(bool header) {
  ws_.platform.SetStatusText(ws_.Text(kPrintGeometryText) + " " + ws_.Text(kToTheText) + name_);
  penWidth_ = PrinterPenWidth(ws_);
  try {
    switch (printer_.StartDocument()) {
      case DocumentStart::Started: break;
      case DocumentStart::Declined: return Finish(PrintOutcome::Declined);
      case DocumentStart::Failed: return Fail(printer_.LastError());
    }
    StartPage(header);

    ViewState& view = ws_.views[0];
    const double width = printer_.PageWidth();
    const int pageWidth = static_cast<int>(std::lround(width));
    // The picture keeps the viewport's proportions across the page's width.
    const int pageHeight = savedView_.width > 0
                               ? static_cast<int>(std::lround(width * savedView_.height / savedView_.width))
                               : static_cast<int>(std::lround(printer_.PageHeight()));
    view.scale = static_cast<float>(view.scale * ratio_);
    view.offsetX *= ratio_;
    view.offsetY *= ratio_;
    view.width = pageWidth;
    view.height = pageHeight;
    PrintPageSurface page(printer_.Surface(), pageWidth, pageHeight);
    page.SetDrawMode(DrawMode::Copy);
    page.SetPenStyle(PenStyle::Solid);
    page.SetPenWidth(penWidth_);
    Call(ws_.hooks.busyPointer);
    busy_ = true;
    progressMaximum_ = static_cast<int>(std::lround((ws_.store.ElementCount - kScratchSlots) * kProgressRange));
    ws_.platform.ShowProgress(progressMaximum_);
    ws_.AbortFlag = 0;
    ws_.views.ViewBusy = true;  // the events let through below must not move the view

    const ViewportAngles angles(ws_, 0);
    RenderState state;
    state.printing = true;
    state.pageRatio = ratio_;
    RenderTarget target{ws_, page, view, 0, state};
    MakeAnnotationFont(target, ws_.user.annotation.DimHeight, 0);
    const bool complete = DrawElements(target);
    if (complete) DrawToolpath(target);
    ws_.CurrentElement = savedElement_;

    printer_.SetFontName(*printerFont_);
    printerFont_.reset();
    const bool sent = printer_.EndDocument();
    RestoreView();
    if (!sent) return Fail(printer_.LastError());
    ws_.platform.SetProgress(progressMaximum_);
    return Finish(complete ? PrintOutcome::Printed : PrintOutcome::Stopped);
  } catch (const std::exception& failure) {
    return Fail(failure.what());
  }
}

// The page ratio, the printer's font, and the first line of the page.
void PagePass::StartPage(bool header) {
  printerFont_ = printer_.FontName();
  printer_.SetFontName(ws_.options.FontName);
  const double width = printer_.PageWidth();
  ratio_ = savedView_.width > 0 ? width / savedView_.width : 0;
  if (ratio_ == 0) ratio_ = 1;
  if (!header) {
    printer_.PrintHeader(0, "");
    return;
  }
  const std::string text = HeaderText(ws_);
  printer_.PrintHeader(std::min((width - printer_.HeaderWidth(text)) / 2, kHeaderMostLeft), text);
  ViewState& view = ws_.views[0];
  view.offsetX += kHeaderShiftX;
  view.offsetY += kHeaderShiftY;
  ratio_ *= kHeaderShrink;
}

bool PagePass::DrawElements(RenderTarget& target) {
  const bool monochrome = printer_.Monochrome();
  const int last = std::min(ws_.store.ElementCount, ws_.store.Capacity());
  for (int slot = kFirstDrawingSlot; slot <= last; ++slot) {
    if ((slot - kScratchSlots) % kProgressStep == 0) {
      ws_.platform.SetProgress(slot - kScratchSlots);
      ws_.platform.ProcessEvents();
    }
    if (ws_.AbortFlag != 0) return false;
    LoadElem(ws_, slot);
    const ElementBuffer& e = ws_.CurrentElement;
    if (!LayerPrinted(ws_, e.layer)) continue;
    // Elements take the printer's pen; dimensions and hatch lines choose a thin one themselves.
    target.surface.SetPenWidth(penWidth_);
    DrawElement(target, PrintColour(ws_, e, monochrome));
  }
  return true;
}

// A toolpath on show is part of the picture: the backplot draws it again, onto the page.
void PagePass::DrawToolpath(RenderTarget& target) {
  if (!ws_.views.BackplotMode || !ws_.views.hooks.replot) return;
  auto screenDrawing = std::move(ws_.backplot.drawElement);
  ws_.backplot.drawElement = [this, &target](int colourIndex) {
    if (!ShowsToolpath(ws_, ws_.CurrentElement.layer)) return;
    DrawElement(target, colourIndex);
    target.surface.SetPenStyle(PenStyle::Solid);
  };
  try {
    ws_.views.hooks.replot();
  } catch (...) {
    ws_.backplot.drawElement = std::move(screenDrawing);
    throw;
  }
  ws_.backplot.drawElement = std::move(screenDrawing);
}

// Scale and offsets exactly as they were: dividing back by the ratio could leave them a
// rounding away.
void PagePass::RestoreView() {
  ws_.views[0] = savedView_;
  ws_.views.ViewBusy = savedBusy_;
}

PrintedPage PagePass::Finish(PrintOutcome outcome) {
  ws_.user.colours = savedColours_;
  if (outcome != PrintOutcome::Declined) Call(ws_.hooks.redrawAll);
  ws_.platform.HideProgress();
  ws_.platform.SetStatusText("");
  if (busy_) Call(ws_.hooks.normalPointer);
  return {outcome, ratio_};
}

PrintedPage PagePass::Fail(const std::string& description) {
  const std::string title = name_ + " - " + ws_.Text(kErrorText);
  ws_.platform.Tell(title, description, Icon::Error);
  ws_.platform.SetStatusText(title);
  ws_.user.colours = savedColours_;
  ws_.CurrentElement = savedElement_;
  RestoreView();
  Call(ws_.hooks.fitView);
  if (printerFont_) {
    printer_.SetFontName(*printerFont_);
    printerFont_.reset();
    printer_.EndDocument();
  }
  ws_.platform.HideProgress();
  if (busy_) Call(ws_.hooks.normalPointer);
  return {PrintOutcome::Failed, ratio_};
}

}  // namespace

int PrinterPenWidth(const Workspace& ws) {
  const std::optional<double> stored = NumericPrefix(ReadSetting(ws, "Options", "PrinterPenWidth"));
  if (!stored) return kDefaultPenWidth;
  return static_cast<int>(std::max(1.0, std::nearbyint(std::clamp(*stored, -1e6, 1e6))));
}

PrintedPage PrintPage(Workspace& ws, PrinterDevice& printer, bool header) {
  return PagePass(ws, printer).Run(header);
}

}  // namespace nvx
