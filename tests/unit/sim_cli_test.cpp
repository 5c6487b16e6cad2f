/*
 * Checks the simulator's command-line and control-line parsers, and how a parsed control command
 * changes a unit. ParseSimOptions fills a SimOptions from an argument list and reports failure
 * through a message string. ParseControlLine turns one text line into an optional ControlCommand,
 * checked against the number of units. ApplyControl then applies that command to a SimUnit's
 * silence and fault flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/sim_control.h"
#include "simulator/sim_options.h"
#include "simulator/sim_unit.h"

namespace zm::sim {
namespace {

TEST(SimOptions, AcceptsTheDocumentedOptions) {
    SimOptions o;
    std::string error;
    // Both "--name value" and "--name=value" are accepted. --link may repeat and collects in
    // order, and the fault flags take no value.
    ASSERT_TRUE(ParseSimOptions({"--units", "3", "--link", "/tmp/a", "--link=/tmp/b", "--lat",
                                 "-33.5", "--lon=151.25", "--alt", "12", "--seed", "9", "--survey",
                                 "0", "--garbage", "--wrong-length", "--quiet-after", "2.5"},
                                o, error))
        << error;
    EXPECT_EQ(o.units, 3);
    EXPECT_EQ(o.links, (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
    EXPECT_DOUBLE_EQ(o.config.latitudeDeg, -33.5);
    EXPECT_DOUBLE_EQ(o.config.longitudeDeg, 151.25);
    EXPECT_DOUBLE_EQ(o.config.altitudeM, 12.0);
    EXPECT_EQ(o.config.seed, 9u);
    EXPECT_EQ(o.config.surveySeconds, 0);
    EXPECT_TRUE(o.faults.garbage);
    // --overlong was not given, so that flag keeps its default of false.
    EXPECT_FALSE(o.faults.overlong);
    EXPECT_TRUE(o.faults.wrongLength);
    EXPECT_DOUBLE_EQ(o.quietAfterSeconds, 2.5);

    // An empty list is valid and leaves the defaults: one unit and a negative quiet-after time.
    SimOptions defaults;
    ASSERT_TRUE(ParseSimOptions({}, defaults, error));
    EXPECT_EQ(defaults.units, 1);
    EXPECT_LT(defaults.quietAfterSeconds, 0);
}

TEST(SimOptions, RejectsBadInput) {
    // Each list must be refused: out-of-range unit counts, trailing junk, missing values, a
    // latitude above 90, a non-numeric longitude, unknown options, a value given to a flag, more
    // links than units, and a negative quiet-after time.
    const std::vector<std::vector<std::string>> cases = {
        {"--units", "0"},
        {"--units", "17"},
        {"--units", "2x"},
        {"--units"},
        {"--lat", "91"},
        {"--lon", "east"},
        {"--link"},
        {"--bogus"},
        {"--garbage=1"},
        {"--link", "a", "--link", "b"},  // two links, one unit
        {"--quiet-after", "-1"},
    };
    for (const auto& args : cases) {
        SimOptions o;
        // 99 is a sentinel that a failed parse must not overwrite with a partial result.
        o.units = 99;
        std::string error;
        EXPECT_FALSE(ParseSimOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(o.units, 99) << "options untouched on failure";
    }
}

TEST(SimControl, ParsesCommandLines) {
    using A = ControlCommand::Action;
    struct Case {
        const char* line;
        bool valid;
        A action;
        int unit;
        bool on;
    };
    // Parsed for two units. Leading spaces and a trailing carriage return are tolerated, and "all"
    // gives unit 0. silent and resume take no on/off and report on as true, while the fault
    // commands require on or off.
    const Case cases[] = {
        {"silent 1", true, A::Silent, 1, true},
        {"  resume 2\r", true, A::Resume, 2, true},
        {"garbage all on", true, A::Garbage, 0, true},
        {"overlong 2 off", true, A::Overlong, 2, false},
        {"wrong-length 1 on", true, A::WrongLength, 1, true},
        {"silent 3", false, {}, 0, false},  // only two units
        {"silent 0", false, {}, 0, false},
        {"silent", false, {}, 0, false},
        {"silent 1 on", false, {}, 0, false},
        {"garbage 1", false, {}, 0, false},
        {"garbage 1 maybe", false, {}, 0, false},
        {"reboot 1", false, {}, 0, false},
        {"", false, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto cmd = ParseControlLine(c.line, 2);
        ASSERT_EQ(cmd.has_value(), c.valid);
        if (!cmd) continue;
        EXPECT_EQ(cmd->action, c.action);
        EXPECT_EQ(cmd->unit, c.unit);
        EXPECT_EQ(cmd->on, c.on);
    }
}

TEST(SimControl, AppliesToTheUnit) {
    SimUnit unit;
    ApplyControl(*ParseControlLine("silent 1", 1), unit);
    EXPECT_TRUE(unit.silent());
    ApplyControl(*ParseControlLine("garbage 1 on", 1), unit);
    ApplyControl(*ParseControlLine("overlong 1 on", 1), unit);
    // A later off overrides the earlier on for the same fault.
    ApplyControl(*ParseControlLine("overlong 1 off", 1), unit);
    EXPECT_TRUE(unit.faults().garbage);
    EXPECT_FALSE(unit.faults().overlong);
    ApplyControl(*ParseControlLine("resume 1", 1), unit);
    EXPECT_FALSE(unit.silent());
    EXPECT_TRUE(unit.faults().garbage) << "resume leaves faults alone";
}

}  // namespace
}  // namespace zm::sim
