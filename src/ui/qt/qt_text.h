#pragma once
// Conversions between the logic's UTF-8 strings and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

namespace zm {

inline QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string FromQString(const QString& s) {
    return s.toStdString();
}

}  // namespace zm
