/*
 * Tests the mapping from COM numbers 1 to 16 to device paths. The cases cover the default
 * /dev/ttyS(N-1) names, overrides, parsing one "N=PATH" value, pulling the long options out of an
 * argument list and the usage text. Refused mappings must quote the rejected text and leave an
 * existing map untouched. Extraction must remove every long option, even after a fault, keep the
 * short arguments in their order and report only the first fault.
 */
#include "serial/com_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zm {
namespace {

using ::testing::HasSubstr;
using Args = std::vector<std::string>;

// overrides is indexed by COM number minus one, so overrides[2] changes COM3 only. Numbers outside
// 1 to 16 give an empty path.
TEST(ComMapPath, DefaultsToTtySAndHonoursOverrides) {
    ComMap map;
    EXPECT_EQ(map.path(1), "/dev/ttyS0");
    EXPECT_EQ(map.path(16), "/dev/ttyS15");
    map.overrides[2] = "/dev/ttyUSB0";
    EXPECT_EQ(map.path(3), "/dev/ttyUSB0");
    EXPECT_EQ(map.path(4), "/dev/ttyS3");
    EXPECT_EQ(map.path(0), "");
    EXPECT_EQ(map.path(17), "");
}

TEST(ComMapParse, AcceptsGoodMappings) {
    struct Case {
        const char* value;
        int com;
        const char* path;
    };
    // A leading zero is accepted, so "07" is COM7, and a relative path is taken as it stands.
    const Case cases[] = {
        {"3=/dev/ttyUSB0", 3, "/dev/ttyUSB0"}, {"1=/dev/pts/4", 1, "/dev/pts/4"},
        {"16=relative", 16, "relative"},       {"07=/dev/ttyACM0", 7, "/dev/ttyACM0"},
        {"2=/tmp/a=b", 2, "/tmp/a=b"},  // only the first '=' separates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ComMap map;
        EXPECT_EQ(ParseComMapping(c.value, map), "");
        EXPECT_EQ(map.path(c.com), c.path);
    }
}

TEST(ComMapParse, RefusesBadMappingsAndKeepsTheMap) {
    // The refused values include a missing number or path, numbers outside 1 to 16 or with a sign,
    // blanks around the number, trailing letters and a number too large for any integer.
    const char* bad[] = {
        "",          "3",         "/dev/ttyUSB0", "=/dev/x",    "0=/dev/x",
        "17=/dev/x", "-1=/dev/x", "+3=/dev/x",    " 3=/dev/x",  "3 =/dev/x",
        "3a=/dev/x", "x=/dev/x",  "3=",           "100=/dev/x", "99999999999999999999=/dev/x"};
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        ComMap map;
        map.overrides[2] = "/dev/keep";
        std::string reason = ParseComMapping(value, map);
        // The reason must quote the whole rejected value, for example "\"17=/dev/x\"".
        EXPECT_THAT(reason, HasSubstr(std::string("\"") + value + "\""));
        // COM3's override, set before the call, has to survive, and no other slot may have been
        // filled.
        EXPECT_EQ(map.overrides[2], "/dev/keep");
        for (int n = 1; n <= 16; ++n) {
            if (n != 3) {
                EXPECT_EQ(map.overrides[static_cast<std::size_t>(n - 1)], "");
            }
        }
    }
}

// Each case gives the arguments, the short arguments expected to remain, COM3's path (/dev/ttyS2
// when nothing overrides it), the automation path and the help flag.
struct ExtractCase {
    Args args;
    Args left;         // short arguments, in order
    std::string com3;  // expected path of COM3
    std::string automation;
    bool help;
    std::string errorPart;  // empty: no error expected
};

TEST(ComMapExtract, TakesLongOptionsAndKeepsShortOnesInOrder) {
    // "/i2", "x" and a lone "-" are not long options and stay in place. "--com --help" does not
    // take "--help" as the value, so help is still set while the missing value is reported.
    const ExtractCase cases[] = {
        {{"-x3", "--com", "3=/dev/ttyUSB0"}, {"-x3"}, "/dev/ttyUSB0", "", false, ""},
        {{"--com", "3=/dev/ttyUSB0", "-x3"}, {"-x3"}, "/dev/ttyUSB0", "", false, ""},
        {{"-d5", "--com=3=/dev/pts/7", "-n"}, {"-d5", "-n"}, "/dev/pts/7", "", false, ""},
        {{"--com", "3=/a", "--com=3=/b"}, {}, "/b", "", false, ""},  // the last one wins
        {{"/i2", "--automation", "/tmp/zm.sock", "-n"},
         {"/i2", "-n"},
         "/dev/ttyS2",
         "/tmp/zm.sock",
         false,
         ""},
        {{"--automation=/tmp/s"}, {}, "/dev/ttyS2", "/tmp/s", false, ""},
        {{"--help", "-x1"}, {"-x1"}, "/dev/ttyS2", "", true, ""},
        {{}, {}, "/dev/ttyS2", "", false, ""},
        {{"-x3", "x", "-"}, {"-x3", "x", "-"}, "/dev/ttyS2", "", false, ""},
        // Faults: every long option is still taken out, the short ones stay.
        {{"-x3", "--com"}, {"-x3"}, "/dev/ttyS2", "", false, "--com needs a value"},
        {{"--com", "-x3"}, {"-x3"}, "/dev/ttyS2", "", false, "--com needs a value"},
        {{"--com", "--help"}, {}, "/dev/ttyS2", "", true, "--com needs a value"},
        {{"--com="}, {}, "/dev/ttyS2", "", false, "--com needs a value"},
        {{"--com", "17=/dev/x", "-x3"}, {"-x3"}, "/dev/ttyS2", "", false, "\"17\""},
        {{"--com", "3/dev/x"}, {}, "/dev/ttyS2", "", false, "\"3/dev/x\""},
        {{"--com", "3="}, {}, "/dev/ttyS2", "", false, "no device path"},
        {{"--automation"}, {}, "/dev/ttyS2", "", false, "--automation needs a value"},
        {{"--automation="}, {}, "/dev/ttyS2", "", false, "--automation needs a value"},
        {{"-d1", "--frobnicate", "-n"}, {"-d1", "-n"}, "/dev/ttyS2", "", false, "\"--frobnicate\""},
        {{"--"}, {}, "/dev/ttyS2", "", false, "unknown option \"--\""},
        {{"--comx=3=/a"}, {}, "/dev/ttyS2", "", false, "unknown option"},
        {{"--help=yes"}, {}, "/dev/ttyS2", "", false, "--help takes no value"},
        // The first fault is reported.
        {{"--bad1", "--bad2"}, {}, "/dev/ttyS2", "", false, "--bad1"},
    };
    for (const ExtractCase& c : cases) {
        // ExtractLongOptions edits the vector in place, so each case works on its own copy.
        Args args = c.args;
        SCOPED_TRACE(testing::PrintToString(c.args));
        LongOptions opts = ExtractLongOptions(args);
        EXPECT_EQ(args, c.left);
        EXPECT_EQ(opts.comMap.path(3), c.com3);
        EXPECT_EQ(opts.automationPath, c.automation);
        EXPECT_EQ(opts.help, c.help);
        if (c.errorPart.empty()) {
            EXPECT_EQ(opts.error, "");
        } else {
            EXPECT_THAT(opts.error, HasSubstr(c.errorPart));
        }
    }
}

TEST(ComMapUsage, NamesEveryArgument) {
    // Each listed fragment has to appear somewhere in the usage text.
    std::string usage = UsageText();
    for (const char* part : {"-d5", "-i5", "-x7 -n", "19200", "--com N=PATH", "/dev/ttyS(N-1)",
                             "--automation PATH", "--help"}) {
        EXPECT_THAT(usage, HasSubstr(part));
    }
}

}  // namespace
}  // namespace zm
