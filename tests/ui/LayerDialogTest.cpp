// The Layer Status dialog and the Colour Selector in the window over a real drawing.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/ConsoleColours.h"
#include "core/Startup.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "support/TempFolder.h"
#include "ui/ColourSelector.h"
#include "ui/CommandColumn.h"
#include "ui/DrawingArea.h"
#include "ui/ImageSurface.h"
#include "ui/LayerDialog.h"
#include "ui/MainWindow.h"
#include "ui/MenuBinder.h"
#include "ui/MessageBar.h"
#include "WindowTestSupport.h"
#include "ui/QtPlatform.h"

namespace nvx::ui {
namespace {

using test::Settle;


// Builds a mouse event at the widget's centre, in both local and global coordinates. The button
// that causes it is always the left one, while the buttons held are none for a release and the
// left one otherwise, as Qt reports them. sendEvent delivers at once rather than through the event
// queue, so no Settle is needed between the calls.
void Send(QWidget* widget, QEvent::Type type) {
  const QPoint at = widget->rect().center();
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// QFrame has no click(), so the message bar's frames are clicked through this press and release
// pair.
void Click(QWidget* widget) {
  Send(widget, QEvent::MouseButtonPress);
  Send(widget, QEvent::MouseButtonRelease);
}

// Follows Qt's order for a double-click: a full click, then the double-click event and a second
// release. A widget that acts on the first press and one that acts on the double-click both get
// their events.
void DoubleClick(QWidget* widget) {
  Click(widget);
  Send(widget, QEvent::MouseButtonDblClick);
  Send(widget, QEvent::MouseButtonRelease);
}

// Markers, swatches and the colour bar carry their fill in the Window role of the palette, so that
// role is compared with console colours.
QColor FillOf(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

class LayerDialogTest : public test::WindowTest {
 protected:
  void SetUp() override {
    StartWindow(QSize(1100, 700));
  }

  // Scans the in-use flags upwards and returns the lowest layer that has elements, or -1 when none
  // does; callers assert it is at least 0 before indexing.
  int FirstLayerInUse() const {
    for (int n = 0; n < kLayerCount; ++n)
      if (ws.layers.LayerInUse[static_cast<std::size_t>(n)]) return n;
    return -1;
  }

  // copy() detaches the image, so a later redraw of the surface cannot alter a picture kept as
  // "before".
  QImage Picture() { return window->drawingArea().surface().image().copy(); }

  // Runs `inside` once the modal Colour Selector is up, then waits for it to close.
  void WhileSelectorOpen(const std::function<void(ColourSelector&)>& inside, const std::function<void()>& open) {
    // A zero-delay single shot fires only when an event loop runs, here the modal loop that open()
    // starts. The callback therefore finds the selector up, and ran stays false if it never
    // opened.
    bool ran = false;
    QTimer::singleShot(0, [&] {
      ColourSelector& selector = window->colourSelector();
      EXPECT_TRUE(selector.isVisible());
      inside(selector);
      ran = true;
      // If inside() left the selector open, it is rejected so the modal loop ends and open() can
      // return.
      if (selector.isVisible()) selector.reject();
    });
    open();
    Settle();
    EXPECT_TRUE(ran) << "the Colour Selector did not open";
  }

  void Save(QWidget* widget, const char* name) {
    EXPECT_TRUE(widget->grab().save(QString(NVX_ARTIFACT_DIR) + "/" + name));
  }

};

TEST_F(LayerDialogTest, HidingALayerInUseTakesItOutOfThePictureOnAccept) {
  ASSERT_TRUE(OpenCorpusDrawing("lc_t-part.dxf")) << "corpus drawing missing or unreadable";
  const int layer = FirstLayerInUse();
  ASSERT_GE(layer, 0) << "the part has elements on some layer";
  const QImage before = Picture();

  window->commandColumn().Button("cmdLayer")->click();
  Settle();
  LayerDialog& dialog = window->layerDialog();
  ASSERT_TRUE(dialog.isVisible());
  // The dialog opens with the radio option of the current layer checked.
  EXPECT_TRUE(dialog.Option(ws.layers.CurrentLayer)->isChecked());
  EXPECT_EQ(FillOf(dialog.InUseMarker(layer)), QColor(255, 255, 0));
  EXPECT_TRUE(dialog.VisibleBox(layer)->isChecked());
  EXPECT_EQ(dialog.NameField(layer)->text().toStdString(), ws.layers.LayerName[static_cast<std::size_t>(layer)]);
  Save(&dialog, "layer-dialog.png");

  // Ticking the box writes the layer's visible flag at once, but the drawing is redrawn only on
  // Accept.
  dialog.VisibleBox(layer)->click();
  EXPECT_FALSE(ws.layers.LayerVisible[static_cast<std::size_t>(layer)]) << "a visible box takes effect at once";
  EXPECT_EQ(Picture(), before) << "the picture waits for Accept";
  dialog.AcceptButton()->click();
  Settle();

  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(ws.layers.LayerVisible[static_cast<std::size_t>(layer)]);
  EXPECT_NE(Picture(), before) << "the hidden layer's elements are gone from the picture";
  Save(window.get(), "layer-hidden-window.png");
}

TEST_F(LayerDialogTest, LayerBoxOpensTheDialogAndCancelShowsTheLayerAgain) {
  ASSERT_TRUE(OpenCorpusDrawing("lc_t-part.dxf")) << "corpus drawing missing or unreadable";
  const int layer = FirstLayerInUse();
  ASSERT_GE(layer, 0);
  const QImage before = Picture();

  // The layer box on the message bar opens the same dialog as the Layer command.
  Click(window->messageBar().findChild<QFrame*>("LayerBox"));
  Settle();
  LayerDialog& dialog = window->layerDialog();
  ASSERT_TRUE(dialog.isVisible());
  dialog.VisibleBox(layer)->click();
  // Cancel must restore both the visible flag and its box to their state when the dialog opened.
  dialog.CancelButton()->click();
  Settle();

  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(ws.layers.LayerVisible[static_cast<std::size_t>(layer)]);
  EXPECT_TRUE(dialog.VisibleBox(layer)->isChecked());
  EXPECT_EQ(Picture(), before);
}

TEST_F(LayerDialogTest, AcceptingAnotherLayerShowsItInTheLayerBox) {
  // Layer 3 gets colour 10 before the dialog opens, so making it current must carry that colour
  // into the pen.
  ws.layers.LayerColour[3] = 10;
  window->layerDialog().Present();
  Settle();
  LayerDialog& dialog = window->layerDialog();
  dialog.Option(3)->click();
  // selectAll then insert replaces the whole name, the way typing over a selection does.
  dialog.NameField(3)->setFocus();
  dialog.NameField(3)->selectAll();
  dialog.NameField(3)->insert("Bevel cuts");
  dialog.AcceptButton()->click();
  Settle();

  EXPECT_EQ(ws.layers.CurrentLayer, 3);
  EXPECT_EQ(ws.layers.CurrentColour, 10);
  EXPECT_EQ(ws.layers.LayerName[3], "Bevel cuts");
  MessageBar& bar = window->messageBar();
  EXPECT_EQ(FillOf(bar.findChild<QFrame*>("ColourBar")), ToQColor(kConsoleColours[10]));
  bool nameShown = false;
  // |= keeps the result true once any label on the bar matches.
  for (const QLabel* label : bar.findChildren<QLabel*>()) nameShown |= label->text() == "Bevel cuts  ";
  EXPECT_TRUE(nameShown) << "the layer box shows the name followed by two blanks";
}

TEST_F(LayerDialogTest, ColourSelectorChoiceBecomesPenAndLayerColour) {
  const int layer = ws.layers.CurrentLayer;
  WhileSelectorOpen(
      [&](ColourSelector& selector) {
        EXPECT_TRUE(selector.Swatch(ws.layers.CurrentColour)->isChecked()) << "opens with the drawing colour";
        selector.Swatch(4)->click();
        Save(&selector, "colour-selector.png");
        selector.AcceptButton()->click();
      },
      [&] { window->menus().Action("mnuWColourGeometry")->trigger(); });

  EXPECT_EQ(ws.layers.CurrentColour, 4);
  EXPECT_EQ(ws.layers.LayerColour[static_cast<std::size_t>(layer)], 4);
  EXPECT_EQ(FillOf(window->messageBar().findChild<QFrame*>("ColourBar")), ToQColor(kConsoleColours[4]));
}

TEST_F(LayerDialogTest, ColourBarOpensTheSelectorNotTheLayerDialog) {
  const int opened = ws.layers.CurrentColour;
  // Only a swatch is clicked; WhileSelectorOpen then rejects the selector.
  WhileSelectorOpen([&](ColourSelector& selector) { selector.Swatch(9)->click(); },  // then cancelled
                    [&] { Click(window->messageBar().findChild<QFrame*>("ColourBar")); });
  EXPECT_FALSE(window->layerDialog().isVisible());
  EXPECT_EQ(ws.layers.CurrentColour, opened) << "Cancel changes nothing";
}

TEST_F(LayerDialogTest, DoubleClickOnALayerSwatchRecoloursOnlyThatLayer) {
  // Layer 5 is set to colour 5 so the selector can be seen to open on that layer's colour rather
  // than on the pen's.
  ws.layers.LayerColour[5] = 5;
  const int pen = ws.layers.CurrentColour;
  LayerDialog& dialog = window->layerDialog();
  dialog.Present();
  Settle();
  WhileSelectorOpen(
      [&](ColourSelector& selector) {
        EXPECT_TRUE(selector.Swatch(5)->isChecked()) << "opens with the layer's colour";
        DoubleClick(selector.Swatch(11));
      },
      [&] { DoubleClick(dialog.Swatch(5)); });

  EXPECT_EQ(ws.layers.LayerColour[5], 11);
  EXPECT_EQ(FillOf(dialog.Swatch(5)), ToQColor(kConsoleColours[11]));
  EXPECT_TRUE(dialog.Option(5)->isChecked()) << "a click on the swatch selects its layer";
  // Recolouring a layer from its swatch leaves the pen colour alone.
  EXPECT_EQ(ws.layers.CurrentColour, pen);
  dialog.CancelButton()->click();
}

}  // namespace
}  // namespace nvx::ui
