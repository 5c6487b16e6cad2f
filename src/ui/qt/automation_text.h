#pragma once
// How values travel on the automation channel: one line each, so backslash, CR and LF are escaped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zm {

// Backslash -> "\\", CR -> "\r", LF -> "\n".
std::string EscapeValue(std::string_view value);
// The reverse; nullopt for a backslash that starts no known escape.
std::optional<std::string> UnescapeValue(std::string_view text);
// "0xBBGGRR" with six upper-case hex digits, or "face" for the button-face colour.
std::string FormatColour(std::uint32_t colour);

}  // namespace zm
