// The printed page: scaling to the page, the header line, which elements print in which colour,
// Escape, failures, and the print command's dialog and confirmation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/SettingKeys.h"
#include "core/Workspace.h"
#include "display/PrintCommand.h"
#include "display/PrintPage.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using test::Primitive;
using test::RecordingSurface;
using test::ShownEvent;

// These are the RGB values each case expects on paper. The chain and group colours match the
// screen colours that RenderColoursTest resolves for the chain and group indices.
constexpr Rgb24 kChainRgb = Rgb(224, 224, 128);
constexpr Rgb24 kGroupRgb = Rgb(192, 32, 224);
constexpr Rgb24 kRedRgb = Rgb(255, 0, 0);
constexpr Rgb24 kBlackRgb = 0;

// A printer that records its page and what it was asked.
class FakePrinter : public PrinterDevice {
 public:
  // The recording surface is sized to the printer's page. The fields below steer what each
  // PrinterDevice call answers.
  FakePrinter(int width, int height) : page(width, height), width_(width), height_(height) {}

  RecordingSurface page;
  std::string name = "Laser";
  bool monochrome = false;
  bool portrait = false;
  // The return value of StartDocument decides the outcome path. The tests use Started, Failed and
  // Declined.
  DocumentStart start = DocumentStart::Started;
  // When this is false, EndDocument fails after the page has been drawn, which gives a Failed
  // outcome and one message.
  bool endSucceeds = true;
  std::string error = "Printer offline";
  // This is the printer's current font. SetFontName replaces it and PrintHeader records whichever
  // font is in effect, so tests can see the header's font and that the old one comes back.
  std::string fontName = "Courier";
  struct Header {
    double x;
    std::string text;
    std::string font;
  };
  std::vector<Header> headers;
  int starts = 0, ends = 0;

  std::string DeviceName() const override { return name; }
  bool Monochrome() const override { return monochrome; }
  void SetPortrait(bool value) override { portrait = value; }
  bool Portrait() const override { return portrait; }
  DocumentStart StartDocument() override {
    ++starts;
    return start;
  }
  double PageWidth() const override { return width_; }
  double PageHeight() const override { return height_; }
  std::string FontName() const override { return fontName; }
  void SetFontName(const std::string& face) override { fontName = face; }
  // Ten units a character.
  double HeaderWidth(const std::string& text) override { return 10.0 * static_cast<double>(text.size()); }
  void PrintHeader(double x, const std::string& text) override { headers.push_back({x, text, fontName}); }
  DrawingSurface& Surface() override { return page; }
  // Counting ends lets tests check that a started document is ended exactly once, also after
  // Escape or a failed send.
  bool EndDocument() override {
    ++ends;
    return endSucceeds;
  }
  std::string LastError() const override { return error; }

 private:
  int width_, height_;
};

// Viewport 0 is 800 x 600 pixels at scale 1 with the drawing origin at pixel (50, 600): a point
// (x, y) shows at pixel (x + 50, 600 - y). The printer's page is 8000 units wide, so k = 10.
class PrintPageTest : public ::testing::Test {
 protected:
  PrintPageTest() {
    ws.messages.SetFirstDefaults();
    ViewState& view = ws.views[0];
    view.scale = 1;
    view.offsetX = 50;
    view.offsetY = 600;
    view.width = 800;
    view.height = 600;
    // Redraw and fit requests only bump counters, so tests can count how often printing asks the
    // screen to redraw or fit the view.
    ws.hooks.redrawAll = [this] { ++redraws; };
    ws.hooks.fitView = [this] { ++fits; };
  }

  // Resetting CurrentElement first keeps fields from the previous element out of this one. The
  // element is saved at slot number ElementCount after NewSlot. For lines, P[1], P[2] is the start
  // point and P[4], P[5] the end point.
  void Store(int type, std::array<double, 7> p, int colour = 12, int tag = 0, int layer = 0,
             const std::string& text = "") {
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.text = text;
    ws.CurrentElement.type = type;
    ws.CurrentElement.P = p;
    ws.CurrentElement.colour = colour;
    ws.CurrentElement.tag = tag;
    ws.CurrentElement.layer = layer;
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
  }
  // This stores a horizontal line from x = 100 to x = 200 at height y. With the viewport mapping,
  // y = 300 lands on pixel row 300.
  void StoreLine(double y, int colour = 12, int tag = 0, int layer = 0) {
    Store(element_type::kLine, {0, 100, y, 0, 200, y, 0}, colour, tag, layer);
  }
  // A horizontal linear dimension of (0, 0)-(100, 0) labelled above it.
  void StoreDimension(int colour) { Store(element_type::kDimension, {0, 0, 0, 100, 0, 50, 20}, colour); }

  std::vector<Primitive> Lines() const { return printer.page.Lines(); }
  // Only progress events are kept, each as "title text", for example "show 44", "value 17" or
  // "hide ".
  std::vector<std::string> ProgressEvents() const {
    std::vector<std::string> out;
    for (const ShownEvent& e : platform.events)
      if (e.kind == ShownEvent::Kind::Progress) out.push_back(e.title + " " + e.text);
    return out;
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  // 8000 units over the 800-pixel viewport gives k = 10. The page is 5000 high, less than 600 x
  // 10, which shows the picture is scaled to width only.
  FakePrinter printer{8000, 5000};
  int redraws = 0;
  int fits = 0;
};

TEST_F(PrintPageTest, PictureIsScaledToThePageWidthInItsPlace) {
  StoreLine(300);  // pixels (150, 300)-(250, 300) on screen

  const PrintedPage printed = PrintPage(ws, printer, false);

  EXPECT_EQ(printed.outcome, PrintOutcome::Printed);
  EXPECT_DOUBLE_EQ(printed.ratio, 10);
  // Every screen pixel is ten units: (1500, 3000)-(2500, 3000), a line 1000 units long.
  const std::vector<Primitive> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].x1, 1500, 1e-6);
  EXPECT_NEAR(lines[0].x2, 2500, 1e-6);
  EXPECT_NEAR(lines[0].y1, 3000, 1e-6);
  EXPECT_NEAR(lines[0].y2, 3000, 1e-6);
  EXPECT_EQ(printer.starts, 1);
  EXPECT_EQ(printer.ends, 1);
  ASSERT_EQ(printer.headers.size(), 1u);
  EXPECT_EQ(printer.headers[0].text, "");  // an empty first line starts the page
}

TEST_F(PrintPageTest, PictureKeepsTheViewportsProportionsAcrossThePage) {
  // A line along the bottom edge of the viewport (y = 0, pixel row 600) lands on row 6000 of
  // the page: the picture is 8000 x 6000 units although the page is 5000 high.
  Store(element_type::kLine, {0, -50, 0, 0, 750, 0, 0});
  PrintPage(ws, printer, false);
  const std::vector<Primitive> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].y1, 6000, 1e-6);
  EXPECT_NEAR(lines[0].x1, 0, 1e-6);
  EXPECT_NEAR(lines[0].x2, 8000, 1e-6);
}

TEST_F(PrintPageTest, HeaderShrinksThePictureAndMovesItDownRight) {
  ws.DrawingPath = "/parts/bracket.nvx";  // 18 characters: 180 units
  StoreLine(300);

  const PrintedPage printed = PrintPage(ws, printer, true);

  // k = 10 x 0.97; the origin moves to ((50 + 18) k, (600 + 9) k) = (659.6, 5907.3).
  EXPECT_NEAR(printed.ratio, 9.7, 1e-12);
  const std::vector<Primitive> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].x1, 100 * 9.7 + 659.6, 1e-3);
  EXPECT_NEAR(lines[0].x2, 200 * 9.7 + 659.6, 1e-3);
  // The line's y = 300 gives 5907.3 - 2910 = 2997.3. Its x values, 100 and 200, give 1629.6 and
  // 2599.6.
  EXPECT_NEAR(lines[0].y1, 5907.3 - 300 * 9.7, 1e-3);
  ASSERT_EQ(printer.headers.size(), 1u);
  EXPECT_EQ(printer.headers[0].text, "/parts/bracket.nvx");
  EXPECT_DOUBLE_EQ(printer.headers[0].x, 1056);  // centring would start at (8000 - 180) / 2
}

// On a page 1000 wide the 180-unit header starts at (1000 - 180) / 2 = 410. The wide page above
// puts it elsewhere.
TEST_F(PrintPageTest, HeaderOnANarrowPageIsCentred) {
  FakePrinter narrow(1000, 1400);
  ws.DrawingPath = "/parts/bracket.nvx";
  PrintPage(ws, narrow, true);
  ASSERT_EQ(narrow.headers.size(), 1u);
  EXPECT_DOUBLE_EQ(narrow.headers[0].x, (1000 - 180) / 2.0);
}

// With no DrawingPath set, the header is the working name "Untitled.nvx".
TEST_F(PrintPageTest, HeaderOfAnUnsavedDrawingIsItsWorkingName) {
  PrintPage(ws, printer, true);
  ASSERT_EQ(printer.headers.size(), 1u);
  EXPECT_EQ(printer.headers[0].text, "Untitled.nvx");
}

// Every field is compared exactly with EXPECT_EQ, so only restoring a saved copy of viewport 0
// passes, not dividing the page factor back out. Both the plain and the header layouts are
// checked.
TEST_F(PrintPageTest, ViewOfTheMainViewportIsExactlyRestored) {
  for (const bool header : {false, true}) {
    ViewState& view = ws.views[0];
    view.scale = 0.37f;  // values whose products with k do not divide back exactly
    view.offsetX = 123.456789;
    view.offsetY = 411.1;
    const ViewState before = view;
    StoreLine(300);

    PrintPage(ws, printer, header);

    const ViewState& after = ws.views[0];
    EXPECT_EQ(after.scale, before.scale) << header;
    EXPECT_EQ(after.offsetX, before.offsetX) << header;
    EXPECT_EQ(after.offsetY, before.offsetY) << header;
    EXPECT_EQ(after.width, before.width) << header;
    EXPECT_EQ(after.height, before.height) << header;
  }
}

// A finished page gives one full redraw. The first event is the status "Print Geometry To the
// Laser", the status bar ends empty, and the progress bar ends hidden.
TEST_F(PrintPageTest, AfterThePageTheScreenIsRedrawnAndTheMessageBarCleared) {
  StoreLine(300);
  PrintPage(ws, printer, false);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(platform.events.front().text, "Print Geometry To the Laser");
  EXPECT_EQ(platform.LastStatus(), "");
  EXPECT_EQ(ProgressEvents().back(), "hide ");
}

// Layer 4 is hidden, so only the line at y = 200 prints, at page row (600 - 200) x 10 = 4000,
// whether or not a toolpath is shown.
TEST_F(PrintPageTest, HiddenLayersAreNotPrintedEvenWithAToolpathShown) {
  ws.layers.LayerVisible[4] = false;
  StoreLine(300, 12, 0, 4);
  StoreLine(200, 12, 0, 0);
  for (const bool backplot : {false, true}) {
    printer.page.primitives.clear();
    ws.views.BackplotMode = backplot;
    PrintPage(ws, printer, false);
    const std::vector<Primitive> lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << backplot;
    EXPECT_NEAR(lines[0].y1, 4000, 1e-6) << backplot;  // the line at y = 200
  }
}

struct ColourCase {
  const char* name;
  int type;
  int colour;
  int tag;
  Rgb24 expected;
};

// In these cases a positive tag prints as a chain and -2 as a group. -99 falls outside
// MaximumChains and prints as a chain. A hatch keeps its own colour despite tag 4, and white (15)
// prints black.
const ColourCase kColourCases[] = {
    {"own_colour", element_type::kLine, 12, 0, kRedRgb},
    {"chain_member", element_type::kLine, 12, 3, kChainRgb},
    {"group_member", element_type::kLine, 12, -2, kGroupRgb},
    {"group_number_beyond_the_chain_slots_prints_as_chain", element_type::kLine, 12, -99, kChainRgb},
    {"hatch_number_is_no_chain", element_type::kHatch, 12, 4, kRedRgb},
    {"white_prints_black", element_type::kLine, 15, 0, kBlackRgb},
};

class PrintColourTest : public PrintPageTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(PrintColourTest, LineIsPrintedInTheColourTheScreenUses) {
  const ColourCase& c = GetParam();
  // The -99 case depends on MaximumChains having its default of 99.
  ASSERT_EQ(ws.options.MaximumChains, 99);
  Store(c.type, {0, 100, 300, 0, 200, 300, 0}, c.colour, c.tag);
  PrintPage(ws, printer, false);
  const std::vector<Primitive> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Elements, PrintColourTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Colour 12, red, stays red on a colour printer and turns black on a monochrome one, both for the
// dimension's lines and for its text.
TEST_F(PrintPageTest, DimensionsAreBlackOnAMonochromePrinterOnly) {
  StoreDimension(12);
  for (const bool monochrome : {false, true}) {
    printer.page.primitives.clear();
    printer.monochrome = monochrome;
    PrintPage(ws, printer, false);
    const std::vector<Primitive> lines = Lines();
    const std::vector<Primitive> texts = printer.page.Of(Primitive::Kind::Text);
    ASSERT_GE(lines.size(), 2u) << monochrome;  // at least the two extension lines
    ASSERT_EQ(texts.size(), 1u) << monochrome;
    const Rgb24 expected = monochrome ? kBlackRgb : kRedRgb;
    for (const Primitive& p : lines) EXPECT_EQ(p.colour, expected) << monochrome;
    EXPECT_EQ(texts[0].colour, expected) << monochrome;
  }
}

TEST_F(PrintPageTest, ElementsTakeThePrinterPenAndDimensionsAndHatchingAThinOne) {
  // The setting 4.6 rounds to pen 5 for the plain line. The hatch and dimension strokes after it
  // use width 1, and lines[0] is the line because it was stored first.
  ws.settings.Set("Options", "PrinterPenWidth", "4.6");
  StoreLine(300);
  Store(element_type::kHatch, {0, 100, 250, 0, 200, 250, 0});
  StoreDimension(12);
  PrintPage(ws, printer, false);
  const std::vector<Primitive> lines = Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].penWidth, 5);  // 4.6 rounded
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].penWidth, 1) << i;
}

// Without a PrinterPenWidth setting the width is 3.
TEST_F(PrintPageTest, PenWidthIsThreeWithoutTheSetting) { EXPECT_EQ(PrinterPenWidth(ws), 3); }

struct TextCase {
  const char* name;
  // This value goes into ws.options.ScaleDimensions and chooses between the pixel-sized and
  // drawing-sized text heights below.
  int scaleDimensions;
  double expectedHeight;  // printer units
};

// A text 12 high: 12 screen pixels become 120 units at k = 10; in drawing units it is 0.8 x 12
// units at the page's scale of 10 units a drawing unit.
const TextCase kTextCases[] = {
    {"pixel_sized_text_grows_with_the_page", 0, 120},
    {"drawing_sized_text_follows_the_page_scale", 1, 96},
};

class PrintTextTest : public PrintPageTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PrintTextTest, TextStandsOnItsAnchorAtThePagesSize) {
  ws.options.ScaleDimensions = GetParam().scaleDimensions;
  // P[1], P[2] is the anchor (100, 300) and P[3] = 12 is the text height.
  Store(element_type::kText, {0, 100, 300, 12, 0, 0, 0}, 12, 0, 0, "M8");
  PrintPage(ws, printer, false);
  const std::vector<Primitive> texts = printer.page.Of(Primitive::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  const double height = GetParam().expectedHeight;
  // Only the magnitude is compared, so the sign convention of the font height does not matter.
  EXPECT_NEAR(std::fabs(texts[0].font.height), height, 1e-4);
  // The anchor (100, 300) is page unit (1500, 3000); the text's top is its height above.
  EXPECT_NEAR(texts[0].x1, 1500, 1e-6);
  EXPECT_NEAR(texts[0].y1, 3000 - height, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PrintTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The header is written in the options' FontName, and afterwards the printer gets "Courier" back.
TEST_F(PrintPageTest, HeaderIsWrittenInTheAnnotationFontAndThePrintersFontComesBack) {
  ws.options.FontName = "Helvetica";
  PrintPage(ws, printer, true);
  ASSERT_EQ(printer.headers.size(), 1u);
  EXPECT_EQ(printer.headers[0].font, "Helvetica");
  EXPECT_EQ(printer.fontName, "Courier");
}

TEST_F(PrintPageTest, ProgressRunsEverySeventeenSlots) {
  for (int i = 0; i < 40; ++i) StoreLine(10 + i);
  PrintPage(ws, printer, false);
  // 40 elements: a range of 44; slots 27 and 44 report 17 and 34; the end fills the bar.
  const std::vector<std::string> expected = {"show 44", "value 17", "value 34", "value 44", "hide "};
  EXPECT_EQ(ProgressEvents(), expected);
  // Two ProcessEvents calls match the two intermediate progress reports at slots 27 and 44.
  EXPECT_EQ(platform.processEventsCalls, 2);
}

TEST_F(PrintPageTest, EscapeEndsThePageWithWhatWasDrawn) {
  for (int i = 0; i < 5; ++i) StoreLine(100 + 10 * i);
  // The abort flag is set as soon as the second line is drawn, so the remaining three are never
  // drawn.
  printer.page.onPrimitive = [this] {
    if (printer.page.Lines().size() == 2) ws.AbortFlag = -1;
  };
  const PrintedPage printed = PrintPage(ws, printer, false);
  // Stopping still ends the document once and restores the viewport scale to 1.
  EXPECT_EQ(printed.outcome, PrintOutcome::Stopped);
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(printer.ends, 1);
  EXPECT_EQ(ws.views[0].scale, 1.0f);
}

// Printing swaps the backplot's drawElement so that toolpath elements drawn by replot go onto the
// page. Only the highlight-layer element prints, because layer 2 is not a tool layer.
TEST_F(PrintPageTest, ToolpathOnShowIsDrawnOntoThePage) {
  int screenDrawings = 0;
  ws.backplot.drawElement = [&screenDrawings](int) { ++screenDrawings; };
  ws.views.BackplotMode = true;
  ws.views.hooks.replot = [this] {
    for (const int layer : {kHighlightLayer, 2}) {  // layer 2 is no tool layer
      ws.CurrentElement = ElementBuffer{};
      ws.CurrentElement.type = element_type::kLine;
      ws.CurrentElement.layer = layer;
      ws.CurrentElement.P = {0, 100, 100, 0, 200, 100, 0};
      ws.backplot.drawElement(21);
    }
  };
  PrintPage(ws, printer, false);
  const std::vector<Primitive> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // y = 100 maps to page row (600 - 100) x 10 = 5000, and the colour comes from the user colour
  // table at index 21.
  EXPECT_NEAR(lines[0].y1, 5000, 1e-6);  // y = 100 at k = 10
  EXPECT_EQ(lines[0].colour, ws.user.colours[21]);
  // The screen's drawing is back in place.
  ws.backplot.drawElement(0);
  // Only this call reaches the screen drawing, so none of the replot calls during printing did.
  EXPECT_EQ(screenDrawings, 1);
}

// When the start fails, one message appears, titled "<device> - Error" and holding LastError's
// text. The status bar shows the same title and the view is fitted once. EndDocument is never
// called, nothing is drawn, and the viewport width is back to 800.
TEST_F(PrintPageTest, PrinterThatCannotStartShowsWhyAndFitsTheView) {
  printer.start = DocumentStart::Failed;
  StoreLine(300);
  fits = 0;
  const PrintedPage printed = PrintPage(ws, printer, true);
  EXPECT_EQ(printed.outcome, PrintOutcome::Failed);
  const std::vector<ShownEvent> messages = platform.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Laser - Error");
  EXPECT_EQ(messages[0].text, "Printer offline");
  EXPECT_EQ(platform.LastStatus(), "Laser - Error");
  EXPECT_EQ(fits, 1);
  EXPECT_EQ(printer.ends, 0);  // no page was started
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(ws.views[0].width, 800);
}

// A failed send gives one message, gives the printer back its font, fits the view and restores the
// viewport scale.
TEST_F(PrintPageTest, DocumentThatCannotBeSentIsReportedOnce) {
  printer.endSucceeds = false;
  StoreLine(300);
  fits = 0;
  const PrintedPage printed = PrintPage(ws, printer, true);
  EXPECT_EQ(printed.outcome, PrintOutcome::Failed);
  EXPECT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(printer.ends, 1);
  EXPECT_EQ(printer.fontName, "Courier");
  EXPECT_EQ(fits, 1);
  EXPECT_EQ(ws.views[0].scale, 1.0f);
}

// A declined start gives no message, no header, no screen redraw and an empty status bar.
TEST_F(PrintPageTest, PrinterGivenUpBeforeThePagePrintsNothingAndSaysNothing) {
  printer.start = DocumentStart::Declined;
  StoreLine(300);
  const PrintedPage printed = PrintPage(ws, printer, true);
  EXPECT_EQ(printed.outcome, PrintOutcome::Declined);
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_TRUE(printer.headers.empty());
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(platform.LastStatus(), "");
}

// The window's side of the command: a dialog that answers as told.
class FakeChooser : public PrinterChooser {
 public:
  explicit FakeChooser(FakePrinter* printer) : printer_(printer) {}
  // A default PrintChoice stands for the dialog being confirmed. nullopt means the user cancelled
  // it.
  std::optional<PrintChoice> answer = PrintChoice{};
  int dialogs = 0;

  // A null printer means none is available.
  PrinterDevice* CurrentPrinter() override { return printer_; }
  std::optional<PrintChoice> ChoosePrinter() override {
    ++dialogs;
    return answer;
  }

 private:
  FakePrinter* printer_;
};

TEST_F(PrintPageTest, CommandAsksToConfirmThePrinterAndOrientation) {
  FakeChooser chooser(&printer);
  // The first field of the choice turns on portrait and the second is the header flag, so the
  // header line printed here is empty.
  chooser.answer = PrintChoice{true, false};
  platform.answers = {Answer::Ok};
  StoreLine(300);

  const PrintedPage printed = PrintGeometry(ws, chooser);

  EXPECT_EQ(printed.outcome, PrintOutcome::Printed);
  ASSERT_EQ(platform.Messages().size(), 1u);
  const ShownEvent question = platform.Messages()[0];
  EXPECT_EQ(question.title, "Print Geometry - Confirm");
  EXPECT_EQ(question.text, "To the Laser (Portrait)");
  EXPECT_EQ(question.buttons, Buttons::OkCancel);
  EXPECT_TRUE(printer.portrait);
  ASSERT_EQ(printer.headers.size(), 1u);
  EXPECT_EQ(printer.headers[0].text, "");  // no file-name header was asked for
}

// A default PrintChoice asks for landscape. A cancelled confirmation starts no document.
TEST_F(PrintPageTest, CommandPrintsNothingWhenTheConfirmationIsCancelled) {
  FakeChooser chooser(&printer);
  platform.answers = {Answer::Cancel};
  PrintGeometry(ws, chooser);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "To the Laser (Landscape)");
  EXPECT_EQ(printer.starts, 0);
}

// A cancelled printer dialog shows no confirmation and starts nothing.
TEST_F(PrintPageTest, CommandPrintsNothingWhenTheDialogIsCancelled) {
  FakeChooser chooser(&printer);
  chooser.answer = std::nullopt;
  PrintGeometry(ws, chooser);
  EXPECT_EQ(chooser.dialogs, 1);
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(printer.starts, 0);
}

// Without a printer the dialog never opens and nothing at all is shown.
TEST_F(PrintPageTest, CommandDoesNothingWithoutAPrinter) {
  FakeChooser chooser(nullptr);
  PrintGeometry(ws, chooser);
  EXPECT_EQ(chooser.dialogs, 0);
  EXPECT_TRUE(platform.events.empty());
}

}  // namespace
}  // namespace nvx
