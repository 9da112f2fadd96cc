// nvx-cli plates: the plate register without a window (list, add, modify, remove, corner).
#include "cli/PlatesCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/JsonWriter.h"
#include "core/MessageTable.h"
#include "plates/PlateDatabase.h"
#include "plates/PlateRules.h"

namespace nvx::cli {

namespace {

// The help text; what is actually accepted is decided by kValueOptions and Parse, so a change to
// the options must be made in all three.
constexpr char kPlatesText[] =
    "Usage: nvx-cli plates [--db PATH] ACTION\n"
    "\n"
    "The register of stock plates and remnants (PLATE.MDB in the program folder unless --db\n"
    "names another file; a missing file is created empty). Prints JSON.\n"
    "\n"
    "Actions:\n"
    "  list [--sort FIELD] [--descending]   every plate with its weight, and the total weight;\n"
    "                                       FIELD: number (default), status, length, width,\n"
    "                                       thickness, material, cast, sg or stored\n"
    "  add --length L --width W --thickness T --cast TEXT [--material TEXT] [--sg SG] [--remnant]\n"
    "                                       a plate under the smallest free number; a material\n"
    "                                       \"name;7.85\" gives its SG (else 7.9), --sg wins\n"
    "  modify N [--length L] [--width W] [--thickness T] [--cast TEXT] [--material TEXT] [--sg SG]\n"
    "           [--remnant | --plate]       the values given, the others kept\n"
    "  remove N                             the plate numbered N\n"
    "  corner N --corner K --length L --width W\n"
    "                                       a cut-out of L along the length and W along the width\n"
    "                                       at corner K (1 bottom left, 2 bottom right, 3 top\n"
    "                                       right, 4 top left; a size 0 means none); the plate\n"
    "                                       becomes a remnant\n";
// Given to PrintHelp for --help and to UsageError for a bad command line or an unknown sort field.
constexpr CommandUsage kPlatesUsage{"plates", kPlatesText};

// One command line after Parse; the three flags are kept apart from `values` because they take no
// value.
struct Request {
  std::string action;
  std::optional<int> number;  // modify, remove, corner
  // Empty unless --db was given; RunPlates then uses the register beside the executable.
  std::filesystem::path database;
  std::map<std::string, std::string> values;  // option name without "--" -> value
  // --remnant and --plate become status 1 and 0 in ApplyValues; Parse refuses both together.
  bool remnant = false;
  bool plate = false;
  bool descending = false;
};

// Options that take a value, per action.
const std::map<std::string, std::vector<std::string>> kValueOptions = {
    {"list", {"sort"}},
    {"add", {"length", "width", "thickness", "cast", "material", "sg"}},
    {"modify", {"length", "width", "thickness", "cast", "material", "sg"}},
    {"remove", {}},
    {"corner", {"corner", "length", "width"}},
};

// `at` would throw for an action missing from kValueOptions, so Parse calls this only after the
// action was checked against that table.
bool Takes(const std::string& action, const std::string& option) {
  const std::vector<std::string>& options = kValueOptions.at(action);
  return std::find(options.begin(), options.end(), option) != options.end();
}

// The whole text as one finite number.
std::optional<double> Number(const std::string& text) {
  double value = 0;
  if (!ReadNumber(text, value)) return std::nullopt;
  return value;
}

// from_chars must succeed and stop at the end of the text: "12" gives 12, while "12a", an empty
// text, "+3" or a value beyond int give none.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Empty when the command line is sound, else what is wrong with it.
std::string Parse(int argc, char** argv, Request& r) {
  // argv[1] is the word plates, so the words start at argv + 2; with nothing after it the loop
  // does not run and the check below reports no action.
  std::vector<std::string> words(argv + 2, argv + argc);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    // --db is taken wherever it stands, even before the action; a repeated --db replaces the
    // earlier path.
    if (word == "--db") {
      if (!hasValue) return "--db needs a PATH";
      r.database = words[++i];
    } else if (r.action.empty()) {
      if (!kValueOptions.contains(word)) return "unknown action '" + word + "'";
      r.action = word;
    } else if (word == "--remnant" && (r.action == "add" || r.action == "modify")) {
      r.remnant = true;
    } else if (word == "--plate" && r.action == "modify") {
      r.plate = true;
    } else if (word == "--descending" && r.action == "list") {
      r.descending = true;
    } else if (word.starts_with("--") && Takes(r.action, word.substr(2))) {
      if (!hasValue) return word + " needs a value";
      r.values[word.substr(2)] = words[++i];
    } else if (!word.starts_with("--") && !r.number && r.action != "list" && r.action != "add") {
      r.number = WholeNumber(word);
      if (!r.number) return "the plate number must be a whole number, not '" + word + "'";
    } else {
      return "unexpected '" + word + "'";
    }
  }
  // These checks run after the loop because options may come in any order after the action.
  if (r.action.empty()) return "no action given";
  if (r.action != "list" && r.action != "add" && !r.number) return r.action + " needs the plate number N";
  if (r.remnant && r.plate) return "--remnant and --plate exclude each other";
  if (r.action == "corner")
    for (const char* needed : {"corner", "length", "width"})
      if (!r.values.contains(needed)) return std::string("corner needs --") + needed;
  // Only add has required value options; modify needs none, as ReadNumber leaves a field it is not
  // given untouched.
  if (r.action == "add")
    for (const char* needed : {"length", "width", "thickness", "cast"})
      if (!r.values.contains(needed)) return std::string("add needs --") + needed;
  return {};
}

// Sets `target` from the option `name` when given; false (with the message) when it is no number.
bool ReadNumber(const Request& r, const char* name, double& target, std::string& problem) {
  // An option that was not given is no error and leaves `target` as it was.
  const auto found = r.values.find(name);
  if (found == r.values.end()) return true;
  const std::optional<double> value = Number(found->second);
  if (!value) {
    problem = std::string("--") + name + " must be a number, not '" + found->second + "'";
    return false;
  }
  target = *value;
  return true;
}

// The options of add and modify applied to `plate`; empty when all were sound.
std::string ApplyValues(const Request& r, PlateRecord& plate) {
  // The numbers are read in order and the first bad one stops the rest, so one message comes back;
  // fields read before it are already changed.
  std::string problem;
  if (!ReadNumber(r, "length", plate.length, problem) || !ReadNumber(r, "width", plate.width, problem) ||
      !ReadNumber(r, "thickness", plate.thickness, problem))
    return problem;
  if (const auto material = r.values.find("material"); material != r.values.end()) {
    const MaterialEntry entry = SplitMaterial(material->second);
    plate.material = entry.material;
    // A new plate takes the entry's SG or steel's; a modified one keeps its own unless the
    // entry names one.
    if (entry.sgGiven || r.action == "add") plate.sg = entry.sg;
  }
  // Read after the material so that an explicit --sg overrides the SG set from the material entry.
  if (!ReadNumber(r, "sg", plate.sg, problem)) return problem;
  if (r.values.contains("cast")) plate.castNumber = r.values.at("cast");
  if (r.remnant) plate.status = 1;
  if (r.plate) plate.status = 0;
  // PlateProblem vets the finished record; its message, if any, is the result, and an empty string
  // means the plate may be stored.
  return PlateProblem(plate).value_or("");
}

// The corner number is range-checked before the sizes are read; when CutCorner returns false the
// fixed message below is the result, otherwise the record is vetted like one from ApplyValues.
std::string CornerValues(const Request& r, PlateRecord& plate) {
  std::string problem;
  const std::optional<int> corner = WholeNumber(r.values.at("corner"));
  if (!corner || *corner < 0 || *corner > plate_corner::kTopLeft) return "--corner takes 0 to 4";
  double length = 0, width = 0;
  if (!ReadNumber(r, "length", length, problem) || !ReadNumber(r, "width", width, problem)) return problem;
  if (!CutCorner(plate, *corner, length, width)) return "Corner MUST be less than Plate!";
  return PlateProblem(plate).value_or("");
}

// Writes no separator around the object, so callers put ", " between objects; status comes from
// StatusText in `texts`, corner through ShownCorner and weight from PlateWeight.
void WritePlate(JsonWriter& json, const PlateRecord& p, const MessageTable& texts) {
  json.Raw("{").Key("number").Integer(p.number);
  json.Raw(", ").Key("status").String(StatusText(texts, p.status));
  json.Raw(", ").Key("length").Number(p.length).Raw(", ").Key("width").Number(p.width);
  json.Raw(", ").Key("thickness").Number(p.thickness);
  json.Raw(", ").Key("material").String(p.material).Raw(", ").Key("cast_number").String(p.castNumber);
  json.Raw(", ").Key("sg").Number(p.sg).Raw(", ").Key("corner").Integer(ShownCorner(p.corner));
  json.Raw(", ").Key("corner_length").Number(p.cornerLength).Raw(", ").Key("corner_width").Number(p.cornerWidth);
  json.Raw(", ").Key("weight").Number(PlateWeight(p)).Raw("}");
}

int Fail(const std::string& text) {
  ReportProblem("plates", text);
  return 1;
}

// The names follow the help text, so cast selects the cast number although the JSON key is
// cast_number; any other name gives no field.
std::optional<PlateField> SortField(const std::string& name) {
  static const std::map<std::string, PlateField> kFields = {
      {"number", PlateField::Number},       {"status", PlateField::Status},         {"length", PlateField::Length},
      {"width", PlateField::Width},         {"thickness", PlateField::Thickness},   {"material", PlateField::Material},
      {"cast", PlateField::CastNumber},     {"sg", PlateField::SG},                 {"stored", PlateField::Stored},
  };
  const auto found = kFields.find(name);
  if (found == kFields.end()) return std::nullopt;
  return found->second;
}

int List(const Request& r, JsonWriter& json, const MessageTable& texts) {
  PlateOrder order;
  if (r.values.contains("sort")) {
    const std::optional<PlateField> field = SortField(r.values.at("sort"));
    if (!field) return UsageError(kPlatesUsage, "unknown sort field '" + r.values.at("sort") + "'");
    order.field = *field;
  }
  order.descending = r.descending;
  const PlateWalk walk = ReadPlates(r.database, order);
  double total = 0;
  // The writer already holds the opening brace and database key from RunPlates, hence the leading
  // comma and the closing brace after total_weight.
  json.Raw(", ").Key("plates").Raw("[");
  for (std::size_t k = 0; k < walk.plates.size(); ++k) {
    if (k > 0) json.Raw(", ");
    WritePlate(json, walk.plates[k], texts);
    total += PlateWeight(walk.plates[k]);
  }
  json.Raw("], ").Key("count").Integer(static_cast<long long>(walk.plates.size()));
  json.Raw(", ").Key("total_weight").Number(total).Raw("}");
  // The JSON is built before the failure is checked, so a failed read discards it and nothing
  // reaches standard output.
  if (walk.failure) return Fail(walk.failure->description);
  std::cout << json.str() << '\n';
  return 0;
}

// Reads plate N back after a change, for the output.
int Report(const Request& r, JsonWriter& json, const char* key, const MessageTable& texts) {
  PlateRecord plate;
  // The plate is read back from the register, so the output shows what was stored rather than the
  // copy that was edited.
  if (auto failure = FindPlate(r.database, *r.number, plate)) return Fail(failure->description);
  json.Raw(", ").Key(key);
  WritePlate(json, plate, texts);
  std::cout << json.Raw("}").str() << '\n';
  return 0;
}

int Change(const Request& r, JsonWriter& json, const MessageTable& texts) {
  if (r.action == "add") {
    PlateRecord plate;
    if (std::string problem = ApplyValues(r, plate); !problem.empty()) return Fail(problem);
    // Parse insisted on --thickness and --cast, but their values may still be "0" or an empty
    // string.
    if (plate.thickness == 0 || plate.castNumber.empty()) return Fail("a plate needs a thickness and a cast number");
    if (auto failure = AddPlate(r.database, plate)) return Fail(failure->description);
    json.Raw(", ").Key("added");
    WritePlate(json, plate, texts);
    std::cout << json.Raw("}").str() << '\n';
    return 0;
  }
  if (r.action == "remove") {
    if (auto failure = DeletePlate(r.database, *r.number)) return Fail(failure->description);
    std::cout << json.Raw(", ").Key("removed").Integer(*r.number).Raw("}").str() << '\n';
    return 0;
  }
  std::string problem;
  // The callback can only return a flag, so its message is kept in `problem`, captured by
  // reference, and read once EditPlate returns.
  const auto failure = EditPlate(r.database, *r.number, [&](PlateRecord& plate) {
    problem = r.action == "corner" ? CornerValues(r, plate) : ApplyValues(r, plate);
    return problem.empty();
  });
  // A register failure is reported before any value problem.
  if (failure) return Fail(failure->description);
  if (!problem.empty()) return Fail(problem);
  return Report(r, json, r.action == "corner" ? "cornered" : "modified", texts);
}

}  // namespace

int RunPlates(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintHelp(kPlatesUsage);
  Request request;
  if (const std::string problem = Parse(argc, argv, request); !problem.empty()) return UsageError(kPlatesUsage, problem);
  if (request.database.empty()) request.database = PlateDatabasePath(ExecutableFolder());

  // A register that is not there yet starts empty, as the window offers.
  PlateRecord probe;
  // Plate 0 is looked up only to learn whether the file exists; any failure other than Missing is
  // left to the action itself.
  const std::optional<PlateFailure> found = FindPlate(request.database, 0, probe);
  if (found && found->kind == PlateFailure::Kind::Missing) {
    if (auto failure = CreatePlateDatabase(request.database)) return Fail(failure->description);
    // Announced on standard error so that standard output stays one JSON object.
    ReportProblem("plates", "created an empty plate database " + request.database.string());
  }

  MessageTable texts;
  LoadSecondTexts(texts, {});
  JsonWriter json;
  // Every action's output begins with the database key; List, Report and Change append to this
  // writer and close the object.
  json.Raw("{").Key("database").String(request.database.string());
  if (request.action == "list") return List(request, json, texts);
  return Change(request, json, texts);
}

}  // namespace nvx::cli
