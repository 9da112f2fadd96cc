// A whole file read into memory at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace nvx {

// A file's bytes. A big file goes into pages that are made ready in one step and filled by one
// read: taking a page fault for every 4 KB, and zeroing the memory before the read overwrites
// it, would cost a big drawing about as much as reading its tags.
class FileBuffer {
 public:
  FileBuffer() = default;
  explicit FileBuffer(std::string bytes) : text_(std::move(bytes)) {}
  FileBuffer(FileBuffer&& other) noexcept;
  FileBuffer& operator=(FileBuffer&& other) noexcept;
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;
  ~FileBuffer();

  // A big regular file whose length holds still while it is read, in ready pages; nothing for
  // anything else (a small file, a folder, a file that cannot be opened or changes meanwhile).
  static std::optional<FileBuffer> ReadIntoPages(const std::string& path);

  // Valid while the buffer lives; a move keeps mapped bytes where they are but not a short text.
  std::string_view View() const { return pages_ ? std::string_view(pages_, size_) : std::string_view(text_); }

 private:
  void Release();

  char* pages_ = nullptr;
  std::size_t size_ = 0;  // bytes held in pages_
  std::string text_;      // the bytes of a file read the ordinary way
};

// A whole file read into memory.
struct FileBytes {
  std::optional<FileBuffer> bytes;  // empty when the file could not be opened or read
  int error = 0;                    // errno of the failure
};
FileBytes ReadWholeFile(const std::string& path);

}  // namespace nvx
