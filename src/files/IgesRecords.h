// The 80-column records of an IGES file and the fields the reader takes from them.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace nvx {

// Reads an IGES file as records of 80 bytes. Line ends are not part of the format; a record
// that starts with a carriage return or line feed is moved on byte by byte until it starts
// with data, so files with CR LF, LF or no line ends after column 80 read the same.
class IgesRecordReader {
 public:
  static constexpr std::size_t kRecordLength = 80;

  explicit IgesRecordReader(std::istream& in) : in_(in) {}

  // The next record: 80 bytes, fewer at the end of the file. False when no bytes remain
  // or the file cannot be read further.
  bool Next(std::string& record);
  bool BytesLeft();
  std::uint64_t BytesRead() const { return bytesRead_; }
  // True when reading stopped on a failure of the file rather than at its end.
  bool Failed() const { return in_.bad(); }

 private:
  std::istream& in_;
  std::uint64_t bytesRead_ = 0;
};

// Columns 1 to 64 (the parameter data field) with every blank removed.
std::string IgesParameterField(std::string_view record);

// The section letter in column 73 ('S', 'G', 'D', 'P' or 'T'); '\0' for a shorter record.
char IgesSectionLetter(std::string_view record);

// The whole number in `width` columns from `firstColumn` (counted from 1), blanks around it
// allowed; 0 when the field is blank, missing or not a whole number.
int IgesFieldNumber(std::string_view record, std::size_t firstColumn, std::size_t width);

// The directory entry a parameter record belongs to (columns 66 to 72); 0 when none.
int IgesParameterOwner(std::string_view record);

}  // namespace nvx
