// Start-up: a port that cannot be opened, and the port selection dialog.
#include <sys/wait.h>

#include "e2e/e2e_fixture.h"
#include "e2e/expected_values.h"

namespace zm::e2e {
namespace {

using namespace std::chrono_literals;

// Bound on how long a test waits for the monitor process to end after its last action.
constexpr auto kExitDeadline = 10s;

class E2EStartup : public E2ETest {};

TEST_F(E2EStartup, PortThatCannotBeOpenedEndsTheProgramWithAMessage) {
    // COM3 names a file in the test's directory that is never created, so the port cannot be
    // opened.
    ASSERT_TRUE(StartMonitor({"-x3", "--com", "3=" + dir_.File("no-such-device")}));

    std::string last;
    EXPECT_TRUE(
        Eventually("dialog", Is("ok message|Serial Port Error|Could not initialize COM3."), last))
        << last;
    // Answering the message is what lets the program go on to exit.
    EXPECT_EQ(Ask("answer ok"), "ok");

    const std::optional<int> status = monitor().WaitExit(kExitDeadline);
    ASSERT_TRUE(status.has_value()) << "still running after the message was answered";
    // WTERMSIG is printed only when this fails, that is when the process ended by a signal.
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    // A normal exit after the error message must report failure.
    EXPECT_NE(WEXITSTATUS(*status), 0);
}

// One port selection run; `name` becomes the test name through CaseName and the printed parameter
// through PrintTo.
struct SelectionCase {
    const char* name;
    int item;  // radio group item to pick, -1 to keep the initial one
    int com;   // the port that item means
};

std::string CaseName(const ::testing::TestParamInfo<SelectionCase>& p) {
    return p.param.name;
}

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class E2EPortSelection : public E2ETest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(E2EPortSelection, DialogChoosesThePortTheMainWindowShows) {
    const SelectionCase& c = GetParam();
    const std::string com = std::to_string(c.com);
    ASSERT_TRUE(StartSimulator({}));
    ASSERT_TRUE(StartMonitor({"--com", com + "=" + ptys_[0]}));

    std::string last;
    ASSERT_TRUE(Eventually("dialog", Is("ok form|Serial Port Selection|TForm_Comsel"), last))
        << last;
    EXPECT_TRUE(FormShown("TForm_Comsel"));
    EXPECT_EQ(Ask("get TForm_Comsel RadioGroup_Com index"), "ok 0");
    if (c.item >= 0) {
        ASSERT_EQ(Ask("select TForm_Comsel RadioGroup_Com " + std::to_string(c.item)), "ok");
    }
    ASSERT_EQ(Ask("click TForm_Comsel Button_OK"), "ok");

    EXPECT_TRUE(WaitFor([&] { return FormShown("TForm_Main"); })) << Ask("forms");
    EXPECT_FALSE(FormShown("TForm_Comsel"));
    // Built from c.com, so ThirdItem expects "ok COM3: 9600, 8-N-1"; the monitor was given the
    // same port number on its command line.
    EXPECT_EQ(GetMain("Panel_Serial"), "ok COM" + com + ": 9600, 8-N-1");
    EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;
}

// InitialItem keeps item 0, meaning COM1; ThirdItem picks index 2, meaning COM3.
INSTANTIATE_TEST_SUITE_P(E2E, E2EPortSelection,
                         ::testing::Values(SelectionCase{"InitialItem", -1, 1},
                                           SelectionCase{"ThirdItem", 2, 3}),
                         CaseName);

TEST_F(E2EStartup, ClosingThePortSelectionEndsTheProgram) {
    ASSERT_TRUE(StartMonitor({}));
    std::string last;
    ASSERT_TRUE(Eventually("dialog", Is("ok form|Serial Port Selection|TForm_Comsel"), last))
        << last;

    Ask("close TForm_Comsel");  // the program may end before it answers

    const std::optional<int> status = monitor().WaitExit(kExitDeadline);
    ASSERT_TRUE(status.has_value()) << "still running after the dialog was closed";
    // Only a normal exit is required here, not a particular status.
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
}

}  // namespace
}  // namespace zm::e2e
