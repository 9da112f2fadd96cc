// The colour choices: drawing colour, paper with its light/dark rule, system and special colours.
#include "display/ColourChoices.h"

#include <gtest/gtest.h>

#include "core/ConsoleColours.h"
#include "core/IniFile.h"
#include "core/SettingKeys.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// Each layer's colour equals its index, so any layer that changes stands out; the current layer
// and the pen are both 2.
class ColourChoicesTest : public ::testing::Test {
 protected:
  ColourChoicesTest() {
    ws.messages.SetFirstDefaults();
    // User settings are loaded from a temporary user.ini, so what the code stores goes there and
    // can be read back.
    ws.userStore.Load(folder / "user.ini");
    for (int n = 0; n < kLayerCount; ++n) ws.layers.LayerColour[static_cast<std::size_t>(n)] = n;
    ws.layers.CurrentLayer = 2;
    ws.layers.CurrentColour = 2;
  }

  // The file is loaded afresh on every call, so this returns what was written to disk; a key that
  // was never stored reads as "".
  std::string Stored(const char* section, const std::string& key) const {
    IniFile reread;
    reread.Load(folder / "user.ini");
    return reread.Read(section, key);
  }

  std::uint32_t Paper() const { return ws.user.colours[ScreenColours::kPaper]; }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  test::TempFolder folder;
};

TEST_F(ColourChoicesTest, ChosenColourBecomesThePenAndTheCurrentLayersColour) {
  // Choosing colour 4 where 2 was shown becomes both the pen and layer 2's colour, and is stored
  // under Layer/2Colour and Colour/Pen.
  EXPECT_TRUE(AcceptColourChoice(ws, 2, 4));
  EXPECT_EQ(ws.layers.CurrentColour, 4);
  EXPECT_EQ(kConsoleColours[4], Rgb(128, 0, 0)) << "colour 4 is red";
  EXPECT_EQ(ws.layers.LayerColour[2], 4);
  EXPECT_EQ(ws.layers.LayerColour[3], 3) << "other layers keep theirs";
  EXPECT_EQ(Stored("Layer", "2Colour"), "4");
  EXPECT_EQ(Stored("Colour", "Pen"), "4");
}

TEST_F(ColourChoicesTest, UnchangedOrImpossibleChoiceChangesNothing) {
  struct Case {
    const char* what;
    int opened, chosen;
  };
  // A choice equal to the one shown is refused, and so is any number outside 0..15.
  const Case cases[] = {{"same as opened", 2, 2}, {"above 15", 2, 16}, {"negative", 2, -1}};
  for (const Case& c : cases) {
    EXPECT_FALSE(AcceptColourChoice(ws, c.opened, c.chosen)) << c.what;
    EXPECT_EQ(ws.layers.CurrentColour, 2) << c.what;
    EXPECT_EQ(ws.layers.LayerColour[2], 2) << c.what;
  }
  EXPECT_EQ(Stored("Colour", "Pen"), "");
}

TEST_F(ColourChoicesTest, LightOrDarkPaperByItsMagnitude) {
  // The limit 2049999 is 0x1F47CF: blue 31, green 71, red 207.
  struct Case {
    std::uint32_t paper;
    bool light;
  };
  // Rgb puts red in the low byte, so Rgb(207, 71, 31) is exactly the limit and counts as dark, and
  // one more red makes it light. Bright yellow packs to 0xFFFF = 65535 and so counts as dark.
  const Case cases[] = {{Rgb(0, 0, 0), false},          {Rgb(207, 71, 31), false},
                        {Rgb(208, 71, 31), true},        {Rgb(192, 192, 192), true},
                        {Rgb(255, 255, 0), false},       {0x80000005u, true}};  // a system colour index
  for (const Case& c : cases) EXPECT_EQ(PaperIsLight(c.paper), c.light) << std::hex << c.paper;
}

TEST_F(ColourChoicesTest, BlackPaperTurnsTheLabelsWhiteAndIsStoredAsOne) {
  const PaperChange change = ChoosePaper(ws, Rgb(0, 0, 0), Rgb(255, 255, 255));
  EXPECT_TRUE(change.changed);
  EXPECT_FALSE(change.blackLabels);
  EXPECT_EQ(Paper(), 0u);
  // The stored display value is the colour plus one, so black (0) is stored as "1".
  EXPECT_EQ(Stored("Colour", "Display"), "1");
}

TEST_F(ColourChoicesTest, PaperChoiceOfOneOneOneMeansTheSystemWindowColour) {
  const std::uint32_t window = Rgb(250, 250, 240);
  // A choice of Rgb(1, 1, 1) is replaced by the window colour passed in, which is stored plus one
  // like any other paper.
  const PaperChange change = ChoosePaper(ws, Rgb(1, 1, 1), window);
  EXPECT_TRUE(change.changed);
  EXPECT_TRUE(change.blackLabels);
  EXPECT_EQ(Paper(), window);
  EXPECT_EQ(Stored("Colour", "Display"), std::to_string(window + 1));
}

TEST_F(ColourChoicesTest, UnchangedPaperStoresNothing) {
  // The default paper is Rgb(192, 192, 192), so choosing it changes nothing and no key is written.
  const PaperChange change = ChoosePaper(ws, Rgb(192, 192, 192), 0);
  EXPECT_FALSE(change.changed);
  EXPECT_EQ(Stored("Colour", "Display"), "");
}

TEST_F(ColourChoicesTest, StoredPaperReadsBackAtStartUp) {
  ChoosePaper(ws, Rgb(10, 20, 30), 0);
  IniFile reread;
  reread.Load(folder / "user.ini");
  // Reading the stored value back gives the chosen colour itself, so the plus one is removed when
  // it is read.
  EXPECT_EQ(ReadUserValues(reread, "Layer").colours[ScreenColours::kPaper], Rgb(10, 20, 30));
}

TEST_F(ColourChoicesTest, SystemColoursSetFacePaperAndLightRedPen) {
  ws.layers.CurrentColour = 12;  // the pen key is stored even when the pen already was light red
  const std::uint32_t face = Rgb(240, 240, 240);
  // The face colour becomes the paper, and light red (12) becomes the pen and the current layer's
  // colour; all three keys are written even though the pen was already 12.
  UseSystemColours(ws, face);
  EXPECT_EQ(Paper(), face);
  EXPECT_EQ(ws.layers.CurrentColour, 12);
  EXPECT_EQ(ws.layers.LayerColour[2], 12);
  EXPECT_EQ(Stored("Layer", "2Colour"), "12");
  EXPECT_EQ(Stored("Colour", "Pen"), "12");
  EXPECT_EQ(Stored("Colour", "Display"), std::to_string(face + 1));
}

TEST_F(ColourChoicesTest, SpecialColoursAreStoredUnderTheirKeys) {
  struct Case {
    int number;
    const char* key;
  };
  const Case cases[] = {{18, "Group"}, {16, "Stop"}, {17, "Chain"}, {20, "Rapid"}, {21, "Feed"}};
  std::uint32_t chosen = Rgb(1, 2, 3);
  for (const Case& c : cases) {
    // Adding 0x010101 raises each byte by one, so the first choice is Rgb(2, 3, 4) and every case
    // stores a value different from the one before it.
    chosen += 0x010101;
    EXPECT_TRUE(ChooseScreenColour(ws, c.number, chosen)) << c.key;
    EXPECT_EQ(ws.user.colours[c.number], chosen) << c.key;
    EXPECT_EQ(Stored("Colour", c.key), std::to_string(chosen)) << c.key;
    EXPECT_FALSE(ChooseScreenColour(ws, c.number, chosen)) << c.key << ": the same choice again";
  }
  // The paper number, 24 and 15 are not special colours here, so they are refused and the paper
  // keeps its default.
  EXPECT_FALSE(ChooseScreenColour(ws, ScreenColours::kPaper, 0)) << "the paper has its own command";
  EXPECT_FALSE(ChooseScreenColour(ws, 24, 0));
  EXPECT_FALSE(ChooseScreenColour(ws, 15, 0));
  EXPECT_EQ(Paper(), Rgb(192, 192, 192));
}

}  // namespace
}  // namespace nvx
