/*
 * Holds the last decoded time and status values of one port. The system keeps one UnitTime and one
 * UnitStatus per port, indexed by port index, and the timing decoders overwrite them as reports
 * arrive.
 */
#pragma once
// Per-port records of the last decoded time and status values.
#include <cstdint>

namespace zm {

// Filled from the primary timing report; hours, minutes and seconds are the received bytes widened
// to int.
struct UnitTime {
    std::uint32_t timeOfWeek = 0;
    std::uint8_t timingFlags = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

struct UnitStatus {
    std::uint8_t discMode = 0;
    std::uint8_t discActivity = 0;
    float ppsOffset = 0;
    float clockOffset = 0;
    float rawBiasRate = 0;
    float dacVoltage = 0;
    float temperature = 0;
    std::uint16_t criticalAlarms = 0;
    std::uint16_t minorAlarms = 0;
    std::uint8_t rcvrMode = 0;
    std::uint8_t gpsStatus = 0;
    // Stored in degrees, after conversion from the radians of the supplemental report.
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    // Stored after the received value is scaled by 1e9.
    float ppsError = 0;
    double counterReading = 0;
    std::uint8_t ppsStatus = 0;
    std::uint8_t ppsRetries = 0;
    std::uint16_t adcCalWord = 0;
    std::uint16_t adcPhaseWord = 0;
    std::uint16_t adcReferenceWord = 0;
    double filterState0 = 0;
    double filterState1 = 0;
    double filterState2 = 0;
    std::uint16_t filterCount = 0;
    std::uint16_t osrWord = 0;
    std::uint16_t hsrWord = 0;
    std::int32_t watchedSvA = 0;
    std::int32_t watchedSvB = 0;
    float hsrPps = 0;
    float hsrFrequency = 0;
    float watchedDopplerA = 0;
    float watchedDopplerB = 0;
    float watchedCodePhaseA = 0;
    float watchedCodePhaseB = 0;
    float watchedResidualA = 0;
    float watchedResidualB = 0;
    float watchedRateA = 0;
    float watchedRateB = 0;
    float watchedLevelA = 0;
    float watchedLevelB = 0;
};

}  // namespace zm
