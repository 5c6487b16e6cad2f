#pragma once
// GPS week / time of week and UTC calendar fields from a UTC instant.
#include <cstdint>

namespace zm::sim {

// GPS time runs ahead of UTC by the leap seconds since 1980.
constexpr int kGpsUtcOffsetSeconds = 18;

struct GpsWeekTime {
    std::uint16_t week = 0;
    std::uint32_t timeOfWeek = 0;  // seconds
};

struct UtcFields {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// unixSeconds counts UTC seconds since 1970-01-01. Instants before the GPS epoch give week 0.
GpsWeekTime ToGpsWeekTime(std::int64_t unixSeconds, int utcOffsetSeconds);
UtcFields ToUtcFields(std::int64_t unixSeconds);

}  // namespace zm::sim
