/*
 * Checks the first 64 KiB of a file against what its reader expects, returning the reason it is
 * refused or nothing. NotADrawing skips a byte order mark and refuses a blank head, then passes
 * the text to the check for its format. DXF needs a group code on its first non-blank line, with
 * SECTION or EOF somewhere after it. IGES needs S, G, B or C in column 73 of its first non-blank
 * line. The program's own format needs one of its record keywords first.
 */
#include "files/DrawingRecognition.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>
#include <vector>

#include "files/GeometryFileLines.h"

namespace nvx {

namespace {

// Enough of the file to find its first records, and a DXF's first section.
constexpr std::size_t kLookedAt = 64 * 1024;
constexpr std::string_view kBinaryDxf = "AutoCAD Binary DXF";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The IGES section letter stands in column 73 of every record; a file opens with its start
// section (S), or its global one when the start is left out, or says it is binary or compressed.
constexpr std::size_t kIgesSectionColumn = 72;
constexpr std::string_view kIgesFirstSections = "SGBC";

std::string Trimmed(std::string_view line) {
  // isspace treats blanks, tabs, CR, LF and form feeds alike; the cast keeps bytes above 127 out
  // of its undefined range.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!line.empty() && blank(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
  while (!line.empty() && blank(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  return std::string(line);
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // One CR before each LF is dropped, so CR LF text splits like LF text: "a\r\nb\n" gives "a"
    // and "b", with no empty line after the last LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsInteger(const std::string& text) {
  // The text must be an optional sign followed by at least one digit: "+12" passes, while "-" and
  // "" fail.
  std::size_t k = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (k == text.size()) return false;
  for (; k < text.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
  return true;
}

std::optional<std::string> NotDxf(std::string_view head) {
  if (head.starts_with(kBinaryDxf)) return std::nullopt;  // the reader says it reads text DXF only
  const std::vector<std::string_view> lines = Lines(head);
  std::size_t first = 0;
  while (first < lines.size() && Trimmed(lines[first]).empty()) ++first;
  if (first == lines.size() || !IsInteger(Trimmed(lines[first])))
    return "is not a DXF drawing: it does not begin with a group code";
  // SECTION or EOF may stand on any line from the first group code onwards, within the bytes
  // looked at.
  const bool sectioned = std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end(), [](std::string_view line) {
    const std::string word = Trimmed(line);
    return word == "SECTION" || word == "EOF";
  });
  if (!sectioned) return "is not a DXF drawing: no section begins in it";
  return std::nullopt;
}

std::optional<std::string> NotIges(std::string_view head) {
  for (const std::string_view line : Lines(head)) {
    if (Trimmed(line).empty()) continue;
    // Index 72 is column 73, so a line of 72 characters or fewer cannot count as a record.
    if (line.size() > kIgesSectionColumn && kIgesFirstSections.find(line[kIgesSectionColumn]) != std::string_view::npos)
      return std::nullopt;
    return "is not an IGES drawing: its lines are not the 80-column records of one";
  }
  return "is empty";
}

std::optional<std::string> NotOwnDrawing(std::string_view head) {
  for (const std::string_view line : Lines(head)) {
    std::string blankless;
    for (const char c : line)
      if (c != ' ' && c != '\t') blankless += c;
    if (blankless.empty()) continue;
    const std::string_view word = blankless;
    if (word.starts_with(kWindowKeyword) || word.starts_with(kElementsKeyword) || word.starts_with(kLayerKeyword) ||
        word.starts_with(kChainKeyword) || FindLayoutByKeyword(word) != nullptr)
      return std::nullopt;
    return "is not a drawing of this program: its first line is none of the records it writes";
  }
  return "is empty";
}

}  // namespace

std::optional<std::string> NotADrawing(const std::string& path, DrawingReader reader) {
  if (reader == DrawingReader::Toolpath || reader == DrawingReader::Trace) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(kLookedAt, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // For a file shorter than kLookedAt, gcount is its length, and the string is cut to that length.
  head.resize(static_cast<std::size_t>(in.gcount()));
  std::string_view text = head;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // A head that is blank throughout, including an empty file, is refused before any format check.
  if (Trimmed(text).empty()) return "is empty";
  switch (reader) {
    case DrawingReader::Dxf:
    case DrawingReader::DxfBlocks: return NotDxf(text);
    case DrawingReader::Iges: return NotIges(text);
    case DrawingReader::Geometry: return NotOwnDrawing(text);
    default: return std::nullopt;
  }
}

}  // namespace nvx
