#pragma once
// Time and test commands of the Timing Tests dialog.
#include <cstdint>

namespace zm {

struct System;

struct UtcParams {
    float a0 = 0;                // fractional UTC offset, s
    float a1 = 0;                // rate of change of the offset, s/s
    std::int16_t deltaTLs = 0;   // current leap-second offset
    std::uint32_t tOt = 0;       // reference time of week of the UTC data, s
    std::uint16_t wnT = 0;       // reference week number of the UTC data
    std::uint16_t wnLsf = 0;     // week of the future (or past) leap-second event
    std::uint16_t dn = 0;        // day number 1-7 of that event
    std::int16_t deltaTLsf = 0;  // leap-second offset at that event
};

// code 0 leaves test mode.
void SendExitTestMode(System& sys, int portSelector, int code);
void SendSetUserTime(System& sys, int portSelector, int weekNumber, std::uint32_t timeOfWeek);
void SendSetUtcParams(System& sys, int portSelector, const UtcParams& params);

}  // namespace zm
