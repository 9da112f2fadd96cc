#include "toolpath/ToolpathCopy.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Workspace.h"
#include "toolpath/ToolpathWorkFile.h"

namespace nvx {

namespace {

namespace fs = std::filesystem;

constexpr int kProcessingFileText = 1134;  // "Processing File ["
constexpr int kLineText = 1190;            // "] Line"
constexpr int kRecordsPerProgress = 10;
constexpr std::size_t kWriteChunk = 1 << 16;  // bytes gathered before each write
constexpr int kTemporaryNameAttempts = 100;

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Upper case in ASCII only, whatever the locale, for the message bar.
std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// errno of the failure, 0 when every byte was written.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Writes the work file's lines to `fd` ended by CR LF, showing the count of records copied
// every 10 records; then forces them to disk. errno of the failure, 0 on success.
int SendRecords(Workspace& ws, std::string_view workFile, int fd, const std::string& shownPath) {
  std::string chunk;
  chunk.reserve(kWriteChunk + 1024);
  long long lines = 0;
  while (!workFile.empty()) {
    const std::size_t end = workFile.find('\n');
    std::string_view line = workFile.substr(0, end);
    workFile.remove_prefix(end == std::string_view::npos ? workFile.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    chunk += line;
    chunk += "\r\n";
    if (++lines % (2 * kRecordsPerProgress) == 0) {
      ws.platform.SetStatusText(ws.Text(kProcessingFileText) + shownPath + ws.Text(kLineText) + " " +
                                std::to_string(lines / 2));
      KeepResponsive(ws);
    }
    if (chunk.size() >= kWriteChunk) {
      if (const int error = WriteAll(fd, chunk)) return error;
      chunk.clear();
    }
  }
  if (const int error = WriteAll(fd, chunk)) return error;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// A fresh file beside `target` that nothing else uses; -1 with errno when none could be made.
int CreateTemporaryBeside(const fs::path& target, std::string& temporaryPath) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporaryPath = (folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                               std::to_string(attempt) + ".tmp"))
                        .string();
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself durable; a folder that cannot be synced costs nothing but that.
void SyncFolderOf(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// errno of the failure, 0 when `target` was replaced by a file holding the records.
int ReplaceFile(Workspace& ws, const std::string& target, std::string_view workFile) {
  fs::path path(target);
  // A link keeps pointing at the toolpath: the file it leads to is the one replaced.
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    path = fs::canonical(path, ec);
    if (ec) return ec.value();
  }
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? EISDIR : EINVAL;

  std::string temporary;
  const int fd = CreateTemporaryBeside(path, temporary);
  if (fd < 0) return errno;
  if (existed) ::fchmod(fd, old.st_mode & 07777);  // the replaced file's permissions live on
  int error = SendRecords(ws, workFile, fd, UpperCase(target));
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolderOf(path);
  return 0;
}

// errno of the failure, 0 when the records follow the old ones in `target`. On a failure the
// file is cut back to its old length, so that a reader finds exactly the old records.
int AppendToFile(Workspace& ws, const std::string& target, std::string_view workFile) {
  const int fd = ::open(target.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat old {};
  if (::fstat(fd, &old) != 0 || !S_ISREG(old.st_mode)) {
    const int error = S_ISDIR(old.st_mode) ? EISDIR : (errno != 0 ? errno : EINVAL);
    ::close(fd);
    return error;
  }
  int error = 0;
  // A last line without its line end would swallow the first code line.
  char last = '\n';
  if (old.st_size > 0 && ::pread(fd, &last, 1, old.st_size - 1) != 1) error = errno != 0 ? errno : EIO;
  if (error == 0 && last != '\n') error = WriteAll(fd, "\r\n");
  if (error == 0) error = SendRecords(ws, workFile, fd, UpperCase(target));
  if (error != 0 && ::ftruncate(fd, old.st_size) == 0) ::fsync(fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

bool CopyWorkFile(Workspace& ws, const std::string& toolpathFile, bool continued) {
  const std::string workPath = ToolpathWorkFilePath(ws);
  std::ifstream in(workPath, std::ios::binary);
  std::string workFile;
  if (in) workFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    ReportToolpathWriteFailure(ws, toolpathFile, "The work file " + workPath + " could not be read");
    return false;
  }
  std::error_code ec;
  const bool append = continued && fs::exists(toolpathFile, ec);
  const int error = append ? AppendToFile(ws, toolpathFile, workFile) : ReplaceFile(ws, toolpathFile, workFile);
  if (error != 0) {
    ReportToolpathWriteFailure(ws, toolpathFile, ErrorText(error));
    return false;
  }
  return true;
}

}  // namespace nvx
