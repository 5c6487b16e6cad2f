#pragma once
// A random-walk model of the disciplined oscillator: PPS and frequency offsets, control voltage
// and board temperature, advanced one second at a time.
#include <cstdint>
#include <random>

namespace zm::sim {

enum class Steering {
    WarmUp,       // oven still heating, loop not closed
    Locked,       // loop steering, offsets wander around zero
    Recovering,   // loop pulling back hard after holdover or a restart
    FreeRunning,  // holdover or disabled: the frequency drifts and the phase integrates it
};

struct Oscillator {
    double ppsOffsetNs = 0;
    double freqOffsetPpb = 0;
    double dacVoltage = 1.8;
    double temperature = 28.0;
    double ppsErrorNs = 0;
};

constexpr double kDacFullScaleVolts = 5.0;
constexpr std::uint32_t kDacFullScale = 0xFFFFF;  // 20-bit converter over 0..5 V
constexpr double kOvenTemperature = 40.0;

// After a restart: large offsets that the warm-up and loop then pull in.
void RestartOscillator(Oscillator& osc, std::mt19937& rng);
void StepOscillator(Oscillator& osc, Steering steering, std::mt19937& rng);
std::uint32_t DacValueFor(double volts);

}  // namespace zm::sim
