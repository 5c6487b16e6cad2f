#pragma once
// One simulated Zentrik unit, without any I/O: bytes from the monitor go in through feed(), the
// framed bytes the unit sends at a given moment come out of tick().
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "simulator/discipline.h"
#include "simulator/oscillator.h"
#include "simulator/sim_reports.h"
#include "simulator/sky.h"
#include "simulator/zpak_frame.h"

namespace zm::sim {

struct SimConfig {
    double latitudeDeg = 48.1372;
    double longitudeDeg = 11.5756;
    double altitudeM = 520.0;
    std::uint32_t seed = 1;
    int powerUpSeconds = 5;
    int surveySeconds = 30;  // 0: the position is already surveyed at start
};

// Line faults for robustness tests of the monitor.
struct SimFaults {
    bool garbage = false;      // noise bytes (never DLE) between frames
    bool overlong = false;     // once a second, a 700-byte packet that never ends
    bool wrongLength = false;  // 8F-AB cut to 16 bytes, 8F-AC padded to 69
};

constexpr int kRebootSeconds = 4;
constexpr int kOverlongBytes = 700;
// Answers beyond this are dropped, as a real unit's transmit buffer would overflow.
constexpr std::size_t kMaxQueuedBytes = 64 * 1024;

class SimUnit {
  public:
    explicit SimUnit(const SimConfig& config = {});

    // Bytes written by the monitor. Requests queue their answers for the next tick().
    void feed(const std::uint8_t* data, int len);
    // What the unit sends now: queued answers, and the two timing reports whenever the UTC
    // second has changed since the last call. The unit's state advances one step per second
    // that passed (up to an hour), so a test may jump the clock ahead.
    std::vector<std::uint8_t> tick(std::chrono::system_clock::time_point now);

    // A silent unit keeps running but sends nothing until resumed.
    void setSilent(bool silent) { silent_ = silent; }
    bool silent() const { return silent_; }
    void setFaults(const SimFaults& faults) { faults_ = faults; }
    const SimFaults& faults() const { return faults_; }

  private:
    enum class Phase { Rebooting, PowerUp, Survey, Locked };

    void handle(const ZpakPacket& p);
    void handleDisciplineAction(std::uint8_t code);
    void reboot(bool forgetSurvey);
    void enterPowerUp();
    void leavePowerUp();
    void restartSurvey();
    void step();
    Steering steering() const;
    int trackedSatellites() const;
    int usableSatellites() const;
    PrimaryTiming primaryTiming() const;
    SupplementalTiming supplementalTiming() const;

    void send(std::uint8_t id, const std::vector<std::uint8_t>& payload);
    void sendPrimaryTiming();
    void sendSupplementalTiming();
    void sendOverlong();

    SimConfig config_;
    std::mt19937 rng_;
    ZpakReader reader_;
    std::vector<std::uint8_t> out_;
    SimFaults faults_;
    bool silent_ = false;

    Phase phase_ = Phase::PowerUp;
    int phaseSeconds_ = 0;
    int rebootLeft_ = 0;
    int surveyElapsed_ = 0;
    bool surveyed_ = false;
    Discipline discipline_;
    Oscillator osc_;
    Sky sky_;

    std::optional<std::int64_t> lastSecond_;
};

}  // namespace zm::sim
