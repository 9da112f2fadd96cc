/*
 * Keeps an INI file as a list of lines, each tagged with the lower-cased section it falls under
 * and, for key lines, its lower-cased key. Load splits the file's bytes into these lines, Find
 * scans them in order for the first match, and Set replaces or inserts one line in memory. Save
 * writes every line back with CRLF endings into a temporary file and renames it over the original,
 * and Write is Set followed by Save.
 */
#include "core/IniFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nvx {

namespace {

// Folds only ASCII A to Z, byte by byte, so any other byte compares exactly.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  return out;
}

// Strips spaces, tabs and carriage returns from both ends; an all-blank view comes back empty.
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// "[name]" → name; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the first ']' is ignored, so "[ Main ] ;note" gives "Main", and "[]" gives an empty
  // section name.
  return Trim(line.substr(1, close - 1));
}

}  // namespace

bool IniFile::Load(const std::filesystem::path& file) {
  path_ = file;
  lines_.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;

  std::string section;
  std::size_t start = 0;
  // Each '\n' ends a line, and a last line without one is still kept; a final '\n' adds no empty
  // line, because start then equals the size.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string_view text(bytes.data() + start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    Line line{std::string(text), {}, {}};
    // A header line is tagged with the section it opens, because section changes before the line's
    // tag is set below. Lines before any header fall in section "".
    if (auto name = SectionName(text)) {
      section = Lower(*name);
    } else {
      std::string_view trimmed = Trim(text);
      std::size_t equals = trimmed.find('=');
      // A key needs at least one character before '='; lines starting with ';' never count as
      // keys.
      if (equals != std::string_view::npos && equals > 0 && trimmed.front() != ';')
        line.key = Lower(Trim(trimmed.substr(0, equals)));
    }
    line.section = section;
    lines_.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const std::string wantedSection = Lower(section);
  const std::string wantedKey = Lower(key);
  for (const Line& line : lines_) {
    // The first matching line wins, so a key repeated later in the same section is never read.
    if (line.key.empty() || line.section != wantedSection || line.key != wantedKey) continue;
    std::string_view value = Trim(line.text);
    // Key lines always hold '=', and the value is what follows the first one: "Size = 12 " gives
    // "12".
    value = Trim(value.substr(value.find('=') + 1));
    return std::string(value.substr(0, kMaximumValueLength));
  }
  return std::nullopt;
}

std::string IniFile::Read(std::string_view section, std::string_view key) const {
  return Find(section, key).value_or(std::string());
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  Set(section, key, value);
  return Save();
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string wantedSection = Lower(section);
  const std::string wantedKey = Lower(key);
  // The new line keeps the caller's spelling of the key and replaces the whole old line, spacing
  // included; only the tags are lower-cased.
  Line entry{std::string(key) + "=" + std::string(value), wantedSection, wantedKey};

  auto existing = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.section == wantedSection && line.key == wantedKey;
  });
  if (existing != lines_.end()) {
    *existing = std::move(entry);
    return;
  }
  // After the last non-blank line of the section, or a new section at the end.
  auto last = std::find_if(lines_.rbegin(), lines_.rend(), [&](const Line& line) {
    return line.section == wantedSection && !Trim(line.text).empty();
  });
  if (last != lines_.rend()) {
    // base() of a reverse iterator points just past the found line, so the entry goes right after
    // it and before any blank lines that end the section.
    lines_.insert(last.base(), std::move(entry));
  } else {
    // One blank line separates the new section from text above it.
    if (!lines_.empty() && !Trim(lines_.back().text).empty())
      lines_.push_back({{}, lines_.back().section, {}});
    std::string header = "[";
    header.append(section);
    header += ']';
    lines_.push_back({std::move(header), wantedSection, {}});
    lines_.push_back(std::move(entry));
  }
}

bool IniFile::Save() const {
  if (path_.empty()) return false;
  std::error_code error;
  // A folder that cannot be created is not reported here; opening the temporary file then fails
  // instead.
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  std::filesystem::path temporary = path_;
  // For "settings.ini" the temporary is "settings.ini.new".
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // Every line, the last included, ends in CRLF, whatever endings the loaded file had.
    for (const Line& line : lines_) out << line.text << "\r\n";
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, path_, error);
  if (!error) return true;
  // When the rename fails, the temporary is removed and the original is left untouched.
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace nvx
