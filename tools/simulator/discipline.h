#pragma once
// The disciplining loop's mode as commanded by 8E-A3 actions, once the unit has warmed up.
#include <cstdint>

namespace zm::sim {

// Codes as the supplemental timing report carries them.
enum class DisciplineMode : std::uint8_t {
    Normal = 0,
    PowerUp = 1,
    ManualHoldover = 3,
    Recovery = 4,
    FastRecovery = 5,
    Disabled = 6,
};

// Disciplining activity codes used by the simulator.
enum class DisciplineActivity : std::uint8_t {
    PhaseLocking = 0,
    OscWarmUp = 1,
    FreqLocking = 2,
    PlacingPps = 3,
    Inactive = 6,
    RecoveryLoop = 8,
};

// 8E-A3 action codes.
enum class DisciplineAction : std::uint8_t {
    PlacePps = 0,
    FastRecovery = 1,
    EnterHoldover = 2,
    LeaveHoldover = 3,
    Disable = 4,
    Enable = 5,
};

constexpr int kRecoverySeconds = 4;
constexpr int kFastRecoverySeconds = 8;
constexpr int kPlacingPpsSeconds = 2;

struct Discipline {
    DisciplineMode mode = DisciplineMode::Normal;
    int secondsLeft = 0;  // of Recovery or FastRecovery
    int placingLeft = 0;  // seconds of "Placing PPS" still shown
    std::uint32_t holdoverSeconds = 0;
};

// Returns false when the action does not apply in the current mode (and changes nothing).
bool ApplyDisciplineAction(Discipline& d, std::uint8_t code);
// Advances the loop by one second.
void StepDiscipline(Discipline& d);
// Activity shown for a warmed-up unit; a unit still surveying locks frequency before phase.
DisciplineActivity ActivityOf(const Discipline& d, bool surveying);
// False while the loop does not steer the oscillator (holdover or disabled).
bool IsSteering(const Discipline& d);

}  // namespace zm::sim
