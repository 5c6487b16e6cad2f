// Commands of the Control menu reach the unit, and its next reports show the change.
#include "e2e/e2e_fixture.h"

namespace zm::e2e {
namespace {

using namespace std::chrono_literals;

// The unit leaves power-up after a few seconds; it takes no disciplining orders before that.
constexpr auto kUntilLocked = 30s;
// Long enough for a recovery, or a reboot and power-up, to finish.
constexpr auto kUntilSettled = 20s;

class E2EControlMenu : public E2ETest {
  protected:
    bool StartLockedUnit() {
        if (!StartSimulator({"--survey", "0"}) || !StartMonitorOnUnit1()) return false;
        std::string last;
        const bool locked =
            Eventually("get TForm_Main Panel_DMode", Is("ok  (0) Normal"), last, kUntilLocked);
        if (!locked) ADD_FAILURE() << "the unit never reached normal disciplining: " << last;
        return locked;
    }
};

TEST_F(E2EControlMenu, DiscipliningActionsChangeTheReportedMode) {
    ASSERT_TRUE(StartLockedUnit());

    struct Step {
        const char* entry;
        const char* mode;  // the mode the unit settles in afterwards
    };
    // Each step starts from where the previous one left the unit.
    const Step steps[] = {
        {"DisableDisciplining1", "ok  (6) Disabled"},
        {"EnableDisciplining1", "ok  (0) Normal"},
        {"EnterManualHoldover1", "ok  (3) Manual Holdover"},
        {"LeaveManualHoldover1", "ok  (0) Normal"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entry);
        ASSERT_EQ(Ask(std::string("click TForm_Main ") + step.entry), "ok");
        std::string last;
        EXPECT_TRUE(Eventually("get TForm_Main Panel_DMode", Is(step.mode), last, kUntilSettled))
            << last;
    }
}

TEST_F(E2EControlMenu, WarmResetBlanksTheDisplaysUntilTheUnitIsBack) {
    ASSERT_TRUE(StartLockedUnit());
    std::string last;
    ASSERT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;

    ASSERT_EQ(Ask("click TForm_Main WarmReset1"), "ok");
    // The blanking happens in the handler, and the hold-off keeps late reports out for a while.
    for (const char* panel : {"Panel_Time", "Panel_Date", "Panel_LatDec", "Panel_DMode"}) {
        EXPECT_EQ(GetMain(panel), "ok ?") << panel;
    }
    EXPECT_EQ(GetMain("Shape_MinB4", "colour"), "ok 0x808080");

    EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last, kUntilSettled))
        << last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_DMode", IsNot("ok ?"), last)) << last;
}

}  // namespace
}  // namespace zm::e2e
