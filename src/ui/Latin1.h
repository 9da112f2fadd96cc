// Conversions between the system's single-byte texts and Qt strings.
#pragma once

#include <QString>
#include <string>

namespace nvx::ui {

inline QString FromBytes(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToBytes(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace nvx::ui
