// Whole files read into memory: big ones into ready pages, small ones and odd ones the ordinary
// way, with the same bytes and the same failures either way.
#include "files/FileBuffer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

#include "support/TempFolder.h"

namespace nvx {
namespace {

// Every byte value, NULs and line ends included, in a pattern that does not repeat within a page.
std::string Bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4099) & 0xFF);
  return bytes;
}

// Sizes about the point where big files go into pages, and one of several megabytes.
TEST(FileBufferTest, EverySizeReadsBackByteForByte) {
  test::TempFolder folder;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                 std::size_t{65537}, std::size_t{3 << 20} + 5}) {
    SCOPED_TRACE(size);
    const std::string bytes = Bytes(size);
    const FileBytes file = ReadWholeFile(folder.Write(std::to_string(size) + ".bin", bytes).string());
    ASSERT_TRUE(file.bytes);
    EXPECT_EQ(file.error, 0);
    EXPECT_TRUE(file.bytes->View() == bytes);
  }
}

TEST(FileBufferTest, FailuresCarryTheirErrorNumber) {
  test::TempFolder folder;
  const FileBytes missing = ReadWholeFile((folder / "missing.dxf").string());
  EXPECT_FALSE(missing.bytes);
  EXPECT_EQ(missing.error, ENOENT);
  // A folder opens and fails on its first read.
  const FileBytes directory = ReadWholeFile(folder.path().string());
  EXPECT_FALSE(directory.bytes);
  EXPECT_EQ(directory.error, EISDIR);
}

// Readers keep the buffer in a structure that is moved about: mapped bytes stay where they are,
// and a short text moves with the buffer.
TEST(FileBufferTest, MovedBuffersKeepTheirBytes) {
  test::TempFolder folder;
  for (const std::size_t size : {std::size_t{5}, std::size_t{200000}}) {
    SCOPED_TRACE(size);
    const std::string bytes = Bytes(size);
    FileBytes file = ReadWholeFile(folder.Write("f", bytes).string());
    ASSERT_TRUE(file.bytes);
    FileBuffer moved(std::move(*file.bytes));
    EXPECT_TRUE(moved.View() == bytes);
    FileBuffer assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(assigned.View() == bytes);
  }
}

}  // namespace
}  // namespace nvx
