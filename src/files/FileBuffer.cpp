// Reading a whole file: big regular files into ready pages, anything else through a stream.
#include "files/FileBuffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace nvx {

namespace {

// Below this a file is read the ordinary way: its memory comes from the heap, already in use.
constexpr std::size_t kPagesFrom = std::size_t{1} << 16;

#ifdef MAP_POPULATE
constexpr int kReadyPages = MAP_POPULATE;
#else
constexpr int kReadyPages = 0;
#endif

// Closes the descriptor however reading ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads on until `size` bytes are in or the file gives no more; false on a read error.
bool ReadFully(int fd, char* into, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, into + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// The ordinary way, also for every case the pages leave alone: sized from the file's length
// when that is known; a file that grows meanwhile is read on to its end.
FileBytes ReadByStream(const std::string& path) {
  FileBytes result;
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    result.error = errno;
    return result;
  }
  std::error_code sizeUnknown;
  const std::uintmax_t expected = std::filesystem::file_size(path, sizeUnknown);
  std::string bytes;
  std::size_t chunk = sizeUnknown || expected == 0 ? std::size_t{1} << 16 : static_cast<std::size_t>(expected) + 1;
  errno = 0;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + chunk);
    const std::size_t got = std::fread(bytes.data() + had, 1, chunk, file.get());
    bytes.resize(had + got);
    if (got < chunk) break;
    chunk = std::max(chunk, bytes.size());
  }
  if (std::ferror(file.get())) {
    // A folder opens on some systems and fails on the first read.
    result.error = errno != 0 ? errno : EIO;
    return result;
  }
  result.bytes.emplace(std::move(bytes));
  return result;
}

}  // namespace

std::optional<FileBuffer> FileBuffer::ReadIntoPages(const std::string& path) {
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat status {};
  if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const auto size = static_cast<std::size_t>(status.st_size);
  if (status.st_size < 0 || size < kPagesFrom) return std::nullopt;
  void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | kReadyPages, -1, 0);
  if (pages == MAP_FAILED) return std::nullopt;
  FileBuffer buffer;
  buffer.pages_ = static_cast<char*>(pages);
  buffer.size_ = size;
  std::size_t got = 0;
  char beyond = 0;
  std::size_t more = 0;
  // A file that shrank or grew meanwhile is left to the stream, which reads it to its end.
  if (!ReadFully(file.fd, buffer.pages_, size, got) || got != size || !ReadFully(file.fd, &beyond, 1, more) ||
      more != 0)
    return std::nullopt;
  return buffer;
}

FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : pages_(std::exchange(other.pages_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      text_(std::move(other.text_)) {}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    pages_ = std::exchange(other.pages_, nullptr);
    size_ = std::exchange(other.size_, 0);
    text_ = std::move(other.text_);
  }
  return *this;
}

FileBuffer::~FileBuffer() { Release(); }

void FileBuffer::Release() {
  if (pages_) ::munmap(pages_, size_);
  pages_ = nullptr;
  size_ = 0;
}

// Whatever the pages leave alone the stream reads, and reports any failure as it always did.
FileBytes ReadWholeFile(const std::string& path) {
  if (std::optional<FileBuffer> buffer = FileBuffer::ReadIntoPages(path)) {
    FileBytes result;
    result.bytes = std::move(buffer);
    return result;
  }
  return ReadByStream(path);
}

}  // namespace nvx
