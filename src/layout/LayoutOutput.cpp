// Putting an accepted layout's work file into the output toolpath.
#include "layout/LayoutOutput.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/WholeFileWrite.h"

namespace nvx {

namespace {

namespace fs = std::filesystem;

bool ReadWhole(const fs::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(bytes.data(), size);
  return in.gcount() == size;
}

}  // namespace

std::string PutLayoutIntoOutput(const std::string& workFile, const std::string& output, bool append) {
  std::string records;
  if (!ReadWhole(workFile, records)) return "The work file " + workFile + " could not be read";
  std::error_code error;
  fs::path target(output);
  // A link keeps pointing at the toolpath: the file it leads to is the one written.
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    target = fs::canonical(target, error);
    if (error) return error.message();
  }
  if (fs::is_directory(fs::status(target, error))) return std::make_error_code(std::errc::is_a_directory).message();

  if (append && fs::exists(target, error)) {
    std::string bytes;
    if (!ReadWhole(target, bytes)) return "The file could not be read";
    // A last line without its line end would swallow the first code line.
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    records.insert(0, bytes);
  }
  error = WriteThroughTemporary(target.string(), records);
  return error ? error.message() : std::string();
}

}  // namespace nvx
