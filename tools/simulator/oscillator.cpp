/*
 * Advances an oscillator state one second at a time with Gaussian noise from a generator the
 * caller owns. The Steering value chooses how phase, frequency and control voltage evolve. All
 * draws share that generator, so their order fixes the sequence a given seed produces.
 */
#include "simulator/oscillator.h"

#include <algorithm>
#include <cmath>

namespace zm::sim {

namespace {

double Gauss(std::mt19937& rng, double sigma) {
    return std::normal_distribution<double>(0.0, sigma)(rng);
}

}  // namespace

void RestartOscillator(Oscillator& osc, std::mt19937& rng) {
    std::uniform_real_distribution<double> pps(-400.0, 400.0);
    std::uniform_real_distribution<double> freq(20.0, 60.0);
    osc.ppsOffsetNs = pps(rng);
    // The low bit of one raw draw picks the sign, so the offset's magnitude is always 20 to 60
    // ppb.
    osc.freqOffsetPpb = (rng() & 1u) ? freq(rng) : -freq(rng);
    osc.ppsErrorNs = 50.0;
}

void StepOscillator(Oscillator& osc, Steering steering, std::mt19937& rng) {
    // The oven settles towards its set point with a time constant of about a minute.
    osc.temperature += 0.02 * (kOvenTemperature - osc.temperature) + Gauss(rng, 0.01);

    switch (steering) {
        case Steering::WarmUp:
            osc.freqOffsetPpb = 0.8 * osc.freqOffsetPpb + Gauss(rng, 0.5);
            osc.ppsOffsetNs += osc.freqOffsetPpb + Gauss(rng, 2.0);
            osc.ppsErrorNs = 50.0 + std::fabs(Gauss(rng, 10.0));
            break;
        case Steering::Locked:
        case Steering::Recovering: {
            // The factor is the share of each offset kept per second: recovery halves the offsets
            // each step, while locked steering keeps 85 percent.
            const double pull = steering == Steering::Locked ? 0.85 : 0.5;
            osc.ppsOffsetNs = pull * osc.ppsOffsetNs + Gauss(rng, 1.5);
            osc.freqOffsetPpb = pull * osc.freqOffsetPpb + Gauss(rng, 0.03);
            // The loop corrects the frequency error through the control voltage.
            osc.dacVoltage += -1e-4 * osc.freqOffsetPpb + Gauss(rng, 2e-5);
            osc.ppsErrorNs = std::fabs(Gauss(rng, 2.0));
            break;
        }
        case Steering::FreeRunning:
            osc.freqOffsetPpb += 5e-4 + Gauss(rng, 2e-3);
            osc.ppsOffsetNs += osc.freqOffsetPpb;  // 1 ppb over one second is 1 ns
            osc.ppsErrorNs = 0.05 * std::fabs(osc.ppsOffsetNs) + std::fabs(Gauss(rng, 2.0));
            break;
    }
    // This is applied after every mode, so the voltage stays within 0.5 to 4.5 V whatever the
    // noise.
    osc.dacVoltage = std::clamp(osc.dacVoltage, 0.5, 4.5);
}

std::uint32_t DacValueFor(double volts) {
    const double v = std::clamp(volts, 0.0, kDacFullScaleVolts);
    // For example, 1.8 V gives 1.8 / 5 * 1048575 = 377487.
    return static_cast<std::uint32_t>(std::lround(v / kDacFullScaleVolts * kDacFullScale));
}

}  // namespace zm::sim
