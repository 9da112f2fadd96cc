// Writing, finding and deleting block files.
#include "files/DxfBlockFiles.h"

#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "core/TextNumbers.h"
#include "files/DxfEntities.h"
#include "files/FileBuffer.h"

namespace nvx {

namespace {

constexpr std::string_view kBlockFileEnding = "~.blk";

// The block reader's tag options: texts keep their blanks.
constexpr DxfTagOptions kBlockTagOptions{true};

bool EndsWith(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string FormatNumber(double value) {
  std::string text = FormatGeneral(value, 17);
  // A single leading blank, when there is one, is dropped from the number text.
  return text.front() == ' ' ? text.substr(1) : text;
}

bool WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), &std::fclose);
  if (!out) return false;
  // The deleter closes the file on every return; a short write returns false.
  return std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
}

// The base point comes from a BASEPOINT entry only when it is the file's very first tag.
std::unique_ptr<BlockDefinition> Parse(std::string_view bytes) {
  auto definition = std::make_unique<BlockDefinition>();
  DxfTagReader tags(bytes, kBlockTagOptions);
  // This is tested before the skip below, so a BASEPOINT anywhere but first is collected as an
  // ordinary entity and the base point stays 0, 0, 0.
  const bool basePointFirst =
      !tags.AtEnd() && tags.Tag().code == 0 && KindOfEntity(tags.Tag().value) == DxfKind::BasePoint;
  // Tags before the first group 0 belong to no entity.
  while (!tags.AtEnd() && tags.Tag().code != 0) tags.Advance();
  while (!tags.AtEnd()) {
    if (KindOfEntity(tags.Tag().value) == DxfKind::EndOfFile) {
      definition->endsAtEndOfFile = true;
      break;
    }
    definition->entities.push_back(CollectEntity(tags));
  }
  if (basePointFirst) {
    // With BASEPOINT first, nothing is skipped and it is the first entity collected, so front() is
    // that entry. It stays in the list, where DxfBlockImport's handler table has no entry for its
    // kind.
    const DxfEntity& base = definition->entities.front();
    definition->baseX = base.Number(DxfNumber::X);
    definition->baseY = base.Number(DxfNumber::Y);
    definition->baseZ = base.Number(DxfNumber::Z);
  }
  return definition;
}

}  // namespace

void AppendBlockTag(std::string& text, int code, std::string_view value) {
  char codeText[16];
  // %3d pads on the left: 8 gives "  8", 10 gives " 10", and 1000 keeps all four digits.
  std::snprintf(codeText, sizeof codeText, "%3d", code);
  text += codeText;
  text += "\r\n";
  text += value;
  text += "\r\n";
}

std::string BlockFileName(std::string_view blockName) {
  std::string name(blockName);
  for (char& c : name) {
    // '?' lies inside '0'..'z', so it needs its own test. Where char is signed, bytes above 127
    // are negative and also become '~'. For example, "Door 1/A" gives "Door~1~A~.blk".
    if (c < '0' || c > 'z' || c == '?') c = '~';
  }
  name += kBlockFileEnding;
  return name;
}

void BlockFiles::DeleteAll() {
  read_.clear();
  std::error_code error;
  std::filesystem::directory_iterator entry(folder_, error);
  // The error_code overloads make a missing folder or a failed step end the loop instead of
  // throwing, and files that cannot be removed are left in place.
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_regular_file(ignored) && EndsWith(entry->path().filename().string(), kBlockFileEnding))
      std::filesystem::remove(entry->path(), ignored);
  }
}

void BlockFiles::Write(std::string_view name, double baseX, double baseY, double baseZ, std::string_view entities) {
  std::string bytes;
  AppendBlockTag(bytes, 0, "BASEPOINT");
  AppendBlockTag(bytes, 8, "0");
  AppendBlockTag(bytes, 10, FormatNumber(baseX));
  AppendBlockTag(bytes, 20, FormatNumber(baseY));
  AppendBlockTag(bytes, 30, FormatNumber(baseZ));
  bytes += entities;
  const std::string fileName = BlockFileName(name);
  // Dropping the cached definition makes the next Find read the new file.
  read_.erase(fileName);
  // Should the folder refuse the file, the block is kept as it would have been read back.
  if (!WriteBytes(folder_ / fileName, bytes)) read_[fileName] = Parse(bytes);
}

const BlockDefinition* BlockFiles::Find(std::string_view name) {
  const std::string fileName = BlockFileName(name);
  const auto known = read_.find(fileName);
  if (known != read_.end()) return known->second.get();
  const FileBytes file = ReadWholeFile((folder_ / fileName).string());
  // operator[] leaves a null entry when the file cannot be read, so a missing block is not looked
  // for again.
  auto& slot = read_[fileName];
  if (file.bytes) slot = Parse(file.bytes->View());
  // The pointer stays valid until Write of the same name or DeleteAll replaces the entry.
  return slot.get();
}

}  // namespace nvx
