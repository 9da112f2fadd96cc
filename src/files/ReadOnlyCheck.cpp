/*
 * Asks before a read-only file is overwritten and, on Yes, adds the owner's write permission.
 */
#include "files/ReadOnlyCheck.h"

#include <filesystem>
#include <system_error>

#include "core/Paths.h"
#include "core/Workspace.h"

namespace nvx {

bool PassReadOnlyCheck(Workspace& ws, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Only the owner write bit is checked; a path whose status cannot be read, or that is not a
  // regular file, passes without a question.
  if (error || !fs::is_regular_file(status) || (status.permissions() & fs::perms::owner_write) != fs::perms::none)
    return true;
  const Answer answer = ws.platform.Ask(
      "File [" + path + "] is Marked Read Only",
      std::string(kApplicationName) + " has been Denied Write Access to file [" + path + "]! Allow Write Access?",
      Buttons::YesNo, Icon::Error);
  if (answer != Answer::Yes) {
    ws.AbortFlag = -1;
    return false;
  }
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
  ws.platform.ProcessEvents();
  // Even after Yes, the result is false when the permission cannot be changed.
  return !error;
}

}  // namespace nvx
