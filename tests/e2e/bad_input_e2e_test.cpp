// Bad bytes from a unit and bad requests on the automation channel.
#include "e2e/e2e_fixture.h"

namespace zm::e2e {
namespace {

using namespace std::chrono_literals;

// A few poll cycles of 2 s each.
constexpr auto kSeveralCycles = 6s;

class E2EBadInput : public E2ETest {};

TEST_F(E2EBadInput, NoisyLineWithWrongLengthReportsShowsNothingAndSurvives) {
    ASSERT_TRUE(StartSimulator({"--survey", "0", "--garbage", "--overlong", "--wrong-length"}));
    ASSERT_TRUE(StartMonitorOnUnit1());

    // Packets do arrive (the port counts as active) ...
    std::string last;
    ASSERT_TRUE(Eventually("get TForm_Main Panel1 colour", Is("ok 0x00FF00"), last)) << last;
    // ... but none of them is a timing report of the right length.
    std::string failed;
    EXPECT_TRUE(Throughout({"get TForm_Main Panel_Time", "get TForm_Main Panel_Week",
                            "get TForm_Main Panel_DMode", "get TForm_Main Panel_LatDec"},
                           Is("ok ?"), failed, kSeveralCycles))
        << failed;

    // With the lengths right again, the reports get through the noise that is still there.
    ASSERT_TRUE(SimulatorCommand("wrong-length 1 off"));
    EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_DMode", IsNot("ok ?"), last)) << last;

    EXPECT_TRUE(FormShown("TForm_Main"));
    EXPECT_TRUE(monitor().Running());
}

TEST_F(E2EBadInput, MalformedRequestsGetErrorsAndChangeNothing) {
    ASSERT_TRUE(StartSimulator({"--survey", "0"}));
    ASSERT_TRUE(StartMonitorOnUnit1());
    std::string last;
    ASSERT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;

    struct Case {
        std::string request;
        std::string answer;  // the whole answer, or only its first word when that is "error"
    };
    const Case cases[] = {
        {"", "error"},
        {"get", "error"},
        {"get TForm_X Panel_Time", "error unknown form TForm_X"},
        {"get TForm_Main Panel_Nope", "error unknown control TForm_Main Panel_Nope"},
        {"get TForm_Main Panel_Time shade", "error"},
        {"set TForm_Main Panel_Time x", "error not an edit"},
        {"select TForm_Main Panel_Time 9", "error"},
        {"check TForm_Main Panel_Time 1", "error"},
        {"click TForm_Main", "error"},
        {"click TForm_Main Panel_Nope", "error unknown control TForm_Main Panel_Nope"},
        {"close TForm_X", "error unknown form TForm_X"},
        {"answer ok", "error"},
        {"bogus", "error"},
        {std::string(10000, 'x'), "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("request: \"" + c.request.substr(0, 60) + "\"");
        const std::string answer = Ask(c.request);
        if (c.answer == "error") {
            EXPECT_TRUE(answer == "error" || answer.rfind("error ", 0) == 0) << answer;
        } else {
            EXPECT_EQ(answer, c.answer);
        }
    }

    // Still serving and still watching the unit.
    EXPECT_TRUE(FormShown("TForm_Main"));
    EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;
    EXPECT_TRUE(monitor().Running());
}

}  // namespace
}  // namespace zm::e2e
