/*
 * Builds JSON text by appending to out_, and each method returns *this so calls can be chained.
 * Key runs the name through String, so keys are escaped exactly as values are; braces and commas
 * come from the caller through Raw.
 */
#include "cli/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace nvx::cli {

JsonWriter& JsonWriter::String(std::string_view text) {
  out_ += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out_ += escape;
        } else {
          out_ += static_cast<char>(c);
        }
    }
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  if (!std::isfinite(value)) return Raw("null");
  char text[32];
  // to_chars with no format argument gives the shortest text that reads back as the same double;
  // if the 32-byte buffer is too small, the value is written as null.
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return Raw(error == std::errc() ? std::string_view(text, static_cast<std::size_t>(end - text)) : "null");
}

JsonWriter& JsonWriter::Integer(long long value) { return Raw(std::to_string(value)); }

JsonWriter& JsonWriter::Bool(bool value) { return Raw(value ? "true" : "false"); }

JsonWriter& JsonWriter::Raw(std::string_view text) {
  out_ += text;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  out_ += ": ";
  return *this;
}

}  // namespace nvx::cli
