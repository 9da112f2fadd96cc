/*
 * Runs drawing scripts by driving CommandEngine the same way window input would. RunLine trims a
 * line, takes its first word in lower case as the verb and splits the rest into words, then hands
 * them to one handler per verb; every handler returns a reason string on failure and nothing on
 * success. Run numbers the lines and stops at the first failure. The workspace's CommandState
 * decides which lines may run: while a non-typed value dialog is open, only answer, values,
 * option, accept and key Esc are let through. Answers and file paths go into ScriptHost's queues
 * before the command that will ask for them.
 */
#include "interaction/ScriptRunner.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <sstream>

#include "chains/ChainExport.h"
#include "core/Startup.h"
#include "core/Workspace.h"
#include "display/ViewTransform.h"
#include "display/ZoomCommands.h"
#include "files/FileCommands.h"
#include "interaction/CommandEngine.h"
#include "interaction/SideButtons.h"

namespace nvx {

namespace {

// Longer lines are refused before any trimming or splitting.
constexpr std::size_t kLongestLine = 4096;
// Viewport takes both bounds inclusively.
constexpr int kSmallestViewport = 16;
constexpr int kLargestViewport = 16384;

// Words between blanks; a word in double quotes keeps its blanks (a text field's value).
std::vector<std::string> Words(const std::string& text) {
  // The stream drops blanks, so a quoted word arrives cut at its first blank, and the rest of it
  // is read up to the closing quote.
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    // Example: `"NVX 42"` reads as `"NVX`, getline then takes ` 42`, and the word becomes `NVX
    // 42`. `"abc"` loses both quotes, and `""` gives an empty word. Without a closing quote, the
    // rest of the line is taken.
    if (word.front() == '"') {
      std::string rest;
      if (word.size() == 1 || word.back() != '"') std::getline(in, rest, '"');
      word = word.size() > 1 && word.back() == '"' ? word.substr(1, word.size() - 2) : word.substr(1) + rest;
    }
    words.push_back(word);
  }
  return words;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The whole text must parse, so "12mm" fails. from_chars takes no leading '+' and reports an
// out-of-range value as an error, and isfinite refuses the "inf" and "nan" that from_chars
// accepts.
bool ParseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end && std::isfinite(value);
}

// Trailing characters ("800px") and values that do not fit an int are refused.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

// The child of `parent` whose caption matches `name`; nothing when none.
const MenuItem* FindChild(const MenuModel& menus, const std::string& parent, const std::string& name) {
  // Both sides are compared in MatchKey form, so case, '&' marks and a trailing "..." do not
  // matter. Separators never match.
  const std::string wanted = MatchKey(name);
  for (const MenuItem* item : menus.Children(parent))
    if (!item->separator && MatchKey(item->caption) == wanted) return item;
  return nullptr;
}

struct KeyName {
  const char* name;
  int code;
};

// Several spellings map to one key code. A name not listed here can still be a single printable
// character; Key handles that.
const KeyName kKeyNames[] = {
    {"esc", key::kEscape},     {"escape", key::kEscape}, {"enter", key::kEnter}, {"return", key::kEnter},
    {"insert", key::kInsert},  {"ins", key::kInsert},    {"delete", key::kDelete}, {"del", key::kDelete},
    {"space", key::kSpace},
};

}  // namespace

// Only references are held: the engine and the host must outlive the runner.
ScriptRunner::ScriptRunner(CommandEngine& engine, ScriptHost& host) : engine_(engine), host_(host) {}

const char* ScriptRunner::Help() {
  return "A drawing script holds one command per line; '#' starts a comment, blank lines are skipped.\n"
         "\n"
         "  open PATH              read a drawing (.nvx, .dxf, .igs), replacing the one in memory\n"
         "  save PATH              write the drawing as a geometry file (.nvx)\n"
         "  write-chain PATH       write the chains as a geometry file that opens as chains\n"
         "  new                    start an empty drawing\n"
         "  viewport W H           size of the main viewport in pixels (default 1200 900)\n"
         "  fit | double | half    zoom to the drawing, in, out\n"
         "  menu Menu>Item         a menu item by its caption, a submenu as Menu>Sub>Item\n"
         "                         (case, '&' and a trailing '...' ignored): menu Lines>Point Point\n"
         "  button NAME            a side button or toggle by caption or tool tip:\n"
         "                         button Undo Last Operation, button Copy/Move\n"
         "  click X Y [right]      a mouse click at drawing coordinates X Y\n"
         "  key K                  a key: Esc, Enter, Insert, Delete, Space, a letter, Ctrl+A ...\n"
         "                         (with a value dialog open, key Esc closes it)\n"
         "  values V1 [V2 ...]     fill the open value dialog's fields in order and accept;\n"
         "                         each value is one word, an expression allowed: 25.4*2 sqrt(2);\n"
         "                         a text with blanks in double quotes: values \"NVX 42\" 0 0 10 20\n"
         "  option NAME            choose an option button of the open dialog (of either group),\n"
         "                         an entry of its list or tick a check box:\n"
         "                         option Incremental, option Move, option Roman\n"
         "  accept                 accept the open dialog with its fields as they are\n"
         "  answer yes|no|cancel|ok  the answer to the next question asked\n"
         "\n"
         "Example, a 100 x 50 plate with a hole:\n"
         "  menu Lines>Rectangle>by Values\n"
         "  values 0 0 100 50 0\n"
         "  key Esc\n"
         "  menu Circles>Values\n"
         "  values 50 25 10 0 360\n"
         "  key Esc\n";
}

// The count includes blank and comment lines, so the failure's line is the line's place in the
// input.
std::optional<ScriptFailure> ScriptRunner::Run(std::istream& in) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (const std::optional<std::string> problem = RunLine(line)) return ScriptFailure{number, *problem};
  }
  return std::nullopt;
}

// Typed-input dialogs take their values line by line and do not block other lines.
std::optional<std::string> ScriptRunner::DialogOpen() const {
  const CommandState& s = engine_.ws().command;
  if (s.dialog && !s.dialog->typedInput)
    return "the dialog \"" + s.dialog->caption + "\" is open: give its values (values ...) or close it (key Esc)";
  return std::nullopt;
}

// The order matters. answer, values, option, accept and Esc are handled before DialogOpen so they
// work while a dialog is open; each verb after that check is refused until the dialog closes.
// Example: "Key   Ctrl+A" gives verb "key" and rest "Ctrl+A".
std::optional<std::string> ScriptRunner::RunLine(const std::string& raw) {
  if (raw.size() > kLongestLine) return "line longer than " + std::to_string(kLongestLine) + " characters";
  const std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return std::nullopt;
  const std::size_t blank = line.find_first_of(" \t");
  const std::string verb = Lower(line.substr(0, blank));
  const std::string rest = blank == std::string::npos ? std::string() : Trim(line.substr(blank));
  const std::vector<std::string> words = Words(rest);

  // AnswerLine gets the whole rest, so "answer yes no" is refused rather than cut to its first
  // word.
  if (verb == "answer") return AnswerLine(rest);
  if (verb == "values") return Values(words);
  if (verb == "option") return Option(rest);
  if (verb == "accept") {
    const CommandState& s = engine_.ws().command;
    if (!words.empty()) return "accept takes nothing after it";
    if (!s.dialog || s.dialog->typedInput) return "no value dialog is open";
    // With no values given, the fields are accepted as they stand, under the option currently
    // chosen.
    engine_.AcceptDialog({}, s.dialog->option);
    return std::nullopt;
  }
  // Esc closes any dialog, typed-input ones included. Any other key, or Esc with no dialog, goes
  // on to the later checks.
  if (verb == "key" && (Lower(rest) == "esc" || Lower(rest) == "escape") && engine_.ws().command.dialog) {
    engine_.CloseDialog();
    return std::nullopt;
  }
  if (const std::optional<std::string> open = DialogOpen()) return open;
  if (verb == "open" || verb == "save" || verb == "write-chain") {
    // The path is the trimmed rest: blanks inside it stay and quotes are not removed.
    if (rest.empty()) return verb + " needs a PATH";
    return FileLine(verb, rest);
  }
  // For new, the rest only appears in the error text.
  if (verb == "new") return FileLine(verb, rest);
  if (verb == "viewport") return Viewport(words);
  if (verb == "fit" || verb == "double" || verb == "half") {
    if (!words.empty()) return verb + " takes nothing after it";
    // Zoom lines run their menu items by id, without the visibility and enabled checks that Menu
    // makes.
    engine_.RunItem(verb == "fit" ? "mnuWZoomFit" : verb == "double" ? "mnuWZoomDouble" : "mnuWZoomHalf");
    return std::nullopt;
  }
  if (verb == "menu") return Menu(rest);
  if (verb == "button") return Button(rest);
  if (verb == "click") return Click(words);
  if (verb == "key") return Key(rest);
  return "unknown line \"" + (verb.size() > 40 ? verb.substr(0, 40) + "..." : verb) +
         "\" (nvx-cli script --help lists the lines)";
}

// AnswerYes stays on while the command runs, so its questions are answered Yes. The path is queued
// before save and write-chain because those ask for it through a file dialog, while open is given
// the path directly. AnswerYes is switched off again whether or not the command succeeds, and
// EnableMenus refreshes the menus after the drawing changes. new always counts as done.
std::optional<std::string> ScriptRunner::FileLine(const std::string& verb, const std::string& path) {
  Workspace& ws = engine_.ws();
  host_.AnswerYes(true);
  bool done = true;
  if (verb == "open") {
    done = OpenFile(ws, path);
  } else if (verb == "save") {
    host_.QueueFile(path);
    done = SaveFileAs(ws);
  } else if (verb == "write-chain") {
    host_.QueueFile(path);
    done = WriteChainCommand(ws);
  } else {
    NewDrawing(ws);
  }
  host_.AnswerYes(false);
  engine_.EnableMenus();
  if (!done) return "cannot " + verb + " \"" + path + "\"";
  return std::nullopt;
}

// Example: "viewport 800 600" resizes the host's surface, then sets view 0 to 800 x 600, then
// refits the drawing to it. "viewport 8 600" is refused.
std::optional<std::string> ScriptRunner::Viewport(const std::vector<std::string>& words) {
  int width = 0, height = 0;
  if (words.size() != 2 || !ParseInt(words[0], width) || !ParseInt(words[1], height) || width < kSmallestViewport ||
      height < kSmallestViewport || width > kLargestViewport || height > kLargestViewport)
    return "viewport takes a width and a height in pixels, each from 16 to 16384";
  host_.ResizeViewport(width, height);
  Workspace& ws = engine_.ws();
  ws.views[0].width = width;
  ws.views[0].height = height;
  FitViewport(ws, engine_.surfaces(), 0);
  return std::nullopt;
}

// Walks the path one '>' segment at a time, each name searched among the children of the item
// found before. Example: "Lines>Rectangle>by Values" finds "lines" at the top level, then
// "rectangle" under it, then "by values". After the last segment, start passes path.size() and the
// loop ends. An empty segment, as from a trailing '>', becomes a name that is searched and
// reported if absent.
std::optional<std::string> ScriptRunner::Menu(const std::string& path) {
  const MenuModel& menus = engine_.ws().menus;
  std::string parent;
  const MenuItem* item = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('>', start), path.size());
    const std::string name = Trim(path.substr(start, end - start));
    item = FindChild(menus, parent, name);
    if (item == nullptr) return "no menu item \"" + name + "\" in \"" + path + "\"";
    parent = item->id;
    start = end + 1;
  }
  // An item with no parent is a top-level menu, as with "menu Lines".
  if (item == nullptr || item->parent.empty()) return "menu takes Menu>Item";
  if (!menus.Children(item->id).empty()) return "\"" + path + "\" is a submenu: name one of its items";
  if (!item->Visible()) return "\"" + path + "\" is not offered by this program";
  if (!item->Enabled()) return "\"" + path + "\" is disabled";
  // RunItem's false is taken to mean that the item needs the window.
  if (!engine_.RunItem(item->id)) return "\"" + path + "\" needs the window";
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::Button(const std::string& name) {
  // Side toggles may have no menu item; such a button is never refused as disabled.
  const std::string id = FindSideButton(engine_.ws(), name);
  if (id.empty()) return "no button \"" + name + "\"";
  if (const MenuItem* item = engine_.ws().menus.Find(id); item && !item->Enabled())
    return "button \"" + name + "\" is disabled";
  if (!engine_.RunItem(id)) return "button \"" + name + "\" needs the window";
  return std::nullopt;
}

// The third word, if present, must be "right"; "click 1 2 left" is refused.
std::optional<std::string> ScriptRunner::Click(const std::vector<std::string>& words) {
  double x = 0, y = 0;
  const bool right = words.size() == 3 && Lower(words[2]) == "right";
  if ((words.size() != 2 && !right) || !ParseNumber(words[0], x) || !ParseNumber(words[1], y))
    return "click takes X Y in drawing units, and optionally right";
  Workspace& ws = engine_.ws();
  const ViewState& view = ws.views[0];
  // The point is projected at z = 0 with view 0's angles, then turned into pixels.
  const ViewPoint projected = Project(x, y, 0, view.Xangle, view.Yangle);
  const ViewPoint pixel = ToPixel(view, projected.u, projected.v);
  // Written as a negated test so that a NaN pixel is refused as well.
  if (!(std::fabs(pixel.u) < kPixelLimit && std::fabs(pixel.v) < kPixelLimit))
    return "click at " + words[0] + " " + words[1] + " lies too far outside the viewport";
  // The move comes before the press so the engine sees the cursor at the point. Only a press is
  // sent.
  engine_.MouseMove(0, pixel.u, pixel.v);
  engine_.MouseDown(0, right ? MouseButton::Right : MouseButton::Left, false, pixel.u, pixel.v);
  return std::nullopt;
}

// Example: "Ctrl+A" sets ctrl and leaves "a", which is not a named key, so its code is 'A'.
// "Ctrl+" alone leaves an empty rest and is refused.
std::optional<std::string> ScriptRunner::Key(const std::string& name) {
  const std::string lower = Lower(name);
  bool ctrl = false;
  std::string rest = lower;
  if (rest.starts_with("ctrl+")) {
    ctrl = true;
    rest = rest.substr(5);
  }
  int code = 0;
  for (const KeyName& known : kKeyNames)
    if (rest == known.name) code = known.code;
  if (code == 0 && rest.size() == 1 && std::isprint(static_cast<unsigned char>(rest[0])))
    code = std::toupper(static_cast<unsigned char>(rest[0]));
  if (code == 0) return "unknown key \"" + name + "\"";
  // A key pressed with Ctrl gets no release.
  engine_.KeyPress(0, code, ctrl);
  if (!ctrl) engine_.KeyUp(0, code);
  return std::nullopt;
}

// Point and circle value input is checked before any dialog test, so it needs no dialog. All the
// words become one comma-separated entry: "values 10 20" enters "10,20".
std::optional<std::string> ScriptRunner::Values(const std::vector<std::string>& words) {
  Workspace& ws = engine_.ws();
  CommandState& s = ws.command;
  if (words.empty()) return "values needs at least one value";
  if (s.InputKind == input_kind::kPointValues || s.InputKind == input_kind::kCircleValues) {
    std::string entry;
    for (const std::string& word : words) entry += (entry.empty() ? "" : ",") + word;
    engine_.InputLineEnter(entry);
    return std::nullopt;
  }
  if (!s.dialog) return "no value dialog is open";
  const std::size_t fields = s.dialog->fields.size();
  // Fewer words than fields is allowed; more is refused.
  if (words.size() > fields)
    return "the dialog \"" + s.dialog->caption + "\" has " + std::to_string(fields) + " field(s), " +
           std::to_string(words.size()) + " values given";
  // Each word is entered as its own line. The loop stops once the dialog closes, even if words
  // remain.
  if (s.dialog->typedInput) {
    for (const std::string& word : words) {
      if (!s.dialog) break;
      engine_.InputLineEnter(word);
    }
    return std::nullopt;
  }
  engine_.AcceptDialog(words, s.dialog->option);
  return std::nullopt;
}

// Searches the first option group, then the second, then the list, then the visible check boxes;
// the first match wins. A check box is only ever ticked, never cleared.
std::optional<std::string> ScriptRunner::Option(const std::string& name) {
  CommandState& s = engine_.ws().command;
  if (!s.dialog) return "no value dialog is open";
  const std::string wanted = MatchKey(name);
  for (std::size_t i = 0; i < s.dialog->options.size(); ++i) {
    if (MatchKey(s.dialog->options[i]) == wanted) {
      // The first group's choice is stored directly on the dialog; the other three go through the
      // engine.
      s.dialog->option = static_cast<int>(i);
      return std::nullopt;
    }
  }
  for (std::size_t i = 0; i < s.dialog->secondOptions.size(); ++i) {
    if (MatchKey(s.dialog->secondOptions[i]) == wanted) {
      engine_.SetDialogSecondOption(static_cast<int>(i));
      return std::nullopt;
    }
  }
  // An entry of the dialog's list is chosen; a check box is ticked.
  for (std::size_t i = 0; i < s.dialog->list.size(); ++i) {
    if (MatchKey(s.dialog->list[i]) == wanted) {
      engine_.SetDialogListChoice(static_cast<int>(i));
      return std::nullopt;
    }
  }
  for (std::size_t i = 0; i < s.dialog->checks.size(); ++i) {
    if (MatchKey(s.dialog->checks[i].caption) == wanted && s.dialog->checks[i].visible) {
      engine_.SetDialogCheck(i, true);
      return std::nullopt;
    }
  }
  return "the dialog \"" + s.dialog->caption + "\" has no option \"" + name + "\"";
}

// Queues a single answer, matched without regard to case.
std::optional<std::string> ScriptRunner::AnswerLine(const std::string& word) {
  const std::string lower = Lower(word);
  if (lower == "yes") host_.QueueAnswer(nvx::Answer::Yes);
  else if (lower == "no") host_.QueueAnswer(nvx::Answer::No);
  else if (lower == "cancel") host_.QueueAnswer(nvx::Answer::Cancel);
  else if (lower == "ok") host_.QueueAnswer(nvx::Answer::Ok);
  else return "answer takes yes, no, cancel or ok";
  return std::nullopt;
}

}  // namespace nvx
