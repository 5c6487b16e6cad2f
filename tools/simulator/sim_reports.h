#pragma once
// Payload encoders for the reports the simulated unit sends. Each returns the bytes after the
// packet id; 0x8F reports start with their sub-id.
#include <cstdint>
#include <vector>

#include "simulator/gps_time.h"

namespace zm::sim {

constexpr std::uint8_t kIdSignalLevels = 0x47;
constexpr std::uint8_t kIdSvSelection = 0x6D;
constexpr std::uint8_t kIdTimingReport = 0x8F;
constexpr std::uint8_t kSubPrimaryTiming = 0xAB;
constexpr std::uint8_t kSubSupplementalTiming = 0xAC;
constexpr int kPrimaryTimingLength = 17;
constexpr int kSupplementalTimingLength = 68;

// Timing flag bits of the primary timing report.
constexpr std::uint8_t kFlagUtcTime = 0x01;
constexpr std::uint8_t kFlagUtcPps = 0x02;
constexpr std::uint8_t kFlagTimeNotSet = 0x04;

struct PrimaryTiming {
    GpsWeekTime gps;
    std::int16_t utcOffset = kGpsUtcOffsetSeconds;
    std::uint8_t flags = kFlagUtcTime;
    UtcFields utc;
};

struct SupplementalTiming {
    std::uint8_t receiverMode = 0;
    std::uint8_t disciplineMode = 0;
    std::uint8_t surveyProgress = 0;
    std::uint32_t holdoverSeconds = 0;
    std::uint16_t criticalAlarms = 0;
    std::uint16_t minorAlarms = 0;
    std::uint8_t gpsStatus = 0;
    std::uint8_t activity = 0;
    float ppsOffsetNs = 0;
    float freqOffsetPpb = 0;
    std::uint32_t dacValue = 0;
    float dacVoltage = 0;
    float temperature = 0;
    double latitudeRad = 0;
    double longitudeRad = 0;
    double altitudeM = 0;
    float ppsErrorS = 0;
    std::uint8_t rfType = 1;
};

struct SvLevel {
    std::uint8_t sv = 0;
    float level = 0;
};

struct SvSelection {
    std::uint8_t fixModeAndCount = 0;
    float pdop = 0, hdop = 0, vdop = 0, tdop = 0;
    std::vector<std::int8_t> svs;  // negative: rejected by the integrity monitor
};

std::vector<std::uint8_t> EncodePrimaryTiming(const PrimaryTiming& t);
std::vector<std::uint8_t> EncodeSupplementalTiming(const SupplementalTiming& s);
std::vector<std::uint8_t> EncodeSignalLevels(const std::vector<SvLevel>& levels);
std::vector<std::uint8_t> EncodeSvSelection(const SvSelection& sel);

}  // namespace zm::sim
