#pragma once
// The eight satellites the simulated receiver tracks, with signal levels that wander slowly.
#include <array>
#include <cstdint>
#include <random>

#include "simulator/sim_reports.h"

namespace zm::sim {

struct SkySatellite {
    std::uint8_t sv = 0;
    double baseLevel = 0;  // AMU
    double level = 0;
};

// Below kUsableLevel a satellite is left out of the fix; between it and kTrustedLevel the
// integrity monitor rejects it.
constexpr double kUsableLevel = 4.0;
constexpr double kTrustedLevel = 6.0;

struct Sky {
    std::array<SkySatellite, 8> satellites;
};

Sky MakeSky();
void StepSky(Sky& sky, std::mt19937& rng);
// The first `tracked` satellites (0..8) as the signal-levels report lists them.
std::vector<SvLevel> SignalLevels(const Sky& sky, int tracked);
// The all-in-view selection over the first `tracked` satellites.
SvSelection Selection(const Sky& sky, int tracked);

}  // namespace zm::sim
