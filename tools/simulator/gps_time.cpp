/*
 * Converts a UTC instant in Unix seconds into GPS week and time of week, and into calendar date
 * and clock fields, using integer arithmetic and the std::chrono civil calendar.
 */
#include "simulator/gps_time.h"

#include <chrono>

namespace zm::sim {

namespace {

constexpr std::int64_t kGpsEpochUnix = 315964800;  // 1980-01-06 00:00:00 UTC
constexpr std::int64_t kSecondsPerWeek = 7 * 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

GpsWeekTime ToGpsWeekTime(std::int64_t unixSeconds, int utcOffsetSeconds) {
    // For example, the Unix time of the GPS epoch plus one week plus 82 s, with offset 18, gives
    // week 1 and time of week 100.
    std::int64_t gps = unixSeconds - kGpsEpochUnix + utcOffsetSeconds;
    if (gps < 0) gps = 0;
    GpsWeekTime t;
    t.week = static_cast<std::uint16_t>(gps / kSecondsPerWeek);
    t.timeOfWeek = static_cast<std::uint32_t>(gps % kSecondsPerWeek);
    return t;
}

UtcFields ToUtcFields(std::int64_t unixSeconds) {
    using namespace std::chrono;
    // Floor division keeps secondOfDay in 0..86399 before 1970, so -1 gives day -1 and second
    // 86399.
    const std::int64_t dayIndex = FloorDiv(unixSeconds, 86400);
    const std::int64_t secondOfDay = unixSeconds - dayIndex * 86400;
    const year_month_day ymd{sys_days{days{dayIndex}}};
    UtcFields f;
    f.year = static_cast<int>(ymd.year());
    f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    f.hour = static_cast<int>(secondOfDay / 3600);
    f.minute = static_cast<int>(secondOfDay / 60 % 60);
    f.second = static_cast<int>(secondOfDay % 60);
    return f;
}

}  // namespace zm::sim
