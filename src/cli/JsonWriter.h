// A small writer of JSON text for the tool's machine-readable output.
#pragma once

#include <string>
#include <string_view>

namespace nvx::cli {

// Appends JSON values to a string; the caller supplies the structure (braces, commas).
class JsonWriter {
 public:
  // A string value; the program's texts are single-byte Latin-1, so bytes above 127 become
  // \u00XX escapes and the output stays valid UTF-8.
  JsonWriter& String(std::string_view text);
  // A number, shortest form that reads back the same; non-finite values become null.
  JsonWriter& Number(double value);
  JsonWriter& Integer(long long value);
  JsonWriter& Bool(bool value);
  JsonWriter& Raw(std::string_view text);
  // `"key": ` before a value.
  JsonWriter& Key(std::string_view key);

  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

}  // namespace nvx::cli
