/*
 * Builds the DXF HEADER section from a fixed table of rows, each row being one group of one
 * variable. DxfHeaderLines walks the table in order. Whenever the name changes from the row
 * before, it writes a "  9" line and the variable's name. It then writes each row's group code
 * padded to three characters, followed by the row's value from ValueText. ValueText passes most
 * values through as written, pads the integer groups 70 and 62 to six characters, and takes the
 * null rows of $EXTMIN and $EXTMAX from the window of the last fit through ExtentValue.
 */
#include "files/DxfHeader.h"

#include <string_view>

#include "core/TextNumbers.h"

namespace nvx {

namespace {

// One group of one header variable; a variable with several groups has one row for each.
// A null value is a coordinate of the drawing's extents.
struct HeaderRow {
  // Rows of one variable must stand next to each other, because the name is written only when it
  // differs from the row before; a variable split apart would be named twice.
  std::string_view variable;
  // Written padded to three characters; for the extents, group 10 picks X and any other group
  // picks Y.
  int group;
  // Null only in the X and Y rows of $EXTMIN and $EXTMAX, which take the last fit instead.
  const char* value;
};

// clang-format off
constexpr HeaderRow kHeaderRows[] = {
    {"$ACADVER", 1, "AC1009"},
    {"$INSBASE", 10, "0.0"}, {"$INSBASE", 20, "0.0"}, {"$INSBASE", 30, "0.0"},
    {"$EXTMIN", 10, nullptr}, {"$EXTMIN", 20, nullptr}, {"$EXTMIN", 30, "0.0"},
    {"$EXTMAX", 10, nullptr}, {"$EXTMAX", 20, nullptr}, {"$EXTMAX", 30, "0.0"},
    {"$LIMMIN", 10, "0.0"}, {"$LIMMIN", 20, "0.0"},
    {"$LIMMAX", 10, "12.0"}, {"$LIMMAX", 20, "9.0"},
    {"$ORTHOMODE", 70, "0"},
    {"$REGENMODE", 70, "1"},
    {"$FILLMODE", 70, "1"},
    {"$QTEXTMODE", 70, "0"},
    {"$MIRRTEXT", 70, "0"},
    {"$DRAGMODE", 70, "2"},
    {"$LTSCALE", 40, "1.0"},
    {"$OSMODE", 70, "175"},
    {"$ATTMODE", 70, "1"},
    {"$TEXTSIZE", 40, "0.2"},
    {"$TRACEWID", 40, "0.05"},
    {"$TEXTSTYLE", 7, "STANDARD"},
    {"$CLAYER", 8, "0"},
    {"$CELTYPE", 6, "BYLAYER"},
    {"$CECOLOR", 62, "256"},
    {"$DIMSCALE", 40, "1.0"},
    {"$DIMASZ", 40, "0.18"},
    {"$DIMEXO", 40, "0.0625"},
    {"$DIMDLI", 40, "0.38"},
    {"$DIMRND", 40, "0.0"},
    {"$DIMDLE", 40, "0.0"},
    {"$DIMEXE", 40, "0.18"},
    {"$DIMTP", 40, "0.0"},
    {"$DIMTM", 40, "0.0"},
    {"$DIMTXT", 40, "0.18"},
    {"$DIMCEN", 40, "0.09"},
    {"$DIMTSZ", 40, "0.0"},
    {"$DIMTOL", 70, "0"},
    {"$DIMLIM", 70, "0"},
    {"$DIMTIH", 70, "1"},
    {"$DIMTOH", 70, "1"},
    {"$DIMSE1", 70, "0"},
    {"$DIMSE2", 70, "0"},
    {"$DIMTAD", 70, "0"},
    {"$DIMZIN", 70, "0"},
    {"$DIMBLK", 1, ""},
    {"$DIMASO", 70, "1"},
    {"$DIMSHO", 70, "1"},
    {"$DIMPOST", 1, ""},
    {"$DIMAPOST", 1, ""},
    {"$DIMALT", 70, "0"},
    {"$DIMALTD", 70, "2"},
    {"$DIMALTF", 40, "25.4"},
    {"$DIMLFAC", 40, "1.0"},
    {"$DIMTOFL", 70, "0"},
    {"$DIMTVP", 40, "0.0"},
    {"$DIMTIX", 70, "0"},
    {"$DIMSOXD", 70, "0"},
    {"$DIMSAH", 70, "0"},
    {"$DIMBLK1", 1, ""},
    {"$DIMBLK2", 1, ""},
    {"$DIMSTYLE", 2, "STANDARD"},
    {"$DIMCLRD", 70, "0"},
    {"$DIMCLRE", 70, "0"},
    {"$DIMCLRT", 70, "0"},
    {"$DIMTFAC", 40, "1.0"},
    {"$DIMGAP", 40, "0.09"},
    {"$LUNITS", 70, "2"},
    {"$LUPREC", 70, "4"},
    {"$SKETCHINC", 40, "0.1"},
    {"$FILLETRAD", 40, "0.0"},
    {"$AUNITS", 70, "0"},
    {"$AUPREC", 70, "0"},
    {"$MENU", 1, "."},
    {"$ELEVATION", 40, "0.0"},
    {"$PELEVATION", 40, "0.0"},
    {"$THICKNESS", 40, "0.0"},
    {"$LIMCHECK", 70, "0"},
    {"$BLIPMODE", 70, "0"},
    {"$CHAMFERA", 40, "0.0"},
    {"$CHAMFERB", 40, "0.0"},
    {"$SKPOLY", 70, "0"},
    {"$TDCREATE", 40, "2449834.601082"},
    {"$TDUPDATE", 40, "2450154.425025"},
    {"$TDINDWG", 40, "0.006702"},
    {"$TDUSRTIMER", 40, "0.006702"},
    {"$USRTIMER", 70, "1"},
    {"$ANGBASE", 50, "0.0"},
    {"$ANGDIR", 70, "0"},
    {"$PDMODE", 70, "0"},
    {"$PDSIZE", 40, "0.0"},
    {"$PLINEWID", 40, "0.0"},
    {"$COORDS", 70, "1"},
    {"$SPLFRAME", 70, "0"},
    {"$SPLINETYPE", 70, "6"},
    {"$SPLINESEGS", 70, "8"},
    {"$ATTDIA", 70, "0"},
    {"$ATTREQ", 70, "1"},
    {"$HANDLING", 70, "1"},
    {"$HANDSEED", 5, "90"},
    {"$SURFTAB1", 70, "6"},
    {"$SURFTAB2", 70, "6"},
    {"$SURFTYPE", 70, "6"},
    {"$SURFU", 70, "6"},
    {"$SURFV", 70, "6"},
    {"$UCSNAME", 2, ""},
    {"$UCSORG", 10, "0.0"}, {"$UCSORG", 20, "0.0"}, {"$UCSORG", 30, "0.0"},
    {"$UCSXDIR", 10, "1.0"}, {"$UCSXDIR", 20, "0.0"}, {"$UCSXDIR", 30, "0.0"},
    {"$UCSYDIR", 10, "0.0"}, {"$UCSYDIR", 20, "1.0"}, {"$UCSYDIR", 30, "0.0"},
    {"$PUCSNAME", 2, ""},
    {"$PUCSORG", 10, "0.0"}, {"$PUCSORG", 20, "0.0"}, {"$PUCSORG", 30, "0.0"},
    {"$PUCSXDIR", 10, "1.0"}, {"$PUCSXDIR", 20, "0.0"}, {"$PUCSXDIR", 30, "0.0"},
    {"$PUCSYDIR", 10, "0.0"}, {"$PUCSYDIR", 20, "1.0"}, {"$PUCSYDIR", 30, "0.0"},
    {"$USERI1", 70, "0"},
    {"$USERI2", 70, "0"},
    {"$USERI3", 70, "0"},
    {"$USERI4", 70, "0"},
    {"$USERI5", 70, "0"},
    {"$USERR1", 40, "0.0"},
    {"$USERR2", 40, "0.0"},
    {"$USERR3", 40, "0.0"},
    {"$USERR4", 40, "0.0"},
    {"$USERR5", 40, "0.0"},
    {"$WORLDVIEW", 70, "1"},
    {"$SHADEDGE", 70, "3"},
    {"$SHADEDIF", 70, "70"},
    {"$TILEMODE", 70, "1"},
    {"$MAXACTVP", 70, "64"},
    {"$PLIMCHECK", 70, "0"},
    {"$PEXTMIN", 10, "-1.000000E+020"}, {"$PEXTMIN", 20, "-1.000000E+020"}, {"$PEXTMIN", 30, "-1.000000E+020"},
    {"$PEXTMAX", 10, "-1.000000E+020"}, {"$PEXTMAX", 20, "-1.000000E+020"}, {"$PEXTMAX", 30, "-1.000000E+020"},
    {"$PLIMMIN", 10, "0.0"}, {"$PLIMMIN", 20, "0.0"},
    {"$PLIMMAX", 10, "12.0"}, {"$PLIMMAX", 20, "9.0"},
    {"$UNITMODE", 70, "0"},
    {"$VISRETAIN", 70, "1"},
    {"$PLINEGEN", 70, "0"},
    {"$PSLTSCALE", 70, "1"},
};
// clang-format on

// Groups whose integer values are right-aligned in six characters.
bool IsIntegerGroup(int group) { return group == 70 || group == 62; }

// Pads on the left only, and text already as wide or wider is returned whole rather than cut:
// "175" at width 6 becomes "   175", and group 10 at width 3 becomes " 10".
std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Reached only for rows with a null value; group 10 reads X and any other group Y, and any
// variable but $EXTMIN reads the maximum corner.
double ExtentValue(const HeaderRow& row, const StoredWindow& lastFit) {
  const bool isX = row.group == 10;
  if (row.variable == "$EXTMIN") return isX ? lastFit.xmin : lastFit.ymin;
  return isX ? lastFit.xmax : lastFit.ymax;
}

// The extent coordinates go through FormatDecimals with arguments 1 and 9. A group 70 value "2"
// becomes "     2", and values of other groups, such as group 40's "1.0", are written as they
// stand.
std::string ValueText(const HeaderRow& row, const StoredWindow& lastFit) {
  if (row.value == nullptr) return FormatDecimals(ExtentValue(row, lastFit), 1, 9);
  if (IsIntegerGroup(row.group)) return RightAligned(row.value, 6);
  return row.value;
}

}  // namespace

// Starts from an empty previous name, so the first row always writes its "  9" and name. Each row
// then adds two lines, its code and its value, and no line carries a line end.
std::vector<std::string> DxfHeaderLines(const StoredWindow& lastFit) {
  std::vector<std::string> lines = {"  0", "SECTION", "  2", "HEADER"};
  std::string_view previous;
  for (const HeaderRow& row : kHeaderRows) {
    if (row.variable != previous) {
      lines.emplace_back("  9");
      lines.emplace_back(row.variable);
      previous = row.variable;
    }
    // The code 1 becomes "  1", lining up with the "  0" and "  9" lines.
    lines.push_back(RightAligned(std::to_string(row.group), 3));
    lines.push_back(ValueText(row, lastFit));
  }
  lines.emplace_back("  0");
  lines.emplace_back("ENDSEC");
  return lines;
}

}  // namespace nvx
