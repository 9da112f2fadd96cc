// Machining text: a text written as geometry, one glyph file of a font folder per character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nvx {

struct Workspace;

// One character as it was placed, for moving it afterwards (text round an arc).
struct FontCharacter {
  int firstSlot = 0;  // the slots of its elements; lastSlot < firstSlot when it made none
  int lastSlot = -1;
  double width = 0;      // widest x its glyph reached, in drawing units
  double penX = 0;       // where the pen stood when it was written
  double baselineY = 0;
};

struct FontTextResult {
  bool written = false;  // false when the font folder is missing or the read was stopped
  std::vector<FontCharacter> characters;  // every character but blanks, in order
  double penX = 0;       // the pen after the last character (the width of a one-line text)
};

// True for the paths of font mode: "FONT:" (any case) + font folder + "\" + text.
bool IsFontPath(std::string_view path);

// Writes the text of a font path in the font folder of that name in the program folder (found
// in any letter case) with the pen starting at P1, P2 of ws.CurrentElement. Glyph coordinates
// are in units of the text height: x·height + pen x, y·height + pen y. After each character the
// pen moves by `spacing` plus the width of the last glyph read (a blank or a missing glyph
// reuses it). A text naming an existing document file (".DOC" in its name) writes each of its
// lines, each 1.5 heights below the one before. Every element gets ws.CurrentElement.tag as it
// is on entry (the caller's group, negated). A missing folder, a missing glyph and a corrupt
// glyph file are reported; a missing or corrupt glyph draws nothing and is reported once.
FontTextResult WriteFontText(Workspace& ws, std::string_view path, double height, double spacing);

}  // namespace nvx
