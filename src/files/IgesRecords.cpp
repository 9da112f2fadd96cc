/*
 * Cuts the stream into fixed 80-byte records and reads fields out of them by column. Next drops
 * line ends at the start of a record and tops the record up with the bytes after them, so the
 * columns stay aligned with the data. BytesRead counts every byte taken, dropped ones included.
 */
#include "files/IgesRecords.h"

#include <charconv>

namespace nvx {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

constexpr std::size_t kParameterColumns = 64;
constexpr std::size_t kSectionColumn = 73;
constexpr std::size_t kOwnerColumn = 66;
constexpr std::size_t kOwnerWidth = 7;

}  // namespace

bool IgesRecordReader::BytesLeft() { return in_.peek() != std::istream::traits_type::eof(); }

bool IgesRecordReader::Next(std::string& record) {
  record.resize(kRecordLength);
  in_.read(record.data(), static_cast<std::streamsize>(kRecordLength));
  record.resize(static_cast<std::size_t>(in_.gcount()));
  bytesRead_ += record.size();
  if (record.empty()) return false;
  // Dropped bytes are counted in `start` and cut off in blocks, so a long run of line ends
  // costs linear time.
  std::size_t start = 0;
  // Each dropped byte is replaced by one more read from the stream, so the record stays 80 bytes
  // long: "\r\n" after column 80 sets start to 2 and pulls in two more bytes.
  while (start < record.size() && IsLineEnd(record[start]) && BytesLeft()) {
    record.push_back(static_cast<char>(in_.get()));
    ++bytesRead_;
    // When all 80 bytes seen so far were line ends, they are cut off at once and counting starts
    // again.
    if (++start == kRecordLength) {
      record.erase(0, start);
      start = 0;
    }
  }
  record.erase(0, start);
  return true;
}

std::string IgesParameterField(std::string_view record) {
  std::string field;
  for (char c : record.substr(0, kParameterColumns))
    if (c != ' ') field += c;
  return field;
}

char IgesSectionLetter(std::string_view record) {
  return record.size() >= kSectionColumn ? record[kSectionColumn - 1] : '\0';
}

int IgesFieldNumber(std::string_view record, std::size_t firstColumn, std::size_t width) {
  if (record.size() < firstColumn) return 0;
  std::string_view field = record.substr(firstColumn - 1, width);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  // std::from_chars takes no leading '+', so " +12 " reads as 12 only once the sign is removed.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Text left after the digits, as in "12A", makes the field 0.
  return error == std::errc() && end == field.data() + field.size() ? value : 0;
}

int IgesParameterOwner(std::string_view record) { return IgesFieldNumber(record, kOwnerColumn, kOwnerWidth); }

}  // namespace nvx
