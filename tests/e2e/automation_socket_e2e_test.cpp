// The automation socket itself: who may use it, and who cleans it up.
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "e2e/e2e_fixture.h"

namespace zm::e2e {
namespace {

using namespace std::chrono_literals;

// Time allowed for a monitor process to end.
constexpr auto kExitDeadline = 20s;

class E2EAutomationSocket : public E2ETest {};

// The socket must be a socket readable and writable by its owner only (mode 0600). Closing the
// main window must end the program with status 0 and remove the socket file.
TEST_F(E2EAutomationSocket, IsPrivateAndRemovedWhenTheMainWindowCloses) {
    ASSERT_TRUE(StartSimulator({}));
    ASSERT_TRUE(StartMonitorOnUnit1());

    struct stat st {};
    ASSERT_EQ(::stat(socketPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Ask("close TForm_Main");  // the program may end before it answers

    const std::optional<int> status = monitor().WaitExit(kExitDeadline);
    ASSERT_TRUE(status.has_value()) << "still running after the main window was closed";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_FALSE(std::filesystem::exists(socketPath()));
}

TEST_F(E2EAutomationSocket, PathInUseIsRefusedAndTheFirstProgramCarriesOn) {
    ASSERT_TRUE(StartSimulator({}));
    ASSERT_TRUE(StartMonitorOnUnit1());

    // A second monitor given the same port and socket path must exit with status 2 and write
    // something to its stderr file. The first must keep its socket and main window.
    std::unique_ptr<ChildProcess> second =
        SpawnMonitor({"-x1", "--com", "1=" + ptys_[0]}, "second.stderr");
    ASSERT_TRUE(second);
    const std::optional<int> status = second->WaitExit(kExitDeadline);
    ASSERT_TRUE(status.has_value()) << "a second program on the same socket path kept running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    EXPECT_GT(std::filesystem::file_size(dir_.File("second.stderr")), 0u) << "no message";

    EXPECT_TRUE(std::filesystem::exists(socketPath()));
    EXPECT_TRUE(FormShown("TForm_Main"));
}

TEST_F(E2EAutomationSocket, SocketLeftByAKilledProgramDoesNotBlockTheNextStart) {
    ASSERT_TRUE(StartSimulator({}));
    ASSERT_TRUE(StartMonitorOnUnit1());
    // After Stop, the next start on the same socket path must still come up and serve requests,
    // shown by the main form and a current time.
    monitor().Stop();

    ASSERT_TRUE(StartMonitorOnUnit1());
    EXPECT_TRUE(FormShown("TForm_Main"));
    std::string last;
    EXPECT_TRUE(Eventually("get TForm_Main Panel_Time", ShowsCurrentTime(), last)) << last;
}

}  // namespace
}  // namespace zm::e2e
