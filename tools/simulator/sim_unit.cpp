/*
 * Simulates a timing receiver's life as a phase machine. Rebooting counts down, PowerUp warms the
 * oscillator and acquires satellites, Survey times the position survey, and Locked runs on. tick()
 * turns wall-clock seconds into step() calls; each step advances the phase, then the discipline
 * loop, the oscillator and the sky, in that order, drawing noise from the one generator seeded
 * from the config. Commands arrive through feed(), are de-framed byte by byte and handled at once,
 * and queue their answers in out_ next to the reports tick() adds. Reports are built from current
 * state when sent, not stored.
 */
#include "simulator/sim_unit.h"

#include <algorithm>
#include <numbers>

namespace zm::sim {

namespace {

// Command ids and sub-codes the unit obeys.
constexpr std::uint8_t kCmdRequestSvSelection = 0x24;
constexpr std::uint8_t kCmdWarmReset = 0x25;
constexpr std::uint8_t kCmdRequestSignalLevels = 0x27;
constexpr std::uint8_t kCmdReset = 0x1E;
constexpr std::uint8_t kSubColdReset = 0x4B;
constexpr std::uint8_t kSubFactoryReset = 0x46;
constexpr std::uint8_t kCmdControl = 0x8E;
constexpr std::uint8_t kSubDisciplineAction = 0xA3;
constexpr std::uint8_t kSubSurveyCommand = 0xA6;

// Receiver modes and GPS decoding status codes.
constexpr std::uint8_t kReceiverAutomatic = 0;
constexpr std::uint8_t kReceiverOverdetClock = 7;
constexpr std::uint8_t kGpsDoingFixes = 0;
constexpr std::uint8_t kGpsNoUsableSvs = 8;
constexpr int kSatellitesForFix = 4;

// Minor alarm bits.
constexpr std::uint16_t kMinorNoSatellites = 1u << 3;
constexpr std::uint16_t kMinorNotDisciplining = 1u << 4;
constexpr std::uint16_t kMinorSurveying = 1u << 5;
constexpr std::uint16_t kMinorNoStoredPosition = 1u << 6;

constexpr std::int64_t kMaxCatchUpSeconds = 3600;
constexpr std::uint8_t kRfTypeSii = 1;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

SimUnit::SimUnit(const SimConfig& config)
    : config_(config), rng_(config.seed), surveyed_(config.surveySeconds <= 0), sky_(MakeSky()) {
    // enterPowerUp restarts the oscillator from rng_, and it leaves power-up at once when
    // powerUpSeconds is zero or below; surveyed_ is already set by then, so that early exit lands
    // in the right phase.
    enterPowerUp();
}

void SimUnit::feed(const std::uint8_t* data, int len) {
    if (data == nullptr) return;
    for (int i = 0; i < len; ++i) {
        // A packet completes on its closing ETX and is handled before the next byte is read, so
        // several commands in one buffer run in order.
        if (auto packet = reader_.push(data[i])) handle(*packet);
    }
}

std::vector<std::uint8_t> SimUnit::tick(std::chrono::system_clock::time_point now) {
    // Flooring to whole seconds makes every further call within the same second do nothing but
    // drain queued answers.
    const std::int64_t second =
        std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    // The first call only records the second: it steps nothing, but still broadcasts both reports.
    if (!lastSecond_ || second != *lastSecond_) {
        if (lastSecond_) {
            // A clock that steps back still counts as one second of unit life.
            const std::int64_t steps =
                std::clamp<std::int64_t>(second - *lastSecond_, 1, kMaxCatchUpSeconds);
            // Example: a jump of 2 s runs two steps, a jump of 7200 s runs 3600.
            for (std::int64_t i = 0; i < steps; ++i) step();
        }
        lastSecond_ = second;
        // The steps above may just have left Rebooting for PowerUp, in which case this same call
        // already broadcasts.
        if (phase_ != Phase::Rebooting) {
            // The fragment is queued ahead of the reports, so the primary timing frame's leading
            // DLE is what follows it.
            if (faults_.overlong) sendOverlong();
            sendPrimaryTiming();
            sendSupplementalTiming();
        }
    }
    std::vector<std::uint8_t> out;
    out.swap(out_);
    // Silence discards the drained bytes instead of holding them, so nothing queued while silent
    // appears after setSilent(false).
    if (silent_ || phase_ == Phase::Rebooting) out.clear();
    return out;
}

void SimUnit::handle(const ZpakPacket& p) {
    // Commands that arrive during a reboot get no answer.
    if (phase_ == Phase::Rebooting) return;
    // A missing byte reads as -1, so each check below decides for itself how a short payload is
    // treated.
    const auto byteAt = [&p](std::size_t i) -> int {
        return i < p.payload.size() ? p.payload[i] : -1;
    };
    switch (p.id) {
        case kCmdRequestSignalLevels:
            send(kIdSignalLevels, EncodeSignalLevels(SignalLevels(sky_, trackedSatellites())));
            break;
        case kCmdRequestSvSelection:
            send(kIdSvSelection, EncodeSvSelection(Selection(sky_, trackedSatellites())));
            break;
        case kCmdWarmReset:
            reboot(false);
            break;
        case kCmdReset:
            // Only the cold and factory sub-codes act, and both forget the survey; a warm reset
            // keeps it.
            if (byteAt(0) == kSubColdReset || byteAt(0) == kSubFactoryReset) reboot(true);
            break;
        case kCmdControl:
            switch (byteAt(0)) {
                // Mode 0 asks for the report now; the "on time" modes are met by the next
                // once-per-second broadcast, which always carries both reports.
                case kSubPrimaryTiming:
                    // A missing mode byte reads as -1, so it is treated like mode 0.
                    if (byteAt(1) <= 0) sendPrimaryTiming();
                    break;
                case kSubSupplementalTiming:
                    if (byteAt(1) <= 0) sendSupplementalTiming();
                    break;
                case kSubDisciplineAction:
                    // The byteAt check guarantees payload[1] exists before it is read directly.
                    if (byteAt(1) >= 0) handleDisciplineAction(p.payload[1]);
                    break;
                case kSubSurveyCommand:
                    // Only a byte of exactly 0 restarts the survey; a missing byte or any other
                    // value is ignored.
                    if (byteAt(1) == 0) restartSurvey();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SimUnit::handleDisciplineAction(std::uint8_t code) {
    // The loop takes no orders until the oscillator has warmed up.
    if (phase_ == Phase::PowerUp) return;
    // The PPS offset is zeroed only when ApplyDisciplineAction returns true and the code is
    // PlacePps; other accepted actions leave the oscillator alone.
    if (ApplyDisciplineAction(discipline_, code) &&
        code == static_cast<std::uint8_t>(DisciplineAction::PlacePps)) {
        osc_.ppsOffsetNs = 0;
    }
}

void SimUnit::reboot(bool forgetSurvey) {
    phase_ = Phase::Rebooting;
    // step() tests this before decrementing, so with kRebootSeconds at 4 the unit stays dark for
    // four steps and enters power-up on the fifth.
    rebootLeft_ = kRebootSeconds;
    // Dropping bytes already queued keeps answers from before the reset off the line.
    out_.clear();
    discipline_ = Discipline{};
    if (forgetSurvey) surveyed_ = false;
}

void SimUnit::enterPowerUp() {
    phase_ = Phase::PowerUp;
    phaseSeconds_ = 0;
    RestartOscillator(osc_, rng_);
    if (config_.powerUpSeconds <= 0) leavePowerUp();
}

void SimUnit::leavePowerUp() {
    // A unit that still holds a survey goes straight to Locked; otherwise it surveys again from
    // zero.
    phase_ = surveyed_ ? Phase::Locked : Phase::Survey;
    surveyElapsed_ = 0;
}

void SimUnit::restartSurvey() {
    surveyed_ = false;
    surveyElapsed_ = 0;
    // In PowerUp or Rebooting the phase stays; because surveyed_ is now false, leavePowerUp later
    // lands in Survey.
    if (phase_ == Phase::Locked) phase_ = Phase::Survey;
}

void SimUnit::step() {
    switch (phase_) {
        case Phase::Rebooting:
            // Both returns skip the models below, so discipline, oscillator and sky stand still
            // for the whole reboot, including the step that enters power-up.
            if (rebootLeft_-- > 0) return;
            enterPowerUp();
            return;
        case Phase::PowerUp:
            // With powerUpSeconds 5, phaseSeconds_ reaches 5 on the fifth step; the unit leaves
            // power-up, and that same step already runs the discipline loop below.
            if (++phaseSeconds_ >= config_.powerUpSeconds) leavePowerUp();
            break;
        case Phase::Survey:
            // The floor of 1 covers surveySeconds at zero or below, which only restartSurvey can
            // bring here; the survey then ends on the next step.
            if (++surveyElapsed_ >= std::max(1, config_.surveySeconds)) {
                surveyed_ = true;
                phase_ = Phase::Locked;
            }
            break;
        case Phase::Locked:
            break;
    }
    // The discipline loop moves first, so steering() sees this step's mode when the oscillator is
    // advanced.
    if (phase_ != Phase::PowerUp) StepDiscipline(discipline_);
    StepOscillator(osc_, steering(), rng_);
    StepSky(sky_, rng_);
}

Steering SimUnit::steering() const {
    if (phase_ == Phase::PowerUp || phase_ == Phase::Rebooting) return Steering::WarmUp;
    if (!IsSteering(discipline_)) return Steering::FreeRunning;
    if (discipline_.mode == DisciplineMode::Normal) return Steering::Locked;
    return Steering::Recovering;
}

int SimUnit::trackedSatellites() const {
    // Channels acquire two satellites a second after the first two seconds of power-up.
    if (phase_ != Phase::PowerUp) return static_cast<int>(sky_.satellites.size());
    // Example: phaseSeconds_ 0 or 1 tracks none, 3 tracks 2*3-2 = 4, and 5 reaches all eight.
    return std::clamp(2 * phaseSeconds_ - 2, 0, static_cast<int>(sky_.satellites.size()));
}

int SimUnit::usableSatellites() const {
    // With the starting sky, two tracked satellites at levels 14.0 and 3.0 give one usable.
    const auto levels = SignalLevels(sky_, trackedSatellites());
    return static_cast<int>(std::count_if(
        levels.begin(), levels.end(), [](const SvLevel& l) { return l.level >= kUsableLevel; }));
}

PrimaryTiming SimUnit::primaryTiming() const {
    // Before the first tick, both reports carry second 0 of the epoch.
    const std::int64_t second = lastSecond_.value_or(0);
    PrimaryTiming t;
    t.gps = ToGpsWeekTime(second, kGpsUtcOffsetSeconds);
    t.utcOffset = kGpsUtcOffsetSeconds;
    t.utc = ToUtcFields(second);
    t.flags = kFlagUtcTime;
    if (surveyed_) t.flags |= kFlagUtcPps;
    // Time-not-set is raised only during power-up; afterwards the time counts as set even with too
    // few satellites.
    if (phase_ == Phase::PowerUp && usableSatellites() < kSatellitesForFix) {
        t.flags |= kFlagTimeNotSet;
    }
    return t;
}

SupplementalTiming SimUnit::supplementalTiming() const {
    const bool powerUp = phase_ == Phase::PowerUp;
    SupplementalTiming s;
    // Overdetermined-clock mode is reported only once Locked; every other phase reports automatic.
    s.receiverMode = phase_ == Phase::Locked ? kReceiverOverdetClock : kReceiverAutomatic;
    s.disciplineMode =
        static_cast<std::uint8_t>(powerUp ? DisciplineMode::PowerUp : discipline_.mode);
    if (surveyed_) {
        s.surveyProgress = 100;
    } else if (phase_ == Phase::Survey) {
        // Example: surveySeconds 30 with 15 seconds elapsed gives 15*100/30 = 50.
        s.surveyProgress =
            static_cast<std::uint8_t>(surveyElapsed_ * 100 / std::max(1, config_.surveySeconds));
    }
    // Outside manual holdover the holdover field stays 0.
    if (discipline_.mode == DisciplineMode::ManualHoldover) {
        s.holdoverSeconds = discipline_.holdoverSeconds;
    }

    const int usable = usableSatellites();
    // Example: one usable satellite gives status 8 + 1 = 9 and raises the no-satellites alarm.
    if (usable < kSatellitesForFix) {
        s.gpsStatus = static_cast<std::uint8_t>(kGpsNoUsableSvs + usable);  // 8..11
        s.minorAlarms |= kMinorNoSatellites;
    } else {
        s.gpsStatus = kGpsDoingFixes;
    }
    if (powerUp || !IsSteering(discipline_)) s.minorAlarms |= kMinorNotDisciplining;
    if (phase_ == Phase::Survey) s.minorAlarms |= kMinorSurveying;
    if (!surveyed_) s.minorAlarms |= kMinorNoStoredPosition;
    s.activity = static_cast<std::uint8_t>(
        powerUp ? DisciplineActivity::OscWarmUp : ActivityOf(discipline_, phase_ == Phase::Survey));

    s.ppsOffsetNs = static_cast<float>(osc_.ppsOffsetNs);
    s.freqOffsetPpb = static_cast<float>(osc_.freqOffsetPpb);
    s.dacVoltage = static_cast<float>(osc_.dacVoltage);
    s.dacValue = DacValueFor(osc_.dacVoltage);
    s.temperature = static_cast<float>(osc_.temperature);
    s.latitudeRad = Radians(config_.latitudeDeg);
    s.longitudeRad = Radians(config_.longitudeDeg);
    s.altitudeM = config_.altitudeM;
    // The oscillator keeps the error in nanoseconds and the report carries seconds, so 50 ns goes
    // out as 5e-8.
    s.ppsErrorS = static_cast<float>(osc_.ppsErrorNs * 1e-9);
    s.rfType = kRfTypeSii;
    return s;
}

void SimUnit::send(std::uint8_t id, const std::vector<std::uint8_t>& payload) {
    // The size is checked before appending, so the queue can end up to one frame past
    // kMaxQueuedBytes; beyond that, whole frames are dropped, never cut.
    if (out_.size() > kMaxQueuedBytes) return;
    if (faults_.garbage) {
        std::uniform_int_distribution<int> count(1, 8);
        std::uniform_int_distribution<int> value(0, 0xFF);
        for (int n = count(rng_); n > 0; --n) {
            const auto b = static_cast<std::uint8_t>(value(rng_));
            // Turning DLE into 0x11 keeps a noise byte from opening a frame.
            out_.push_back(b == kDle ? static_cast<std::uint8_t>(0x11) : b);
        }
    }
    AppendZpakFrame(out_, id, payload);
}

void SimUnit::sendPrimaryTiming() {
    auto payload = EncodePrimaryTiming(primaryTiming());
    // Cut one byte below the report's length; the supplemental report below is padded with a zero
    // to one byte above.
    if (faults_.wrongLength) payload.resize(kPrimaryTimingLength - 1);
    send(kIdTimingReport, payload);
}

void SimUnit::sendSupplementalTiming() {
    auto payload = EncodeSupplementalTiming(supplementalTiming());
    if (faults_.wrongLength) payload.resize(kSupplementalTimingLength + 1, 0);
    send(kIdTimingReport, payload);
}

void SimUnit::sendOverlong() {
    // Starts a packet and never closes it: the next real frame's DLE then ends it.
    out_.push_back(kDle);
    out_.push_back(kIdTimingReport);
    std::uniform_int_distribution<int> value(0, 0xFF);
    for (int i = 0; i < kOverlongBytes; ++i) {
        const auto b = static_cast<std::uint8_t>(value(rng_));
        out_.push_back(b == kDle ? static_cast<std::uint8_t>(0x11) : b);
    }
}

}  // namespace zm::sim
