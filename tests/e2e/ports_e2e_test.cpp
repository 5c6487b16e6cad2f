// Several units: a monitored second port, and units that fall silent and come back.
#include "e2e/e2e_fixture.h"

namespace zm::e2e {
namespace {

// Answers to a "colour" request: green, yellow, and the "face" colour of an idle button.
constexpr const char* kGreen = "ok 0x00FF00";
constexpr const char* kYellow = "ok 0x00FFFF";
constexpr const char* kFace = "ok face";

class E2EPorts : public E2ETest {
  protected:
    // Two units, COM1 selected and COM2 mapped, both open.
    bool StartTwoUnits() {
        // && makes sure ptys_ holds both paths before they are indexed.
        return StartSimulator({"--survey", "0"}, 2) &&
               StartMonitor({"-x1", "--com", "1=" + ptys_[0], "--com", "2=" + ptys_[1]});
    }
};

TEST_F(E2EPorts, MonitorButtonOpensAndClosesASecondUnit) {
    ASSERT_TRUE(StartTwoUnits());
    // COM2 is mapped but not monitored until Panel18 is clicked.
    EXPECT_EQ(GetMain("Panel18", "colour"), kFace);

    ASSERT_EQ(Ask("click TForm_Main Panel18"), "ok");
    std::string last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel18 colour", Is(kGreen), last)) << last;
    // Monitoring COM2 neither selects it nor touches COM1's monitor button.
    EXPECT_EQ(GetMain("Panel2", "colour"), kFace);
    EXPECT_EQ(GetMain("Panel17", "colour"), kFace);
    EXPECT_EQ(GetMain("Panel_Serial"), "ok COM1: 9600, 8-N-1");

    ASSERT_EQ(Ask("click TForm_Main Panel18"), "ok");
    // Closing takes effect at once, so no polling is needed.
    EXPECT_EQ(GetMain("Panel18", "colour"), kFace);
}

struct SilentCase {
    const char* name;
    const char* unit;     // simulator unit number
    const char* button;   // its port button
    const char* other;    // the other unit's button, which stays green
    bool blanksDisplays;  // only the selected unit drives the displays
};

// Becomes the suffix of each test's name, "Selected" or "Monitored".
std::string CaseName(const ::testing::TestParamInfo<SilentCase>& p) {
    return p.param.name;
}

// gtest uses this to print a case in messages; it prints the name instead of the raw fields.
void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << c.name;
}

class E2ESilentUnit : public E2EPorts, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(E2ESilentUnit, TurnsItsButtonYellowUntilItSpeaksAgain) {
    const SilentCase& c = GetParam();
    ASSERT_TRUE(StartTwoUnits());
    // Opens COM2, so both units are being watched before one falls silent.
    ASSERT_EQ(Ask("click TForm_Main Panel18"), "ok");
    const std::string button = std::string("get TForm_Main ") + c.button + " colour";
    const std::string other = std::string("get TForm_Main ") + c.other + " colour";
    std::string last;
    ASSERT_TRUE(Eventually(button, Is(kGreen), last)) << last;
    ASSERT_TRUE(Eventually(other, Is(kGreen), last)) << last;
    ASSERT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;

    // The simulator reads "silent N" and "resume N" on its standard input.
    ASSERT_TRUE(SimulatorCommand(std::string("silent ") + c.unit));
    EXPECT_TRUE(Eventually(button, Is(kYellow), last)) << last;
    if (c.blanksDisplays) {
        EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", Is("ok ?"), last)) << last;
        // Read once: Panel_Time is already "?" by this point, so the mode panel is expected to be
        // blank as well.
        EXPECT_EQ(GetMain("Panel_DMode"), "ok ?");
    } else {
        EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;
    }
    // The unit that kept talking must not be affected by the silent one.
    EXPECT_EQ(Ask(other), kGreen);

    ASSERT_TRUE(SimulatorCommand(std::string("resume ") + c.unit));
    EXPECT_TRUE(Eventually(button, Is(kGreen), last)) << last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_DMode", IsNot("ok ?"), last)) << last;
}

// Unit 1 is on the selected COM1 and drives the displays; unit 2 is only monitored on COM2, so the
// displays keep the time when it falls silent.
INSTANTIATE_TEST_SUITE_P(E2E, E2ESilentUnit,
                         ::testing::Values(SilentCase{"Selected", "1", "Panel1", "Panel18", true},
                                           SilentCase{"Monitored", "2", "Panel18", "Panel1",
                                                      false}),
                         CaseName);

}  // namespace
}  // namespace zm::e2e
