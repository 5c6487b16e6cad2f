#pragma once
// COM1..COM16 are the program's vocabulary for ports; each maps to a device path. COMn is
// /dev/ttyS(n-1) unless the command line maps it with --com N=PATH.
#include <array>
#include <string>
#include <vector>

namespace zm {

struct ComMap {
    std::array<std::string, 16> overrides;  // empty = default path
    std::string path(int comNumber) const;  // comNumber 1..16
};

// Parses one "N=PATH" mapping into the map. Returns an empty string on success, else the reason.
std::string ParseComMapping(const std::string& value, ComMap& map);

struct LongOptions {
    ComMap comMap;
    std::string automationPath;  // --automation PATH
    bool help = false;
    std::string error;  // non-empty: refuse to start (exit status 2)
};

// Takes every argument starting with "--" (and the value of those that take one) out of `args`,
// leaving the short arguments in their order.
LongOptions ExtractLongOptions(std::vector<std::string>& args);

// The usage text printed by --help.
std::string UsageText();

}  // namespace zm
