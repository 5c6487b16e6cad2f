/*
 * Formats values into std::string. Sprintf tries a 256-byte stack buffer first and formats a
 * second time into the string only when the output is longer; the helpers use std::to_chars, and
 * FormatFixed falls back to Sprintf when that fails.
 */
#include "core/format.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace zm {

std::string Sprintf(const char* fmt, ...) {
    char small[256];
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    // The first vsnprintf consumes ap, so the second pass needs this fresh copy of the arguments.
    va_copy(again, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else {
        // n excludes the terminator, so one extra byte is reserved and trimmed after: 300
        // characters need 301, then size 300.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

std::string FormatFixed(double v, int decimals) {
    char buf[400];  // the widest double in fixed notation has 309 integer digits
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return Sprintf("%0.*f", decimals, v);
    return std::string(buf, r.ptr);
}

std::string FormatInt(long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatHex(unsigned long v, int width) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string out(buf, r.ptr);
    for (char& c : out)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (static_cast<int>(out.size()) < width)
        out.insert(0, static_cast<std::size_t>(width) - out.size(), '0');
    return out;
}

}  // namespace zm
