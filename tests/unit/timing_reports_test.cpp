// The primary and supplemental timing reports as the main window shows them.
#include "reports/timing_reports.h"

#include <gtest/gtest.h>

#include "support/test_system.h"

namespace zm::test {
namespace {

// The fixture starts port 1, and each helper feeds one report and ticks once, so the panels read
// right afterwards show that report.
struct TimingTest : ::testing::Test {
    TimingTest() { t.start(1); }
    void primary(const PrimaryTiming& p) {
        t.feed(1, PrimaryTimingPacket(p));
        t.tick();
    }
    void supplemental(const SupplementalTiming& s) {
        t.feed(1, SupplementalTimingPacket(s));
        t.tick();
    }
    TestSystem t;
};

TEST_F(TimingTest, PrimaryTimingFillsTimeGroup) {
    primary({.tow = 518400,
             .week = 2448,
             .utcOffset = 18,
             .flags = 0x03,
             .sec = 5,
             .min = 4,
             .hour = 3,
             .day = 6,
             .month = 1,
             .year = 1980});
    EXPECT_EQ(t.main("Panel_Tow"), "518400");
    EXPECT_EQ(t.main("Panel_Week"), "2448");
    EXPECT_EQ(t.main("Panel_UTCOffset"), "18");
    // hour 3, min 4, sec 5 print as "03:04:05"; day 6, month 1, year 1980 as "Jan 6, 1980"; flags
    // 0x03 as two hex digits.
    EXPECT_EQ(t.main("Panel_Time"), "03:04:05");
    EXPECT_EQ(t.main("Panel_Date"), "Jan 6, 1980");
    EXPECT_EQ(t.main("Panel_TimeStat"), "03");
    EXPECT_EQ(t.main("Label_PPS"), "ns UTC");
    EXPECT_EQ(t.main("Label_UTC"), "seconds");
    const UnitTime& u = t.sys.unitTime[0];
    EXPECT_EQ(u.timeOfWeek, 518400u);
    // The packed value 3*10000 + 4*100 + 5 = 30405 checks all three stored fields in one
    // comparison.
    EXPECT_EQ(u.hours * 10000 + u.minutes * 100 + u.seconds, 30405);
}

TEST_F(TimingTest, TimingFlagsAndSignedOffset) {
    // Expected label per flags byte: with 0x10 set, bit 0x01 picks User UTC over User GPS; 0x04
    // gives Not Set whether or not 0x01 is set; otherwise 0x01 picks UTC over GPS.
    const std::pair<int, const char*> modes[] = {{0x10, "User GPS"}, {0x11, "User UTC"},
                                                 {0x04, "Not Set"},  {0x05, "Not Set"},
                                                 {0x01, "UTC"},      {0x00, "GPS"}};
    for (auto [flags, text] : modes) {
        primary({.flags = static_cast<std::uint8_t>(flags)});
        EXPECT_EQ(t.main("Label_TMode1"), text) << flags;
    }
    primary({.utcOffset = static_cast<std::int16_t>(0xFFF2), .flags = 0x08, .month = 13});
    EXPECT_EQ(t.main("Panel_UTCOffset"), "-14");
    EXPECT_EQ(t.main("Label_UTC"), "No UTC Info");
    EXPECT_EQ(t.main("Panel_Date"), "??? 1, 2026");
}

TEST_F(TimingTest, SupplementalTimingFillsPanels) {
    supplemental({.rcvrMode = 7,
                  .discMode = 0,
                  .survey = 45,
                  .holdover = 12,
                  .gpsStatus = 2,
                  .activity = 3,
                  .spare1 = 0xA,
                  .spare2 = 0xFF,
                  .pps = 1.234f,
                  .tenMHz = -0.5f,
                  .dacValue = 0x1ABCD,
                  .dacVolt = 1.5f,
                  .temp = 25.0f,
                  .lat = 0.5,
                  .lon = -1.0,
                  .alt = 123.45,
                  .ppsError = 2.5e-9f,
                  .rfType = 0});
    // Latitude and longitude arrive in radians and show in degrees: 0.5 × 180/π = 28.64789 and
    // -1.0 × 180/π = -57.29578. Altitude keeps one decimal, so 123.45 prints "123.5", and the DAC
    // value prints as 0x-prefixed hex.
    const std::pair<const char*, const char*> want[] = {
        {"Panel_RMode", "(7) Overdet Clock (Time)"},
        {"Panel_DMode", " (0) Normal"},
        {"Panel_Survey", "45%"},
        {"Panel_Holdover", "12"},
        {"Panel_Stat2", "(2) (2)"},
        {"Panel_Loop", "(3) Placing PPS"},
        {"Panel_StatSpare1", "0A"},
        {"Panel_StatSpare2", "FF"},
        {"Panel_PPS", "1.23"},
        {"Panel_10MHZ", "-0.50"},
        {"Panel_DACVal", "0x1ABCD"},
        {"Panel_DACVolt", "1.500000"},
        {"Panel_Temp", "25.00"},
        {"Panel_LatDec", "28.64789"},
        {"Panel_LonDec", "-57.29578"},
        {"Panel_Alt", "123.5"},
    };
    for (auto [panel, text] : want) EXPECT_EQ(t.main(panel), text) << panel;
    EXPECT_EQ(t.text("TForm_Diag", "Panel_RFType"), "SI");
    EXPECT_EQ(t.text("TForm_Diag", "Panel_PPSerror"), "2.5");
    // The stored latitude is also in degrees, so the conversion happens before the value is
    // stored, not only for display.
    EXPECT_NEAR(t.sys.unitStatus[0].latitude, 28.64789, 1e-5);
}

TEST_F(TimingTest, CodesOutsideTheTables) {
    // Each code is past the end of its table and prints as "Unknown:" with two uppercase hex
    // digits, e.g. 12 as 0x0C; 0x10 (16) is still in the status table, while 0x11 is not.
    supplemental({.rcvrMode = 8, .discMode = 12, .gpsStatus = 0x11, .activity = 14});
    EXPECT_EQ(t.main("Panel_RMode"), "Unknown: 0x08");
    EXPECT_EQ(t.main("Panel_DMode"), "Unknown: 0x0C");
    EXPECT_EQ(t.main("Panel_Stat2"), "Unknown: 0x11");
    EXPECT_EQ(t.main("Panel_Loop"), "Unknown: 0x0E");
    supplemental({.gpsStatus = 0x10});
    EXPECT_EQ(t.main("Panel_Stat2"), "(16) TRAIM Rejected Fix");
}

TEST_F(TimingTest, AlarmLamps) {
    // Critical word 0x0002 turns Shape_MajB0 red and leaves the other checked major lamps green.
    // Minor word 0x0800, bit 11, turns Shape_MinB11 yellow and leaves bits 0 to 10 green.
    supplemental({.critical = 0x0002, .minor = 0x0800});
    EXPECT_EQ(t.colour("Shape_MajB0"), kRed);
    for (const char* s : {"Shape_MajB2", "Shape_MajB3", "Shape_MajB4", "Shape_MajB6"})
        EXPECT_EQ(t.colour(s), kGreen) << s;
    EXPECT_EQ(t.colour("Shape_MinB11"), kYellow);
    for (int bit = 0; bit < 11; ++bit)
        EXPECT_EQ(t.colour("Shape_MinB" + std::to_string(bit)), kGreen) << bit;
    EXPECT_EQ(t.main("Panel_StatMin"), "0800");

    // Critical 0x0020 drives none of the listed lamps, and each report repaints the lamps it
    // drives, so Shape_MajB0 goes from red back to green.
    supplemental({.critical = 0x0020});
    EXPECT_EQ(t.main("Panel_StatMaj"), "0020");
    for (const char* s :
         {"Shape_MajB0", "Shape_MajB2", "Shape_MajB3", "Shape_MajB4", "Shape_MajB6"})
        EXPECT_EQ(t.colour(s), kGreen) << s;
    EXPECT_EQ(t.colour("Shape_MajB1"), kGrey);  // not driven by this report
}

// Double-clicking either the label or the panel toggles the unit. 25 °C shows as 25 × 9/5 + 32 =
// 77.0, with one decimal in Fahrenheit and two in Celsius.
TEST_F(TimingTest, FahrenheitAfterDoubleClick) {
    t.dblclick("TForm_Main", "Label_Temp");
    EXPECT_EQ(t.main("Label_Temp"), "Temp (deg F)");
    supplemental({.temp = 25.0f});
    EXPECT_EQ(t.main("Panel_Temp"), "77.0");
    t.dblclick("TForm_Main", "Panel_Temp");
    EXPECT_EQ(t.main("Label_Temp"), "Temp (deg C)");
    supplemental({.temp = 25.0f});
    EXPECT_EQ(t.main("Panel_Temp"), "25.00");
}

TEST_F(TimingTest, WrongLengthsChangeNothingButRequestsStillGo) {
    for (int len : {67, 69}) {  // payload lengths
        Bytes p = SupplementalTimingPacket({.discMode = 6});
        // The packet becomes len + 1 bytes, one more than the payload length in the loop; zero
        // padding or truncation changes only its length.
        p.resize(static_cast<std::size_t>(len + 1), 0);
        t.clearSent(1);
        t.feed(1, p);
        t.tick();
        EXPECT_EQ(t.main("Panel_DMode"), "?") << len;
        // Clearing first leaves only this tick's traffic, so the rejected report still lets the
        // poll send its two requests, 24 and 27.
        EXPECT_EQ(t.sent(1), (std::vector<Bytes>{Hex("24"), Hex("27")})) << len;
    }
    Bytes ab = PrimaryTimingPacket({.tow = 99});
    // Dropping the last byte makes the primary report one byte short, so neither the panel nor the
    // stored time of week leaves its initial value.
    ab.pop_back();
    t.feed(1, ab);
    t.tick();
    EXPECT_EQ(t.main("Panel_Tow"), "?");
    EXPECT_EQ(t.sys.unitTime[0].timeOfWeek, 0u);
}

TEST_F(TimingTest, PostResetCountdownStoresButDoesNotShow) {
    // While the countdown is nonzero, the report is stored in unitStatus but the panel keeps "?".
    t.sys.ports[0].resetCountdown = 3;
    t.feed(1, SupplementalTimingPacket({.discMode = 3, .temp = 30}));
    t.tick();  // the countdown goes to 2 before the poll
    EXPECT_EQ(t.main("Panel_DMode"), "?");
    EXPECT_EQ(t.sys.unitStatus[0].discMode, 3);
}

}  // namespace
}  // namespace zm::test
