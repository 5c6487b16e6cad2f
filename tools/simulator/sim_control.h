#pragma once
// Line commands that drive running units from a test script (zentrik-sim's standard input).
#include <optional>
#include <string_view>

namespace zm::sim {

class SimUnit;

struct ControlCommand {
    enum class Action { Silent, Resume, Garbage, Overlong, WrongLength };
    Action action = Action::Silent;
    int unit = 0;  // 1-based; 0 = all units
    bool on = true;
};

// Parses "silent N", "resume N", "garbage N on|off", "overlong N on|off",
// "wrong-length N on|off"; N is 1..unitCount or "all". Surrounding blanks are ignored.
std::optional<ControlCommand> ParseControlLine(std::string_view line, int unitCount);
// Applies the command to one unit (the caller picks the units it addresses).
void ApplyControl(const ControlCommand& cmd, SimUnit& unit);

}  // namespace zm::sim
