/*
 * Parses zentrik-sim's arguments into a SimOptions and supplies the usage text. Each argument is
 * matched by name. Options that take a value read it from an attached "=value" or from the next
 * argument, and flags refuse any value. Parsing fills a local SimOptions and copies it out only
 * when every argument passes, so the caller's options are untouched on failure.
 */
#include "simulator/sim_options.h"

#include <charconv>

namespace zm::sim {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12x" and " 12" fail, and from_chars accepts no leading
    // plus sign.
    return ec == std::errc() && ptr == end && !text.empty();
}

template <typename T>
bool ParseInRange(const std::string& text, T lo, T hi, T& value) {
    T v{};
    // Both bounds are inclusive, and the target keeps its old value when parsing or the range
    // check fails.
    if (!ParseNumber(text, v) || v < lo || v > hi) return false;
    value = v;
    return true;
}

}  // namespace

const char* SimUsage() {
    return R"(usage: zentrik-sim [options]
Plays Zentrik units on pseudo-terminals. Prints "unit N: /dev/pts/X" for each unit, then runs
until SIGINT or SIGTERM.

  --units N          number of units, 1-16 (default 1)
  --link PATH        symlink to a unit's slave path; repeat once per unit, in unit order
  --lat DEG          latitude of every unit, degrees north (default 48.1372)
  --lon DEG          longitude, degrees east (default 11.5756)
  --alt M            altitude, metres (default 520)
  --seed N           random seed of unit 1; unit n uses N + n - 1 (default 1)
  --survey S         self-survey length in seconds; 0 starts surveyed (default 30)
  --garbage          noise bytes between frames
  --overlong         a never-ending 700-byte packet once a second
  --wrong-length     8F-AB sent with 16 bytes, 8F-AC with 69
  --quiet-after S    every unit stops sending S seconds after start
  -h, --help         this text

Commands on standard input, one per line; N is a unit number or "all":
  silent N           stop sending
  resume N           send again
  garbage N on|off   noise bytes between frames
  overlong N on|off  never-ending packets
  wrong-length N on|off
                     timing reports of the wrong length
)";
}

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                     std::string& error) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // Only arguments starting with "--" are split at the first '=', so "--lat=48.1" gives name
        // "--lat" and value "48.1". "-h=1" stays whole and is reported as unknown.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        const auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            // The next argument is taken as the value whatever it looks like, so "--link --units"
            // makes "--units" the link path.
            value = args[++i];
            return true;
        };
        const auto flag = [&](bool& target) -> bool {
            // "--garbage=1" fails here and is reported as a bad value rather than an unknown
            // option.
            if (hasValue) return false;
            target = true;
            return true;
        };

        bool ok = true;
        if (name == "-h" || name == "--help") {
            ok = flag(o.help);
        } else if (name == "--garbage") {
            ok = flag(o.faults.garbage);
        } else if (name == "--overlong") {
            ok = flag(o.faults.overlong);
        } else if (name == "--wrong-length") {
            ok = flag(o.faults.wrongLength);
        } else if (name == "--units") {
            // A repeated option overwrites its earlier value, except --link, which appends one
            // path per occurrence.
            ok = takeValue() && ParseInRange(value, 1, kMaxUnits, o.units);
        } else if (name == "--link") {
            ok = takeValue() && !value.empty();
            if (ok) o.links.push_back(value);
        } else if (name == "--lat") {
            ok = takeValue() && ParseInRange(value, -90.0, 90.0, o.config.latitudeDeg);
        } else if (name == "--lon") {
            ok = takeValue() && ParseInRange(value, -180.0, 180.0, o.config.longitudeDeg);
        } else if (name == "--alt") {
            ok = takeValue() && ParseInRange(value, -1000.0, 100000.0, o.config.altitudeM);
        } else if (name == "--seed") {
            ok = takeValue() && ParseNumber(value, o.config.seed);
        } else if (name == "--survey") {
            ok = takeValue() && ParseInRange(value, 0, 86400, o.config.surveySeconds);
        } else if (name == "--quiet-after") {
            ok = takeValue() && ParseInRange(value, 0.0, 1e9, o.quietAfterSeconds);
        } else {
            error = "unknown option: " + args[i];
            return false;
        }
        if (!ok) {
            error = "bad or missing value for " + name;
            return false;
        }
    }
    // This is checked after the loop because --units may come after the --link options.
    if (static_cast<int>(o.links.size()) > o.units) {
        error = "more --link paths than units";
        return false;
    }
    options = o;
    return true;
}

}  // namespace zm::sim
