/*
 * Works out, independently of the monitor, the time, date, GPS week and coordinate texts the main
 * window should show. Each check compares a shown text with the system clock within a slack of
 * seconds on either side. Date and week are matched by trying every second in that window, so a
 * test running across midnight or the start of a GPS week still agrees.
 */
#include "e2e/expected_values.h"

#include <cstdio>
#include <ctime>
#include <numbers>

namespace zm::e2e {

namespace {

constexpr std::time_t kGpsEpochUnix = 315964800;  // 1980-01-06 00:00:00 UTC
constexpr std::time_t kGpsMinusUtc = 18;          // leap seconds since the GPS epoch
constexpr std::time_t kSecondsPerWeek = 7 * 86400;
constexpr double kDisplayDegreesPerRadian = 57.29578;

std::time_t Now() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

std::string DateOf(std::time_t t) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char text[32];
    std::snprintf(text, sizeof text, "%s %d, %d", kMonths[tm.tm_mon], tm.tm_mday,
                  tm.tm_year + 1900);
    return text;
}

std::string GpsWeekOf(std::time_t t) {
    // t equal to kGpsEpochUnix gives week 0; 604800 - 18 seconds later the result is week 1.
    return std::to_string((t - kGpsEpochUnix + kGpsMinusUtc) / kSecondsPerWeek);
}

template <typename Text>
bool MatchesNearNow(std::string_view shown, int slack, Text textAt) {
    const std::time_t now = Now();
    // Tries 2 * slack + 1 moments; a slack of 3 gives 7 texts.
    for (std::time_t t = now - slack; t <= now + slack; ++t) {
        if (shown == textAt(t)) return true;
    }
    return false;
}

}  // namespace

std::optional<int> SecondsOfDay(std::string_view s) {
    const auto digit = [&](std::size_t i) { return s[i] >= '0' && s[i] <= '9'; };
    // Exactly "HH:MM:SS" with two digits per field; "9:05:00" is rejected.
    if (s.size() != 8 || s[2] != ':' || s[5] != ':') return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) {
        if (!digit(i)) return std::nullopt;
    }
    const auto two = [&](std::size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); };
    const int h = two(0), m = two(3), sec = two(6);
    if (h > 23 || m > 59 || sec > 59) return std::nullopt;
    return h * 3600 + m * 60 + sec;
}

bool NearUtcNow(std::string_view hhmmss, int slack) {
    const std::optional<int> shown = SecondsOfDay(hhmmss);
    if (!shown) return false;
    const int now = static_cast<int>(Now() % 86400);
    // The difference is wrapped into half a day either way. Shown 23:59:59 (86399) against now
    // 00:00:01 (1) gives 86398, wrapped to -2, which is within a slack of 3.
    int diff = (*shown - now) % 86400;
    if (diff > 43200) diff -= 86400;
    if (diff < -43200) diff += 86400;
    return diff >= -slack && diff <= slack;
}

bool IsUtcDateNearNow(std::string_view date, int slack) {
    return MatchesNearNow(date, slack, DateOf);
}

bool IsGpsWeekNearNow(std::string_view week, int slack) {
    return MatchesNearNow(week, slack, GpsWeekOf);
}

std::string ShownDegrees(double degrees) {
    char text[32];
    // Degrees go to radians and back through the display factor. The result differs slightly from
    // the input, so the expected text takes the same steps.
    std::snprintf(text, sizeof text, "%0.5f",
                  degrees * std::numbers::pi / 180.0 * kDisplayDegreesPerRadian);
    return text;
}

}  // namespace zm::e2e
