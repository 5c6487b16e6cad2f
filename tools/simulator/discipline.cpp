/*
 * Keeps the disciplining loop's mode as a small state machine. ApplyDisciplineAction checks each
 * incoming action code and applies it, StepDiscipline advances the counters once per simulated
 * second, and ActivityOf and IsSteering read the resulting state. Recovery and FastRecovery end on
 * their own by resetting the whole struct to its defaults, so Normal is reached only that way or
 * from a default-constructed Discipline.
 */
#include "simulator/discipline.h"

namespace zm::sim {

namespace {

// Every transition into a recovery mode clears the PPS placement countdown and the holdover
// counter, so a later holdover count starts again from zero.
void StartRecovery(Discipline& d, DisciplineMode mode, int seconds) {
    d.mode = mode;
    d.secondsLeft = seconds;
    d.placingLeft = 0;
    d.holdoverSeconds = 0;
}

}  // namespace

// Codes outside the action enum fall through the switch and return false. Disable succeeds even
// when already disabled, and FastRecovery can be restarted from any mode except Disabled,
// including ManualHoldover or a running FastRecovery.
bool ApplyDisciplineAction(Discipline& d, std::uint8_t code) {
    const bool disabled = d.mode == DisciplineMode::Disabled;
    switch (static_cast<DisciplineAction>(code)) {
        case DisciplineAction::PlacePps:
            if (d.mode != DisciplineMode::Normal) return false;
            d.placingLeft = kPlacingPpsSeconds;
            return true;
        case DisciplineAction::FastRecovery:
            if (disabled) return false;
            StartRecovery(d, DisciplineMode::FastRecovery, kFastRecoverySeconds);
            return true;
        case DisciplineAction::EnterHoldover:
            if (disabled || d.mode == DisciplineMode::ManualHoldover) return false;
            d = Discipline{DisciplineMode::ManualHoldover, 0, 0, 0};
            return true;
        case DisciplineAction::LeaveHoldover:
            if (d.mode != DisciplineMode::ManualHoldover) return false;
            StartRecovery(d, DisciplineMode::Recovery, kRecoverySeconds);
            return true;
        case DisciplineAction::Disable:
            d = Discipline{DisciplineMode::Disabled, 0, 0, 0};
            return true;
        case DisciplineAction::Enable:
            if (!disabled) return false;
            StartRecovery(d, DisciplineMode::Recovery, kRecoverySeconds);
            return true;
    }
    return false;
}

void StepDiscipline(Discipline& d) {
    if (d.placingLeft > 0) --d.placingLeft;
    switch (d.mode) {
        case DisciplineMode::ManualHoldover:
            ++d.holdoverSeconds;
            break;
        case DisciplineMode::Recovery:
        case DisciplineMode::FastRecovery:
            // With secondsLeft 4, four steps count 3, 2, 1, 0, and the fourth step resets the
            // state to Normal.
            if (--d.secondsLeft <= 0) d = Discipline{};
            break;
        default:
            break;
    }
}

DisciplineActivity ActivityOf(const Discipline& d, bool surveying) {
    switch (d.mode) {
        case DisciplineMode::ManualHoldover:
        case DisciplineMode::Disabled:
            return DisciplineActivity::Inactive;
        case DisciplineMode::Recovery:
        case DisciplineMode::FastRecovery:
            return DisciplineActivity::RecoveryLoop;
        case DisciplineMode::PowerUp:
            return DisciplineActivity::OscWarmUp;
        case DisciplineMode::Normal:
            break;
    }
    // Only a Normal unit gets here, and a pending PPS placement outranks both locking activities.
    if (d.placingLeft > 0) return DisciplineActivity::PlacingPps;
    return surveying ? DisciplineActivity::FreqLocking : DisciplineActivity::PhaseLocking;
}

bool IsSteering(const Discipline& d) {
    return d.mode != DisciplineMode::ManualHoldover && d.mode != DisciplineMode::Disabled;
}

}  // namespace zm::sim
