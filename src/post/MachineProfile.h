// A machine profile: how one controller wants its G-code, read from a "key = value" text file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nvx {

enum class LengthUnits {
  Millimetres,  // "mm": G21
  Inches,       // "inch": G20
};

enum class ArcFormat {
  CentreIncremental,  // "ij": the centre as I and J measured from the arc's start
  Radius,             // "r": the radius; arcs over 180 degrees and full circles go in two halves
};

enum class CommentStyle {
  Parentheses,  // "(text)"
  Semicolon,    // "; text"
};

// Z moves around a pierce; a profile has all three heights or none.
struct TorchHeights {
  double travel = 0;      // rapids run at this height
  double pierce = 0;      // the torch fires here
  double cut = 0;         // and moves down to this height at pierceFeed before cutting
  double pierceFeed = 0;  // units per minute
};

struct MachineProfile {
  std::string name;  // the file name without its extension
  LengthUnits units = LengthUnits::Millimetres;
  int decimals = 3;  // places after the point of every coordinate
  bool lineNumbers = false;
  int lineNumberStep = 10;
  std::vector<std::string> header;  // lines before the moves; {program} and {units} are filled in
  std::vector<std::string> footer;  // lines after them
  std::string torchOn, torchOff;
  double pierceDelay = 0;  // seconds of dwell after the torch fires
  std::string dwell;       // the dwell block, with {seconds} or {milliseconds}
  std::optional<TorchHeights> heights;
  std::string preheatOn;    // written before the preheat dwell of every pierce; may be empty
  double preheatDelay = 0;  // seconds
  // Height control off around arcs of a radius below heightControlRadius and around whole
  // cuts (holes) that fit in a square of twice that size; no words, no switching.
  std::string heightControlOff, heightControlOn;
  double heightControlRadius = 0;
  ArcFormat arcFormat = ArcFormat::CentreIncremental;
  std::string stop;  // the word of a stop record
  CommentStyle comments = CommentStyle::Parentheses;
  double rapidSpeed = 0;    // units per minute, for the time estimate
  double acceleration = 0;  // units per second squared, for the time estimate
  double defaultFeed = 0;   // units per minute for moves that carry none; 0: such a move fails the post
};

struct ProfileReading {
  std::optional<MachineProfile> profile;
  std::string error;  // "FILE, line N: ..." or "FILE: missing key 'k'" when profile is empty
};

// Reads the text of a profile. `fileName` names the file in messages; `name` becomes the
// profile's name. Every error names the key and the line it concerns.
ProfileReading ParseMachineProfile(std::string_view text, const std::string& fileName, const std::string& name);

// Reads the profile file at `path`; its name is the file name without its extension.
ProfileReading ReadMachineProfile(const std::string& path);

}  // namespace nvx
