/*
 * Reads a machine profile, a text of "key = value" lines, into a MachineProfile.
 * ParseMachineProfile splits the lines, looks each key up in kKeys and hands its value to that
 * rule's reader, which fills the profile directly or, for the heights and pierce feed, a Pending
 * record. After the last line it checks the required keys, then CheckTogether, which joins the
 * pending values into TorchHeights. The first problem ends reading with a message naming the file
 * and, where known, the line; a profile is returned only when no problem is found.
 */
#include "post/MachineProfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace nvx {

namespace {

// A profile is a few dozen lines; anything far larger is not one.
constexpr std::uintmax_t kLargestProfileBytes = 1 << 20;

// Values read on their own and checked together once the whole file is read.
struct Pending {
  // Optional so that a height set to "none" and a height never given both stay empty;
  // CheckTogether tells the two apart through the line map.
  std::optional<double> travel, pierce, cut, pierceFeed;
};

using ReadValue = std::string (*)(std::string_view value, MachineProfile& profile, Pending& pending);

// Each key with what it accepts; "" from a reader means the value was taken.
struct KeyRule {
  const char* key;
  bool required;
  bool repeats;  // header and footer: one line per occurrence, in order
  ReadValue read;
};

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes no leading '+', so one is skipped here: "+5" reads as 5.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole text must be the number ("5mm" fails), and "inf" or "nan", which from_chars accepts,
  // are refused as not finite.
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A number from `low` to `high`, or the problem with it.
std::string ReadRange(std::string_view value, double low, double high, double& target) {
  const std::optional<double> number = Number(value);
  // Both bounds are inclusive: with 0 to 6, "6" is taken and "6.5" refused.
  if (!number || *number < low || *number > high) {
    std::ostringstream problem;
    problem << "takes a number from " << low << " to " << high << ", not '" << value << "'";
    return problem.str();
  }
  target = *number;
  return {};
}

std::string ReadNotNegative(std::string_view value, double& target) {
  const std::optional<double> number = Number(value);
  // 0 and 1e9 are both accepted; anything above 1e9 is refused with the same message.
  if (!number || *number < 0 || *number > 1e9) return "takes a number of 0 or more, not '" + std::string(value) + "'";
  target = *number;
  return {};
}

std::string ReadPositive(std::string_view value, double& target) {
  const std::optional<double> number = Number(value);
  if (!number || *number <= 0 || *number > 1e9) return "takes a number above 0, not '" + std::string(value) + "'";
  target = *number;
  return {};
}

// A height: a number, or "none" for a profile without Z moves.
std::string ReadHeight(std::string_view value, std::optional<double>& target) {
  // "none" leaves the target empty; the key is still recorded as seen, which lets CheckTogether
  // report it as none rather than missing.
  if (value == "none") return {};
  const std::optional<double> number = Number(value);
  // Negative heights are accepted; only a magnitude above 1e6 is refused.
  if (!number || std::abs(*number) > 1e6) return "takes a number or none, not '" + std::string(value) + "'";
  target = *number;
  return {};
}

std::string ReadSwitch(std::string_view value, bool& target) {
  if (value == "on") {
    target = true;
  } else if (value == "off") {
    target = false;
  } else {
    return "takes on or off, not '" + std::string(value) + "'";
  }
  return {};
}

// The placeholders a text may hold: "{name}" for each name of `allowed`.
std::string CheckPlaceholders(std::string_view value, std::initializer_list<std::string_view> allowed) {
  // Each '{' pairs with the next '}': "{a{b}" names "a{b", which no list holds, and "{}" names the
  // empty string, also refused; a lone '}' passes.
  for (std::size_t open = value.find('{'); open != std::string_view::npos; open = value.find('{', open + 1)) {
    const std::size_t close = value.find('}', open);
    if (close == std::string_view::npos) return "has a '{' without its '}'";
    const std::string_view name = value.substr(open + 1, close - open - 1);
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
      return "has the unknown placeholder {" + std::string(name) + "}";
  }
  return {};
}

// Words of a block: no placeholders (a brace would reach the controller).
std::string ReadWords(std::string_view value, std::string& target) {
  // With no names allowed, any '{' is refused, closed or not.
  if (const std::string problem = CheckPlaceholders(value, {}); !problem.empty()) return problem;
  target = value;
  return {};
}

std::string ReadProgramLine(std::string_view value, std::vector<std::string>& lines) {
  if (const std::string problem = CheckPlaceholders(value, {"program", "units"}); !problem.empty()) return problem;
  // Each occurrence adds one line, in file order.
  lines.emplace_back(value);
  return {};
}

// This order is also the order in which required keys are checked, so the first missing one in
// this list is the one reported.
const KeyRule kKeys[] = {
    {"units", true, false,
     [](std::string_view v, MachineProfile& p, Pending&) -> std::string {
       if (v == "mm") {
         p.units = LengthUnits::Millimetres;
       } else if (v == "inch") {
         p.units = LengthUnits::Inches;
       } else {
         return "takes mm or inch, not '" + std::string(v) + "'";
       }
       return {};
     }},
    {"decimals", true, false,
     [](std::string_view v, MachineProfile& p, Pending&) -> std::string {
       double decimals = 0;
       // A fractional value such as "2.5" fails the whole-number test; "3.0" is taken as 3.
       if (std::string problem = ReadRange(v, 0, 6, decimals); !problem.empty() || decimals != std::trunc(decimals))
         return "takes a whole number from 0 to 6, not '" + std::string(v) + "'";
       p.decimals = static_cast<int>(decimals);
       return {};
     }},
    {"line_numbers", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadSwitch(v, p.lineNumbers); }},
    {"line_number_step", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) -> std::string {
       double step = 0;
       // Same rule as decimals, from 1 to 1000; the step is also the first line number GcodeText
       // writes.
       if (std::string problem = ReadRange(v, 1, 1000, step); !problem.empty() || step != std::trunc(step))
         return "takes a whole number from 1 to 1000, not '" + std::string(v) + "'";
       p.lineNumberStep = static_cast<int>(step);
       return {};
     }},
    {"header", false, true,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadProgramLine(v, p.header); }},
    {"footer", false, true,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadProgramLine(v, p.footer); }},
    {"torch_on", true, false, [](std::string_view v, MachineProfile& p, Pending&) { return ReadWords(v, p.torchOn); }},
    {"torch_off", true, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadWords(v, p.torchOff); }},
    {"pierce_delay", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadRange(v, 0, 3600, p.pierceDelay); }},
    {"dwell", true, false,
     [](std::string_view v, MachineProfile& p, Pending&) -> std::string {
       if (std::string problem = CheckPlaceholders(v, {"seconds", "milliseconds"}); !problem.empty()) return problem;
       // Placeholders pass their own check first; the text must then hold at least one of the two,
       // and either may appear several times.
       if (v.find("{seconds}") == std::string_view::npos && v.find("{milliseconds}") == std::string_view::npos)
         return "needs {seconds} or {milliseconds} where the time goes";
       p.dwell = v;
       return {};
     }},
    {"travel_height", false, false,
     [](std::string_view v, MachineProfile&, Pending& h) { return ReadHeight(v, h.travel); }},
    {"pierce_height", false, false,
     [](std::string_view v, MachineProfile&, Pending& h) { return ReadHeight(v, h.pierce); }},
    {"cut_height", false, false, [](std::string_view v, MachineProfile&, Pending& h) { return ReadHeight(v, h.cut); }},
    {"pierce_feed", false, false,
     [](std::string_view v, MachineProfile&, Pending& h) -> std::string {
       // The feed goes to Pending because only complete heights use it; given without heights it
       // is checked and then ends in no field.
       double feed = 0;
       if (std::string problem = ReadPositive(v, feed); !problem.empty()) return problem;
       h.pierceFeed = feed;
       return {};
     }},
    {"preheat_on", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadWords(v, p.preheatOn); }},
    {"preheat_delay", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadRange(v, 0, 3600, p.preheatDelay); }},
    {"height_control_off", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadWords(v, p.heightControlOff); }},
    {"height_control_on", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadWords(v, p.heightControlOn); }},
    {"height_control_radius", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadNotNegative(v, p.heightControlRadius); }},
    {"arc_format", true, false,
     [](std::string_view v, MachineProfile& p, Pending&) -> std::string {
       if (v == "ij") {
         p.arcFormat = ArcFormat::CentreIncremental;
       } else if (v == "r") {
         p.arcFormat = ArcFormat::Radius;
       } else {
         return "takes ij or r, not '" + std::string(v) + "'";
       }
       return {};
     }},
    {"stop", true, false, [](std::string_view v, MachineProfile& p, Pending&) { return ReadWords(v, p.stop); }},
    {"comment_style", true, false,
     [](std::string_view v, MachineProfile& p, Pending&) -> std::string {
       if (v == "parentheses") {
         p.comments = CommentStyle::Parentheses;
       } else if (v == "semicolon") {
         p.comments = CommentStyle::Semicolon;
       } else {
         return "takes parentheses or semicolon, not '" + std::string(v) + "'";
       }
       return {};
     }},
    {"rapid_speed", true, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadPositive(v, p.rapidSpeed); }},
    {"acceleration", true, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadPositive(v, p.acceleration); }},
    {"default_feed", false, false,
     [](std::string_view v, MachineProfile& p, Pending&) { return ReadNotNegative(v, p.defaultFeed); }},
};

const KeyRule* FindKey(std::string_view key) {
  // A linear search; the caller lowers the key first, so the table's keys are matched as
  // lowercase.
  const auto found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyRule& rule) { return key == rule.key; });
  return found == std::end(kKeys) ? nullptr : &*found;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t';
  });
}

// The checks that need several keys; "" when the profile holds together.
std::string CheckTogether(const Pending& pending, const std::map<std::string, int>& seenOn, MachineProfile& profile,
                          const std::string& fileName) {
  const auto at = [&](const char* key) {
    const auto found = seenOn.find(key);
    return fileName + (found == seenOn.end() ? "" : ", line " + std::to_string(found->second)) + ": key '" + key + "' ";
  };
  // Each has_value counts as 0 or 1, so the sum is how many of the three heights are numbers.
  const int heightsGiven = pending.travel.has_value() + pending.pierce.has_value() + pending.cut.has_value();
  if (heightsGiven == 3) {
    if (!pending.pierceFeed) return fileName + ": missing key 'pierce_feed' (the heights need it)";
    profile.heights = TorchHeights{*pending.travel, *pending.pierce, *pending.cut, *pending.pierceFeed};
  } else if (heightsGiven > 0) {
    // Only the first empty height in the order travel, pierce, cut is named, even when two are
    // empty.
    const char* missing = !pending.travel ? "travel_height" : !pending.pierce ? "pierce_height" : "cut_height";
    // A key never given is missing; one given yet left empty was written as none.
    if (!seenOn.contains(missing))
      return fileName + ": missing key '" + missing + "' (the heights go together: all three, or none)";
    return at(missing) + "is none while other heights are numbers (all three, or none)";
  }
  // The two height-control words go together: exactly one of them empty is an error.
  if (profile.heightControlOff.empty() != profile.heightControlOn.empty())
    return at(profile.heightControlOff.empty() ? "height_control_off" : "height_control_on") +
           "is missing its partner: height control needs both words";
  // A positive radius needs the words; a radius of 0 is allowed without them.
  if (profile.heightControlRadius > 0 && profile.heightControlOff.empty())
    return at("height_control_radius") + "needs height_control_off and height_control_on";
  return {};
}

}  // namespace

ProfileReading ParseMachineProfile(std::string_view text, const std::string& fileName, const std::string& name) {
  ProfileReading reading;
  MachineProfile profile;
  profile.name = name;
  Pending pending;
  std::map<std::string, int> seenOn;  // key -> the line it was (first) given on
  int lineNumber = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    // Lines end at CR, LF or CRLF, each counted once; an LF followed by a CR counts as two ends,
    // with an empty line between.
    std::size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(position, end - position));
    position = end;
    if (position < text.size() && text[position] == '\r') ++position;
    if (position < text.size() && text[position] == '\n') ++position;
    ++lineNumber;
    // '#' starts a comment only as the first character after trimming; a '#' later in a value is
    // part of it.
    if (line.empty() || line.front() == '#') continue;
    const std::string where = fileName + ", line " + std::to_string(lineNumber) + ": ";
    // The line splits at its first '=', so a value may itself hold '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      reading.error = where + "'" + std::string(line.substr(0, 40)) + "' is not \"key = value\"";
      return reading;
    }
    // Keys are matched without regard to case, but values are kept as written, so "MM" is refused
    // for units.
    const std::string key = Lower(Trim(line.substr(0, equals)));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (key.empty()) {
      reading.error = where + "a value without its key";
      return reading;
    }
    const KeyRule* rule = FindKey(key);
    if (!rule) {
      reading.error = where + "unknown key '" + key.substr(0, 40) + "'";
      return reading;
    }
    // Header and footer may repeat; every other key may appear only once.
    if (!rule->repeats && seenOn.contains(key)) {
      reading.error = where + "key '" + key + "' is given again (first on line " + std::to_string(seenOn[key]) + ")";
      return reading;
    }
    // emplace keeps an existing entry, so for a repeating key the map holds the line of its first
    // occurrence.
    seenOn.emplace(key, lineNumber);
    // Only the value is checked here; a control character in the key already made it unknown.
    if (HasControlCharacter(value)) {
      reading.error = where + "key '" + key + "' holds a control character";
      return reading;
    }
    const std::string problem = rule->read(value, profile, pending);
    if (!problem.empty()) {
      reading.error = where + "key '" + key + "' " + problem;
      return reading;
    }
  }
  // Required keys are checked only after the last line, so they may come in any order.
  for (const KeyRule& rule : kKeys) {
    if (rule.required && !seenOn.contains(rule.key)) {
      reading.error = fileName + ": missing key '" + rule.key + "' (read to line " + std::to_string(lineNumber) + ")";
      return reading;
    }
  }
  if (std::string problem = CheckTogether(pending, seenOn, profile, fileName); !problem.empty()) {
    reading.error = problem;
    return reading;
  }
  // The profile is set only here, once every check has passed; each error path returns without
  // one.
  reading.profile = std::move(profile);
  return reading;
}

ProfileReading ReadMachineProfile(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string fileName = file.filename().string();
  std::error_code error;
  // A failed size query and a failed open give the same message.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) return {std::nullopt, path + ": cannot be read"};
  // The cap is checked before the whole file is read into memory.
  if (size > kLargestProfileBytes) return {std::nullopt, path + ": too large for a machine profile"};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Messages name the file by its file name, while the profile's name is that name without its
  // extension.
  return ParseMachineProfile(text, fileName, file.stem().string());
}

}  // namespace nvx
