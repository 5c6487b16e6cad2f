/*
 * Models the signal levels of a fixed table of satellites. MakeSky starts each level at its base,
 * StepSky lets it drift back toward that base under noise once per simulated second, and
 * SignalLevels and Selection report only the first tracked entries, so acquisition follows table
 * order.
 */
#include "simulator/sky.h"

#include <algorithm>
#include <utility>

namespace zm::sim {

Sky MakeSky() {
    // Two weak satellites low on the horizon, one marginal, five strong.
    static constexpr std::array<std::pair<std::uint8_t, double>, 8> kSatellites{{
        {2, 14.0},
        {6, 3.0},
        {12, 11.5},
        {14, 16.5},
        {15, 9.0},
        {21, 4.8},
        {25, 17.5},
        {29, 2.5},
    }};
    Sky sky;
    for (std::size_t i = 0; i < kSatellites.size(); ++i) {
        sky.satellites[i] = {kSatellites[i].first, kSatellites[i].second, kSatellites[i].second};
    }
    return sky;
}

void StepSky(Sky& sky, std::mt19937& rng) {
    std::normal_distribution<double> noise(0.0, 0.3);
    for (SkySatellite& s : sky.satellites) {
        // Each step closes 20% of the gap to the base level, plus noise with deviation 0.3: a
        // level of 3.0 with base 4.8 moves to 3.36 before noise.
        s.level += 0.2 * (s.baseLevel - s.level) + noise(rng);
        s.level = std::max(s.level, 0.5);
    }
}

std::vector<SvLevel> SignalLevels(const Sky& sky, int tracked) {
    std::vector<SvLevel> out;
    const int n = std::clamp(tracked, 0, static_cast<int>(sky.satellites.size()));
    for (int i = 0; i < n; ++i) {
        const SkySatellite& s = sky.satellites[static_cast<std::size_t>(i)];
        out.push_back({s.sv, static_cast<float>(s.level)});
    }
    return out;
}

SvSelection Selection(const Sky& sky, int tracked) {
    SvSelection sel;
    for (const SvLevel& l : SignalLevels(sky, tracked)) {
        if (l.level < kUsableLevel) continue;
        const auto sv = static_cast<std::int8_t>(l.sv);
        // Levels from 4 up to 6 are listed negated; with the starting sky and all eight tracked
        // this gives 2, 12, 14, 15, -21, 25, and leaves out 6 and 29.
        sel.svs.push_back(l.level < kTrustedLevel ? static_cast<std::int8_t>(-sv) : sv);
    }
    constexpr std::uint8_t kFix3d = 0x04;
    // The count sits in the upper four bits and the 3D flag in the lower, so six satellites give
    // 0x64.
    sel.fixModeAndCount = static_cast<std::uint8_t>(sel.svs.size() << 4 | kFix3d);
    sel.pdop = 1.9f;
    sel.hdop = 1.0f;
    sel.vdop = 1.6f;
    sel.tdop = 1.1f;
    return sel;
}

}  // namespace zm::sim
