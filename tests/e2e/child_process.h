#pragma once
// A program started by a test: optional pipes to its standard input and from its standard output,
// standard error into a file, and a guaranteed end. The destructor stops and reaps the process, and
// the child is killed by the kernel if the test program itself dies first.
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zm::e2e {

struct SpawnOptions {
    std::vector<std::string> argv;                         // argv[0] is the program's path
    bool pipeStdin = false;                                // else /dev/null
    bool pipeStdout = false;                               // else inherited
    std::string stderrPath;                                // empty: inherited
    std::vector<std::pair<std::string, std::string>> env;  // added to (or replacing in) ours
};

class ChildProcess {
  public:
    // Returns nullptr with a reason when the program could not be started.
    static std::unique_ptr<ChildProcess> Start(const SpawnOptions& options, std::string& error);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // True until the process has ended (reaping it if it has).
    bool Running();
    // Writes the line and a line feed to the child's standard input.
    bool WriteLine(std::string_view line);
    // One line of the child's standard output without its line feed; nullopt on timeout or end.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // The raw wait status once the process has ended within the timeout.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);
    // SIGTERM, a grace period, then SIGKILL; always reaps. Safe to call more than once.
    void Stop();

  private:
    ChildProcess() = default;
    bool Reap(bool block);

    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int stdoutFd_ = -1;
    std::string stdoutPending_;
    std::optional<int> status_;
};

}  // namespace zm::e2e
