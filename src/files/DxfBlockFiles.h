// Block definitions kept as block files in the temporary folder while a DXF file is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/DxfEntities.h"

namespace nvx {

// A block's file name: every character outside "0".."z", and "?", becomes "~"; then "~.blk".
std::string BlockFileName(std::string_view blockName);

// Appends one tag to the text of a block file: the code right-aligned in three places, the
// value as read, each on a line of its own ending in CR LF.
void AppendBlockTag(std::string& text, int code, std::string_view value);

// A block file read back: its entities, collected once for all its placements, and the base
// point from its BASEPOINT entry.
struct BlockDefinition {
  std::vector<DxfEntity> entities;  // from the first group 0 on, up to an EOF entry
  bool endsAtEndOfFile = false;     // an EOF entry ended the entities
  double baseX = 0, baseY = 0, baseZ = 0;
};

class BlockFiles {
 public:
  explicit BlockFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Deletes every block file in the folder and forgets what was read.
  void DeleteAll();

  // Writes the block file of `name`: a BASEPOINT entry with the base point and layer "0", then
  // `entities`, the block's entities as AppendBlockTag wrote them.
  void Write(std::string_view name, double baseX, double baseY, double baseZ, std::string_view entities);

  // The definition of the block `name`, read through the tag reader and its entities collected
  // the first time it is asked for, and kept; nullptr when the block has no file.
  const BlockDefinition* Find(std::string_view name);

 private:
  std::filesystem::path folder_;
  // By file name; a null entry remembers that there is no such file.
  std::map<std::string, std::unique_ptr<BlockDefinition>> read_;
};

}  // namespace nvx
