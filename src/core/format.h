#pragma once
// printf-style formatting into a std::string: the display formats are printf formats.
#include <string>

namespace zm {

std::string Sprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zm
