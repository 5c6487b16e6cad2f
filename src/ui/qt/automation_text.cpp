/*
 * Converts values to and from the one-line form used on the automation channel, and formats
 * colours as text. Only backslash, CR and LF are escaped, so UnescapeValue(EscapeValue(x)) gives
 * back x for every string.
 */
#include "ui/qt/automation_text.h"

#include <cstdio>

#include "ui/registry.h"

namespace zm {

std::string EscapeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::optional<std::string> UnescapeValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the end is rejected.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            // Any other escape, such as backslash-t, is rejected.
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::string FormatColour(std::uint32_t colour) {
    // Checked first, so the button-face value never prints as hex.
    if (colour == kButtonFace) return "face";
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(colour));
    return buf;
}

}  // namespace zm
