#include "post/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace nvx {

namespace {

std::string Failure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Writes everything, going on after short writes and interruptions; 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (fs::is_directory(status)) return path + " is a folder";
  if (fs::exists(status) && (status.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                                      fs::perms::others_write)) == fs::perms::none)
    return path + " is read-only";

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The new file goes beside the target, so that the rename stays on one file system.
  std::string hidden(".");
  hidden.append(target.filename().string()).append(".XXXXXX");
  std::string pattern = (folder / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Failure("cannot write in " + folder.string(), errno);
  const std::string temporary(name.data());
  // mkstemp makes the file private; the program gets the permissions a new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, static_cast<mode_t>(0666) & ~mask);
  int failed = WriteAll(fd, bytes);
  if (failed == 0 && ::fsync(fd) != 0) failed = errno;
  if (::close(fd) != 0 && failed == 0) failed = errno;
  if (failed == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failed = errno;
  if (failed != 0) {
    ::unlink(temporary.c_str());
    return Failure("cannot write " + path, failed);
  }
  return {};
}

}  // namespace nvx
