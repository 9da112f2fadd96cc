#include "files/WholeFileWrite.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace nvx {

namespace {

std::error_code LastSystemError(std::errc fallback) {
  return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(fallback);
}

}  // namespace

std::error_code WriteThroughTemporary(const std::string& path, const std::string& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  errno = 0;
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) return LastSystemError(std::errc::permission_denied);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  std::error_code error;
  if (!out) error = LastSystemError(std::errc::io_error);
  if (!error) std::filesystem::rename(temporary, path, error);
  std::error_code ignored;
  if (error) std::filesystem::remove(temporary, ignored);
  return error;
}

}  // namespace nvx
