#pragma once
// printf-style formatting into a std::string: the display formats are printf formats.
#include <string>

namespace zm {

std::string Sprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Fast equivalents of the most frequent display formats; they give exactly what the printf
// format in their comment gives, without the cost of parsing a format on every report.
std::string FormatFixed(double v, int decimals);    // "%0.<decimals>f"
std::string FormatInt(long long v);                 // "%d", "%lu", "%u"
std::string FormatHex(unsigned long v, int width);  // "%0<width>X"

}  // namespace zm
