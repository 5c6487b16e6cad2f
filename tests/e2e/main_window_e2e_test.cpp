// The main window of a monitor watching one simulated unit.
#include "e2e/e2e_fixture.h"
#include "e2e/expected_values.h"

namespace zm::e2e {
namespace {

// Away from the default and with both signs, so a swapped or unsigned coordinate shows.
constexpr double kLatitude = -33.8688;
constexpr double kLongitude = 151.2093;
// Slack, in seconds, for the time, date and week checks.
constexpr int kSlackSeconds = 3;

class E2EMainWindow : public E2ETest {};

// Fails on any answer that is not "ok VALUE", and otherwise applies the matcher with
// kSlackSeconds.
AnswerCheck ValueIs(bool (*matches)(std::string_view, int)) {
    return [matches](const std::string& answer) {
        const std::optional<std::string> v = OkValue(answer);
        return v && matches(*v, kSlackSeconds);
    };
}

TEST_F(E2EMainWindow, ShowsTheUnitsTimeDatePositionAndDisciplining) {
    // std::to_string writes six decimals, so the simulator gets "-33.868800" and "151.209300".
    ASSERT_TRUE(
        StartSimulator({"--lat", std::to_string(kLatitude), "--lon", std::to_string(kLongitude)}));
    ASSERT_TRUE(StartMonitorOnUnit1());

    std::string last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_Date", ValueIs(IsUtcDateNearNow), last)) << last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_Week", ValueIs(IsGpsWeekNearNow), last)) << last;
    EXPECT_TRUE(
        Eventually("get TForm_Main Panel_LatDec", Is("ok " + ShownDegrees(kLatitude)), last))
        << last;
    EXPECT_TRUE(
        Eventually("get TForm_Main Panel_LonDec", Is("ok " + ShownDegrees(kLongitude)), last))
        << last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_DMode", IsNot("ok ?"), last)) << last;

    // Read once, without polling: the serial settings text does not depend on data from the unit.
    EXPECT_EQ(GetMain("Panel_Serial"), "ok COM1: 9600, 8-N-1");
    // Polled, since Panel1 turns green only once the unit's reports arrive.
    EXPECT_TRUE(Eventually("get TForm_Main Panel1 colour", Is("ok 0x00FF00"), last)) << last;
}

}  // namespace
}  // namespace zm::e2e
