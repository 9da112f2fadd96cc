// The Layer Status dialog's rules: what each box and button changes and what gets stored.
#include "display/LayerSettings.h"

#include <gtest/gtest.h>

#include "core/IniFile.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// Each test gets a fresh workspace and dialog. Members are built before the constructor body runs,
// so the temporary folder already exists when the user store is loaded from it.
class LayerSettingsTest : public ::testing::Test {
 protected:
  // Every layer gets the name "Layer n" and colour n. A test can then tell which layer's values
  // ended up current, and which names were written back unchanged.
  LayerSettingsTest() {
    ws.messages.SetFirstDefaults();
    // Loading the user store from the temporary folder's user.ini is what lets Stored read back,
    // from that same file, what Accept and the colour calls wrote.
    ws.userStore.Load(folder / "user.ini");
    for (int n = 0; n < kLayerCount; ++n) {
      ws.layers.LayerName[Slot(n)] = "Layer " + std::to_string(n);
      ws.layers.LayerColour[Slot(n)] = n;
    }
  }

  // Turns a layer number into an index into the layer tables. The callers pass only 0 to
  // kLayerCount - 1.
  static std::size_t Slot(int layer) { return static_cast<std::size_t>(layer); }

  // The per-user store as a later start-up would find it on disk.
  std::string Stored(const char* section, const std::string& key) const {
    // A separate IniFile reads the file again, so a check passes only if the value reached disk
    // and not just the in-memory store. An empty result stands for a key that was never written.
    IniFile reread;
    reread.Load(folder / "user.ini");
    return reread.Read(section, key);
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  test::TempFolder folder;
  LayerDialogState dialog;
};

TEST_F(LayerSettingsTest, AcceptingAnotherLayerTakesItsColourAsTheDrawingColour) {
  ws.layers.CurrentLayer = 1;
  ws.layers.CurrentColour = 9;  // a pen chosen earlier, different from layer 1's colour
  // Layer 3 gets colour 13 instead of the fixture's 3, so the accepted drawing colour must come
  // from the layer table and cannot just equal the layer number.
  ws.layers.LayerColour[3] = 13;
  dialog.Open(ws.layers);
  EXPECT_EQ(dialog.Selected(), 1) << "the current layer is selected on opening";

  // Select only moves the highlight in the dialog. The current layer changes on Accept, which also
  // writes LayerOn and Pen.
  dialog.Select(3);
  const LayerAcceptEffects effects = dialog.Accept(ws);

  EXPECT_EQ(ws.layers.CurrentLayer, 3);
  EXPECT_EQ(ws.layers.CurrentColour, 13);
  EXPECT_EQ(Stored("Layer", "LayerOn"), "3");
  EXPECT_EQ(Stored("Colour", "Pen"), "13");
  EXPECT_FALSE(effects.redraw) << "nothing visible changed";
  EXPECT_EQ(Stored("Layer", "3Name"), "") << "names are stored only when one was edited";
}

// A visible box changes the table at once. Cancel puts back what Open found, and Accept asks for a
// redraw only when the final visibility differs from that.
TEST_F(LayerSettingsTest, HiddenLayerComesBackOnCancelAndOnlyAcceptAsksForARedraw) {
  dialog.Open(ws.layers);
  dialog.SetVisible(ws.layers, 4, false);
  EXPECT_FALSE(ws.layers.LayerVisible[4]) << "a visible box takes effect at once";
  dialog.Cancel(ws.layers);
  EXPECT_TRUE(ws.layers.LayerVisible[4]);

  dialog.Open(ws.layers);
  dialog.SetVisible(ws.layers, 4, false);
  EXPECT_TRUE(dialog.Accept(ws).redraw);
  EXPECT_FALSE(ws.layers.LayerVisible[4]);

  // Hidden and shown again within one opening is no change at all.
  dialog.Open(ws.layers);
  // Layer 4 is hidden from the previous Accept. Showing and hiding it again ends where this
  // opening began, so the comparison is with the opening's state, not with the number of clicks.
  dialog.SetVisible(ws.layers, 4, true);
  dialog.SetVisible(ws.layers, 4, false);
  EXPECT_FALSE(dialog.Accept(ws).redraw);
}

// Each Open takes its own snapshot. After the first opening hid layer 2, cancelling the second
// opening leaves 2 hidden and 5 shown.
TEST_F(LayerSettingsTest, CancelRestoresTheVisibilityOfThisOpeningNotOfAnEarlierOne) {
  dialog.Open(ws.layers);
  dialog.SetVisible(ws.layers, 2, false);
  dialog.Accept(ws);

  dialog.Open(ws.layers);
  dialog.SetVisible(ws.layers, 2, true);
  dialog.SetVisible(ws.layers, 5, false);
  dialog.Cancel(ws.layers);
  EXPECT_FALSE(ws.layers.LayerVisible[2]);
  EXPECT_TRUE(ws.layers.LayerVisible[5]);
  EXPECT_TRUE(ws.layers.LayerVisible[kHighlightLayer]) << "the pseudo layer is never touched";
}

// Each click on the heading flips between "only the selected layer shown" and "all shown". Layer
// 6, selected on opening, stays on through all three clicks.
TEST_F(LayerSettingsTest, VisibleHeadingAlternatesAndKeepsTheSelectedLayerOn) {
  ws.layers.CurrentLayer = 6;
  dialog.Open(ws.layers);
  struct Step {
    // This is the expected visibility of every layer other than 6 after that click.
    bool othersAfter;
  };
  const Step clicks[] = {{false}, {true}, {false}};
  for (const Step& click : clicks) {
    dialog.ToggleAllVisible(ws.layers);
    for (int n = 0; n < kLayerCount; ++n)
      EXPECT_EQ(ws.layers.LayerVisible[Slot(n)], n == 6 || click.othersAfter) << "layer " << n;
  }
  EXPECT_TRUE(ws.layers.LayerVisible[kHighlightLayer]);

  // The shared state carries over to the next opening: after three clicks the fourth shows.
  dialog.Cancel(ws.layers);
  // The three earlier clicks were hide, show, hide. The alternation outlives Cancel, so the fourth
  // click shows every layer even though Cancel already restored visibility.
  dialog.Open(ws.layers);
  dialog.ToggleAllVisible(ws.layers);
  for (int n = 0; n < kLayerCount; ++n) EXPECT_TRUE(ws.layers.LayerVisible[Slot(n)]) << "layer " << n;
  // On the fifth click the layer kept on is the newly selected layer 0, not the current layer 6.
  dialog.Select(0);
  dialog.ToggleAllVisible(ws.layers);
  for (int n = 0; n < kLayerCount; ++n) EXPECT_EQ(ws.layers.LayerVisible[Slot(n)], n == 0) << "layer " << n;
}

// A tool box sets the flag at once, and Accept then asks for a redraw.
TEST_F(LayerSettingsTest, ToolBoxesChangeTheFlagsAndAskForARedraw) {
  EXPECT_FALSE(ws.layers.ToolLayer[0]) << "no tool layer until the user ticks one";
  dialog.Open(ws.layers);
  dialog.SetToolLayer(ws.layers, 7, true);
  EXPECT_TRUE(ws.layers.ToolLayer[7]);
  EXPECT_TRUE(dialog.Accept(ws).redraw);

  dialog.Open(ws.layers);
  dialog.AllToolLayersOn(ws.layers);
  // The loop covers the whole ToolLayer table, so AllToolLayersOn must set every entry.
  for (bool tool : ws.layers.ToolLayer) EXPECT_TRUE(tool);
  EXPECT_TRUE(dialog.Accept(ws).redraw);

  // The flags stay on, but an opening with no clicks reports no redraw, because the redraw is
  // judged per opening.
  dialog.Open(ws.layers);
  EXPECT_FALSE(dialog.Accept(ws).redraw) << "the click is forgotten once accepted";
}

// SetName keeps the first 20 characters: "Marking lines for the plasma head" becomes "Marking
// lines for th". The edit waits in the dialog until Accept, and one edit causes every name to be
// stored, including the untouched "Layer 9".
TEST_F(LayerSettingsTest, EditedNamesAreCutToTwentyCharactersAndAllTenStored) {
  dialog.Open(ws.layers);
  dialog.SetName(2, "Marking lines for the plasma head");
  EXPECT_EQ(dialog.Name(2), "Marking lines for th");
  EXPECT_EQ(ws.layers.LayerName[2], "Layer 2") << "the table changes only on Accept";
  dialog.Accept(ws);

  EXPECT_EQ(ws.layers.LayerName[2], "Marking lines for th");
  EXPECT_EQ(Stored("Layer", "2Name"), "Marking lines for th");
  EXPECT_EQ(Stored("Layer", "9Name"), "Layer 9");
}

// Cancel drops the pending edit and Open reloads the names from the table, so a name changed
// between openings shows. Accepting without an edit then writes no names.
TEST_F(LayerSettingsTest, CancelledNameEditIsNotShownOnTheNextOpening) {
  dialog.Open(ws.layers);
  dialog.SetName(1, "Scrap");
  dialog.Cancel(ws.layers);
  ws.layers.LayerName[1] = "Read from a drawing";
  dialog.Open(ws.layers);
  EXPECT_EQ(dialog.Name(1), "Read from a drawing");
  dialog.Accept(ws);
  EXPECT_EQ(Stored("Layer", "1Name"), "");
}

// MakeSelectedCurrent takes effect without Accept: layer 5 and its colour 14 become current, and
// the pen is written to the user store.
TEST_F(LayerSettingsTest, ColourButtonMakesTheSelectedLayerCurrentWithItsColour) {
  ws.layers.LayerColour[5] = 14;
  dialog.Open(ws.layers);
  dialog.Select(5);
  dialog.MakeSelectedCurrent(ws);
  EXPECT_EQ(ws.layers.CurrentLayer, 5);
  EXPECT_EQ(ws.layers.CurrentColour, 14);
  EXPECT_EQ(Stored("Colour", "Pen"), "14");
}

TEST_F(LayerSettingsTest, LayerColourIsStoredUnderItsKey) {
  // SetLayerColour is called without the dialog. It changes the table and writes the value under
  // the key "<layer>Colour" in the Layer section.
  SetLayerColour(ws, 8, 2);
  EXPECT_EQ(ws.layers.LayerColour[8], 2);
  EXPECT_EQ(Stored("Layer", "8Colour"), "2");
}

// The loop tries one below the range, the first number past the layers, and a number past the
// highlight slot. Each call leaves the selection where Open put it and the highlight layer
// visible, and records nothing, so Accept asks no redraw.
TEST_F(LayerSettingsTest, OutOfRangeLayersAreIgnored) {
  dialog.Open(ws.layers);
  for (int layer : {-1, kLayerCount, kHighlightLayer + 5}) {
    dialog.Select(layer);
    dialog.SetVisible(ws.layers, layer, false);
    dialog.SetToolLayer(ws.layers, layer, true);
    dialog.SetName(layer, "x");
    SetLayerColour(ws, layer, 3);
  }
  EXPECT_EQ(dialog.Selected(), 0);
  EXPECT_TRUE(ws.layers.LayerVisible[kHighlightLayer]);
  EXPECT_FALSE(dialog.Accept(ws).redraw);
}

}  // namespace
}  // namespace nvx
