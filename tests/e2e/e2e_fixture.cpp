/*
 * Base fixture for end-to-end tests. It starts the simulator and the monitor as child processes,
 * each writing standard error to its own file in the test's directory, and connects to the
 * monitor's automation socket. StartSimulator must run first: it reads each unit's pty path from
 * the simulator's output into ptys_, which StartMonitorOnUnit1 maps to COM1. Eventually and
 * Throughout repeat requests through WaitFor and judge each answer with an AnswerCheck. TearDown
 * drops the client, stops the monitor and then the simulator, and scans every recorded stderr file
 * for sanitizer reports.
 */
#include "e2e/e2e_fixture.h"

#include <fstream>
#include <sstream>

#include "e2e/expected_values.h"

namespace zm::e2e {

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);  // a sanitized Qt start is slow
constexpr auto kPtyLineDeadline = std::chrono::seconds(10);
// Seconds the shown time of day may differ from the system clock.
constexpr int kTimeSlackSeconds = 3;
// Only the last 4000 characters of a stderr file are printed.
constexpr std::size_t kStderrTail = 4000;

// Any of these substrings in a stderr file fails the test.
const char* const kSanitizerMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                       "runtime error:"};

// An unreadable or missing file gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// "ok" alone gives an empty value and "ok X" gives X unescaped. Any other answer gives nullopt,
// including "okay", which lacks the space.
std::optional<std::string> OkValue(const std::string& answer) {
    if (answer == "ok") return std::string();
    if (answer.rfind("ok ", 0) != 0) return std::nullopt;
    return UnescapeValue(std::string_view(answer).substr(3));
}

AnswerCheck Is(const std::string& expected) {
    return [expected](const std::string& answer) { return answer == expected; };
}

// The "ok" prefix is required, so error answers and "<not connected>" never pass.
AnswerCheck IsNot(const std::string& unwanted) {
    return [unwanted](const std::string& answer) {
        return answer.rfind("ok", 0) == 0 && answer != unwanted;
    };
}

AnswerCheck ShowsCurrentTime() {
    return [](const std::string& answer) {
        const std::optional<std::string> v = OkValue(answer);
        return v && NearUtcNow(*v, kTimeSlackSeconds);
    };
}

void E2ETest::SetUp() {
    ASSERT_TRUE(dir_.ok()) << "no temporary directory";
    socketPath_ = dir_.File("auto.sock");
}

void E2ETest::TearDown() {
    // The client goes first, so the monitor is not stopped while the socket is still in use.
    client_.reset();
    if (monitor_) monitor_->Stop();
    if (simulator_) simulator_->Stop();
    ReportStderr();
}

void E2ETest::ReportStderr() {
    for (const std::string& path : stderrFiles_) {
        const std::string text = ReadFile(path);
        for (const char* mark : kSanitizerMarks) {
            if (text.find(mark) != std::string::npos) {
                ADD_FAILURE() << "sanitizer report in " << path << ":\n" << text;
                break;
            }
        }
        // HasFailure also counts a sanitizer failure added just above, so that file's tail is
        // printed.
        if (HasFailure() && !text.empty()) {
            // A 10000-character file prints from character 6000; a shorter one prints whole.
            const std::size_t from = text.size() > kStderrTail ? text.size() - kStderrTail : 0;
            std::cerr << "---- " << path << " (tail) ----\n" << text.substr(from) << "\n";
        }
    }
}

bool E2ETest::StartSimulator(const std::vector<std::string>& args, int units) {
    SpawnOptions o;
    o.argv.push_back(ZM_SIM_EXE);
    // argv is the simulator, then the caller's arguments, then "--units N".
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    o.argv.push_back("--units");
    o.argv.push_back(std::to_string(units));
    o.pipeStdin = true;
    o.pipeStdout = true;
    o.stderrPath = dir_.File("sim.stderr");
    stderrFiles_.push_back(o.stderrPath);
    std::string error;
    simulator_ = ChildProcess::Start(o, error);
    if (!simulator_) {
        ADD_FAILURE() << error;
        return false;
    }
    // The simulator must print one "unit N: <pty>" line per unit, in order and with a non-empty
    // path.
    ptys_.clear();
    for (int n = 1; n <= units; ++n) {
        const std::optional<std::string> line = simulator_->ReadLine(kPtyLineDeadline);
        const std::string prefix = "unit " + std::to_string(n) + ": ";
        if (!line || line->rfind(prefix, 0) != 0 || line->size() == prefix.size()) {
            ADD_FAILURE() << "simulator printed " << (line ? "\"" + *line + "\"" : "nothing")
                          << ", expected \"" << prefix << "<pty>\"";
            return false;
        }
        ptys_.push_back(line->substr(prefix.size()));
    }
    return true;
}

bool E2ETest::SimulatorCommand(const std::string& line) {
    return simulator_ && simulator_->WriteLine(line);
}

std::unique_ptr<ChildProcess> E2ETest::SpawnMonitor(const std::vector<std::string>& args,
                                                    const std::string& stderrName) {
    SpawnOptions o;
    o.argv.push_back(ZM_MONITOR_EXE);
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    o.argv.push_back("--automation");
    o.argv.push_back(socketPath_);
    o.stderrPath = dir_.File(stderrName);
    o.env.emplace_back("QT_QPA_PLATFORM", "offscreen");
    stderrFiles_.push_back(o.stderrPath);
    std::string error;
    std::unique_ptr<ChildProcess> child = ChildProcess::Start(o, error);
    if (!child) ADD_FAILURE() << error;
    return child;
}

bool E2ETest::StartMonitor(const std::vector<std::string>& args) {
    // Destroying the old monitor stops it before the new one uses the same socket path.
    monitor_.reset();
    client_.reset();
    monitor_ = SpawnMonitor(args, "monitor" + std::to_string(++monitorsStarted_) + ".stderr");
    if (!monitor_) return false;
    std::string error;
    // Connect is tried with no wait on each pass. WaitFor ends early once connected or once the
    // monitor has exited, and client_ tells the two apart.
    const bool connected = WaitFor(
        [&] {
            client_ = AutomationClient::Connect(socketPath_, std::chrono::milliseconds(0), error);
            return client_ != nullptr || !monitor_->Running();
        },
        kStartDeadline);
    if (!client_) {
        ADD_FAILURE() << "no automation channel: " << error
                      << (connected ? " (the monitor ended)" : " (timed out)");
        return false;
    }
    return true;
}

bool E2ETest::StartMonitorOnUnit1() {
    if (ptys_.empty()) {
        ADD_FAILURE() << "no simulated unit";
        return false;
    }
    return StartMonitor({"-x1", "--com", "1=" + ptys_[0]});
}

std::string E2ETest::Ask(const std::string& request) {
    if (!client_) return "<not connected>";
    return client_->Request(request);
}

std::string E2ETest::GetMain(const std::string& control, const std::string& property) {
    return Ask("get TForm_Main " + control + " " + property);
}

bool E2ETest::Eventually(const std::string& request, const AnswerCheck& check, std::string& last,
                         std::chrono::milliseconds timeout) {
    return WaitFor(
        [&] {
            last = Ask(request);
            return check(last);
        },
        timeout);
}

// WaitFor returns true only when a check failed, so true from it means failure here.
bool E2ETest::Throughout(const std::vector<std::string>& requests, const AnswerCheck& check,
                         std::string& failed, std::chrono::milliseconds period) {
    // WaitFor runs the whole period unless a check fails, which ends it early.
    const bool broke = WaitFor(
        [&] {
            for (const std::string& request : requests) {
                const std::string answer = Ask(request);
                if (!check(answer)) {
                    failed = request + " -> " + answer;
                    return true;
                }
            }
            return false;
        },
        period);
    return !broke;
}

// The value is split on whitespace and matched word by word, so a form name that is only a prefix
// of a listed one does not count.
bool E2ETest::FormShown(const std::string& form) {
    const std::string answer = Ask("forms");
    const std::optional<std::string> names = OkValue(answer);
    if (!names) return false;
    std::istringstream words(*names);
    for (std::string w; words >> w;) {
        if (w == form) return true;
    }
    return false;
}

}  // namespace zm::e2e
