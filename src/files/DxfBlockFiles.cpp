// Writing, finding and deleting block files.
#include "files/DxfBlockFiles.h"

#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "core/TextNumbers.h"
#include "files/DxfEntities.h"

namespace nvx {

namespace {

constexpr std::string_view kBlockFileEnding = "~.blk";

// The block reader's tag options: texts keep their blanks.
constexpr DxfTagOptions kBlockTagOptions{true};

bool EndsWith(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

void AppendTag(std::string& out, int code, std::string_view value) {
  char codeText[16];
  std::snprintf(codeText, sizeof codeText, "%3d", code);
  out += codeText;
  out += "\r\n";
  out += value;
  out += "\r\n";
}

std::string FormatNumber(double value) {
  std::string text = FormatGeneral(value, 17);
  return text.front() == ' ' ? text.substr(1) : text;
}

bool WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), &std::fclose);
  if (!out) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
}

std::unique_ptr<BlockDefinition> Parse(std::string_view bytes) {
  auto definition = std::make_unique<BlockDefinition>();
  definition->tags = SplitDxfTags(bytes, kBlockTagOptions);
  const DxfTagList& tags = definition->tags;
  if (tags.size() > 0 && tags[0].code == 0 && KindOfEntity(tags.Value(0)) == DxfKind::BasePoint) {
    std::size_t index = 0;
    const DxfEntity base = CollectEntity(tags, index);
    definition->baseX = base.Number(DxfNumber::X);
    definition->baseY = base.Number(DxfNumber::Y);
    definition->baseZ = base.Number(DxfNumber::Z);
  }
  return definition;
}

}  // namespace

std::string BlockFileName(std::string_view blockName) {
  std::string name(blockName);
  for (char& c : name) {
    if (c < '0' || c > 'z' || c == '?') c = '~';
  }
  name += kBlockFileEnding;
  return name;
}

void BlockFiles::DeleteAll() {
  read_.clear();
  std::error_code error;
  std::filesystem::directory_iterator entry(folder_, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_regular_file(ignored) && EndsWith(entry->path().filename().string(), kBlockFileEnding))
      std::filesystem::remove(entry->path(), ignored);
  }
}

void BlockFiles::Write(std::string_view name, double baseX, double baseY, double baseZ, const DxfTagList& source,
                       std::size_t first, std::size_t end) {
  std::string bytes;
  AppendTag(bytes, 0, "BASEPOINT");
  AppendTag(bytes, 8, "0");
  AppendTag(bytes, 10, FormatNumber(baseX));
  AppendTag(bytes, 20, FormatNumber(baseY));
  AppendTag(bytes, 30, FormatNumber(baseZ));
  for (std::size_t i = first; i < end; ++i) AppendTag(bytes, source[i].code, source.Value(i));
  const std::string fileName = BlockFileName(name);
  read_.erase(fileName);
  // Should the folder refuse the file, the block is kept as it would have been read back.
  if (!WriteBytes(folder_ / fileName, bytes)) read_[fileName] = Parse(bytes);
}

const BlockDefinition* BlockFiles::Find(std::string_view name) {
  const std::string fileName = BlockFileName(name);
  const auto known = read_.find(fileName);
  if (known != read_.end()) return known->second.get();
  const FileBytes file = ReadWholeFile((folder_ / fileName).string());
  auto& slot = read_[fileName];
  if (file.bytes) slot = Parse(*file.bytes);
  return slot.get();
}

}  // namespace nvx
