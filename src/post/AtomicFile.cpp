/*
 * Checks the target before writing and turns failures into messages. A folder, or an existing file
 * with no write bit for anyone, is refused before any write; otherwise WriteThroughTemporary does
 * the work and its error code picks the message.
 */
#include "post/AtomicFile.h"

#include <filesystem>
#include <system_error>

#include "files/WholeFileWrite.h"

namespace nvx {

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (fs::is_directory(status)) return path + " is a folder";
  if (fs::exists(status) && (status.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                                      fs::perms::others_write)) == fs::perms::none)
    return path + " is read-only";
  error = WriteThroughTemporary(path, std::string(bytes));
  if (!error) return {};
  // These three codes are reported against the folder that holds the file, or "." when the path
  // names no folder.
  if (error == std::errc::permission_denied || error == std::errc::read_only_file_system ||
      error == std::errc::no_such_file_or_directory) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return "cannot write in " + folder.string() + ": " + error.message();
  }
  return "cannot write " + path + ": " + error.message();
}

}  // namespace nvx
