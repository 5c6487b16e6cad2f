/*
 * Turns one control line into a ControlCommand and applies it to a single SimUnit. The line is
 * split into blank-separated words: the first picks the action, the second the unit, and fault
 * actions need a third. Silent and Resume change only silence, while the other actions copy the
 * unit's fault set, change one switch and store it back.
 */
#include "simulator/sim_control.h"

#include <charconv>
#include <string>
#include <vector>

#include "simulator/sim_unit.h"

namespace zm::sim {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<int> ParseUnit(std::string_view word, int unitCount) {
    if (word == "all") return 0;
    int n = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // The whole word must be a number in 1..unitCount, so trailing text, a plus sign or 0 is
    // rejected, which keeps 0 free to mean all units.
    if (ec != std::errc() || ptr != word.data() + word.size() || n < 1 || n > unitCount) {
        return std::nullopt;
    }
    return n;
}

}  // namespace

std::optional<ControlCommand> ParseControlLine(std::string_view line, int unitCount) {
    using Action = ControlCommand::Action;
    const auto words = Words(line);
    if (words.size() < 2) return std::nullopt;

    ControlCommand cmd;
    bool needsSwitch = true;
    if (words[0] == "silent") {
        cmd.action = Action::Silent;
        needsSwitch = false;
    } else if (words[0] == "resume") {
        cmd.action = Action::Resume;
        needsSwitch = false;
    } else if (words[0] == "garbage") {
        cmd.action = Action::Garbage;
    } else if (words[0] == "overlong") {
        cmd.action = Action::Overlong;
    } else if (words[0] == "wrong-length") {
        cmd.action = Action::WrongLength;
    } else {
        return std::nullopt;
    }
    // Silent and resume take exactly two words and the fault switches exactly three. For example,
    // "garbage 2 on" with three units gives Garbage, unit 2, on.
    if (words.size() != (needsSwitch ? 3u : 2u)) return std::nullopt;

    const auto unit = ParseUnit(words[1], unitCount);
    if (!unit) return std::nullopt;
    cmd.unit = *unit;
    if (needsSwitch) {
        // The switch word is case-sensitive: only lowercase on and off are accepted.
        if (words[2] != "on" && words[2] != "off") return std::nullopt;
        cmd.on = words[2] == "on";
    }
    return cmd;
}

void ApplyControl(const ControlCommand& cmd, SimUnit& unit) {
    using Action = ControlCommand::Action;
    // cmd.unit is not consulted here, because the caller decides which units receive the command.
    SimFaults faults = unit.faults();
    switch (cmd.action) {
        case Action::Silent:
            unit.setSilent(true);
            return;
        case Action::Resume:
            unit.setSilent(false);
            return;
        case Action::Garbage:
            faults.garbage = cmd.on;
            break;
        case Action::Overlong:
            faults.overlong = cmd.on;
            break;
        case Action::WrongLength:
            faults.wrongLength = cmd.on;
            break;
    }
    unit.setFaults(faults);
}

}  // namespace zm::sim
