/*
 * Maps the program's COM numbers to device paths and pulls the long options out of the command
 * line. ParseComMapping checks one N=PATH text and stores its path in the map's override slot,
 * which ComMap::path prefers over the /dev/ttyS default. ExtractLongOptions walks the arguments
 * once and hands --com values to ParseComMapping. It keeps only the first error it meets and
 * leaves the short arguments for the caller to read by position.
 */
#include "serial/com_map.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zm {

namespace {

// Must equal the size of ComMap::overrides, which every index below assumes.
constexpr int kComCount = 16;

// "1".."16" in plain decimal digits; -1 for anything else.
int ParseComNumber(const std::string& text) {
    // Text longer than two characters is refused before conversion, so "007" is rejected while
    // "07" gives 7; "0" and "17" fail the range check.
    if (text.empty() || text.size() > 2) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= kComCount ? n : -1;
}

bool StartsWith(const std::string& s, const char* prefix) {
    // rfind from position 0 can only match at the start, so this is a prefix test.
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

std::string ComMap::path(int comNumber) const {
    // COM3 with no override gives "/dev/ttyS2"; numbers outside 1 to 16 give an empty path.
    if (comNumber < 1 || comNumber > kComCount) return {};
    const std::string& mapped = overrides[static_cast<std::size_t>(comNumber - 1)];
    if (!mapped.empty()) return mapped;
    return "/dev/ttyS" + std::to_string(comNumber - 1);
}

std::string ParseComMapping(const std::string& value, ComMap& map) {
    // Splits at the first '=', so the path itself may contain '='.
    std::size_t eq = value.find('=');
    if (eq == std::string::npos) {
        return "\"" + value + "\" is not N=PATH (for example 3=/dev/ttyUSB0)";
    }
    std::string number = value.substr(0, eq);
    std::string path = value.substr(eq + 1);
    int n = ParseComNumber(number);
    if (n < 0) {
        return "\"" + number + "\" in \"" + value + "\" is not a COM number from 1 to 16";
    }
    if (path.empty()) return "no device path after \"=\" in \"" + value + "\"";
    // A later mapping of the same number replaces the earlier one: "3=/dev/ttyUSB0" fills slot 2.
    map.overrides[static_cast<std::size_t>(n - 1)] = path;
    return {};
}

LongOptions ExtractLongOptions(std::vector<std::string>& args) {
    LongOptions opts;
    std::vector<std::string> shortArgs;
    auto fail = [&opts](const std::string& message) {
        if (opts.error.empty()) opts.error = message;  // the first fault is the one to fix
    };
    // The value of "--name VALUE" or "--name=VALUE"; false when it is missing. A following
    // argument that starts with '-' is taken as a forgotten value, not as the value.
    auto takeValue = [&](std::size_t& i, const std::string& name, std::string& value) {
        const std::string& arg = args[i];
        // is() has already matched the name, so a longer argument is "--name=VALUE" and the value
        // starts after the '='; "--com=" leaves the value empty and fails.
        if (arg.size() > name.size()) {
            value = arg.substr(name.size() + 1);
            if (!value.empty()) return true;
        } else if (i + 1 < args.size() && !StartsWith(args[i + 1], "-")) {
            // Advancing i makes the loop skip the value just consumed.
            value = args[++i];
            if (!value.empty()) return true;
        }
        fail(name + " needs a value: " + (name == "--com" ? "N=PATH" : "PATH"));
        return false;
    };
    auto is = [](const std::string& arg, const std::string& name) {
        return arg == name || StartsWith(arg, (name + "=").c_str());
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!StartsWith(arg, "--")) {
            shortArgs.push_back(arg);
            continue;
        }
        std::string value;
        if (is(arg, "--com")) {
            // takeValue has already recorded the error.
            if (!takeValue(i, "--com", value)) continue;
            std::string reason = ParseComMapping(value, opts.comMap);
            if (!reason.empty()) fail("--com: " + reason);
        } else if (is(arg, "--automation")) {
            if (takeValue(i, "--automation", value)) opts.automationPath = value;
        } else if (arg == "--help") {
            opts.help = true;
        } else if (StartsWith(arg, "--help=")) {
            fail("--help takes no value");
        } else {
            fail("unknown option \"" + arg + "\" (--help lists the options)");
        }
    }
    // Only the arguments not starting with "--" remain, still in their order.
    args = std::move(shortArgs);
    return opts;
}

std::string UsageText() {
    return "Usage: zentrik-monitor [-xN [-n]] [--com N=PATH]... [--automation PATH] [--help]\n"
           "\n"
           "Short arguments (by position; their first character may be - or /):\n"
           "  first    the second character picks the mode, the characters from the third on\n"
           "           give the COM number (1 to 16):\n"
           "             -d5   diagnostics, COM5\n"
           "             -i5   diagnostics and odd parity, COM5\n"
           "             -x5   COM5 (any other second character)\n"
           "           Without a valid COM number a port selection dialog is shown.\n"
           "  second   second character n: 19200 baud instead of 9600, e.g. -x7 -n\n"
           "\n"
           "Options:\n"
           "  --com N=PATH         use device PATH for COMN (N from 1 to 16); may be repeated.\n"
           "                       Without it COMN is /dev/ttyS(N-1), e.g. COM1 is /dev/ttyS0.\n"
           "  --automation PATH    accept automation commands on the local socket PATH\n"
           "  --help               print this text and exit\n";
}

}  // namespace zm
