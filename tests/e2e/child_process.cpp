/*
 * Starts a program for a test with fork and execve, with optional pipes to its standard input and
 * from its standard output, and its standard error sent to a file. Start builds argv and the
 * environment before forking, so the child runs only system calls. It learns of a failed exec
 * through a close-on-exec pipe: end-of-file means execve succeeded, and an int on the pipe carries
 * its errno. All waiting goes through Reap. Reap keeps the wait status in status_, or drops pid_
 * to -1 once waitpid fails, so Stop, Running and WaitExit only signal or wait on a child not yet
 * reaped.
 */
#include "e2e/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace zm::e2e {

namespace {

// Time Stop gives the child after SIGTERM before it sends SIGKILL.
constexpr auto kStopGrace = std::chrono::seconds(5);
// Interval between non-blocking reaps in WaitExit and Stop, so the 5 s grace is about 250 checks.
constexpr auto kReapPoll = std::chrono::milliseconds(20);

// Leaves -1 behind, so a second call on the same variable closes nothing; cleanup and the
// destructor rely on this.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Our environment with the overrides applied; built before fork so the child only execs.
std::vector<std::string> BuildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> env;
    // An inherited entry is dropped when it starts with "NAME=" of any override, and each override
    // is appended at the end. For example, an inherited QT_QPA_PLATFORM=xcb with the override
    // ("QT_QPA_PLATFORM", "offscreen") leaves one entry, QT_QPA_PLATFORM=offscreen. Because the
    // "=" is part of the prefix, an override FOO does not drop FOOBAR=1.
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const auto& [name, value] : overrides) {
            if (entry.rfind(name + "=", 0) == 0) replaced = true;
        }
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : overrides) env.push_back(name + "=" + value);
    return env;
}

// The pointers point into the strings' own buffers and end with the nullptr that execve needs, so
// the strings must outlive the result and must not be resized.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Runs in the child between fork and exec: only system calls. Reports errno on the error pipe.
[[noreturn]] void ExecChild(const SpawnOptions& o, char** argv, char** envp, int stdinRead,
                            int stdoutWrite, int stderrFd, int errorWrite, pid_t parent) {
    // Dies with the test program, even when that one crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect; the death signal would then never come,
    // so the child exits at once.
    if (::getppid() != parent) ::_exit(127);
    ::signal(SIGPIPE, SIG_DFL);

    // Standard input is /dev/null unless piped, and standard output is inherited unless piped. The
    // pipe ends carry O_CLOEXEC but their dup2 copies do not, so only descriptors 0, 1 and 2 reach
    // the new program.
    const int devNull = ::open("/dev/null", O_RDWR);
    const int in = o.pipeStdin ? stdinRead : devNull;
    if (in >= 0) ::dup2(in, STDIN_FILENO);
    if (o.pipeStdout && stdoutWrite >= 0) ::dup2(stdoutWrite, STDOUT_FILENO);
    if (stderrFd >= 0) ::dup2(stderrFd, STDERR_FILENO);
    ::execve(argv[0], argv, envp);
    // errno is saved before write can change it; the parent sees these bytes only when execve
    // returned.
    const int err = errno;
    [[maybe_unused]] ssize_t n = ::write(errorWrite, &err, sizeof err);
    ::_exit(127);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const SpawnOptions& o, std::string& error) {
    if (o.argv.empty()) {
        error = "no program";
        return nullptr;
    }
    // A child that dies must not take the test program with it on the next write.
    ::signal(SIGPIPE, SIG_IGN);

    // Copied so Pointers can take mutable data() from strings that live until after the fork.
    std::vector<std::string> args = o.argv;
    std::vector<std::string> env = BuildEnvironment(o.env);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    // Unused ends stay -1, so cleanup closes only what was opened.
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int stderrFd = -1;
    const auto cleanup = [&] {
        for (int* fd : {&in[0], &in[1], &out[0], &out[1], &err[0], &err[1], &stderrFd})
            CloseFd(*fd);
    };
    // The error pipe is always made and the other two only on request; once one pipe2 fails, the
    // later ones are not tried.
    if ((o.pipeStdin && ::pipe2(in, O_CLOEXEC) != 0) ||
        (o.pipeStdout && ::pipe2(out, O_CLOEXEC) != 0) || ::pipe2(err, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + ::strerror(errno);
        cleanup();
        return nullptr;
    }
    if (!o.stderrPath.empty()) {
        // Truncated on every start, so a file holds only this run's output.
        stderrFd = ::open(o.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (stderrFd < 0) {
            error = "cannot create " + o.stderrPath + ": " + ::strerror(errno);
            cleanup();
            return nullptr;
        }
    }

    // Taken before fork so the child can compare it with getppid.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + ::strerror(errno);
        cleanup();
        return nullptr;
    }
    if (pid == 0) {
        ExecChild(o, argv.data(), envp.data(), in[0], out[1], stderrFd, err[1], parent);
    }

    std::unique_ptr<ChildProcess> child(new ChildProcess);
    child->pid_ = pid;
    // Swapping hands the parent's ends to the object and leaves -1 in the arrays, so cleanup does
    // not close them.
    std::swap(child->stdinFd_, in[1]);
    std::swap(child->stdoutFd_, out[0]);
    // The parent's copy of the write end must go, or read below would never see end-of-file after
    // a successful exec and would block.
    CloseFd(err[1]);
    int execErrno = 0;
    ssize_t n;
    // Returns 0 when execve closed the write end, or sizeof(int) when the child reported an errno.
    do {
        n = ::read(err[0], &execErrno, sizeof execErrno);
    } while (n < 0 && errno == EINTR);
    cleanup();
    if (n > 0) {
        error = "cannot run " + o.argv[0] + ": " + ::strerror(execErrno);
        return nullptr;  // the destructor reaps the child
    }
    return child;
}

// Stop before closing pipes: a child blocked on them is still signalled and reaped.
ChildProcess::~ChildProcess() {
    Stop();
    CloseFd(stdinFd_);
    CloseFd(stdoutFd_);
}

bool ChildProcess::Reap(bool block) {
    // True means nothing is left to wait for: a status is already kept, or the child is gone.
    if (status_ || pid_ <= 0) return true;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        status_ = status;
        return true;
    }
    if (r < 0) {
        pid_ = -1;  // no such child any more: never signal that number again
        return true;
    }
    // waitpid with WNOHANG returned 0: the child is still running.
    return false;
}

bool ChildProcess::Running() {
    return !Reap(false);
}

// Loops over partial writes. SIGPIPE is ignored from Start on, so writing to a child that closed
// its input returns false instead of ending the test program.
bool ChildProcess::WriteLine(std::string_view line) {
    if (stdinFd_ < 0) return false;
    std::string data(line);
    data += '\n';
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(stdinFd_, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A line already buffered is returned without polling, and whatever follows it is kept for the
// next call. For example, a read of "a\nb" returns "a" and keeps "b".
std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    if (stdoutFd_ < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const auto nl = stdoutPending_.find('\n'); nl != std::string::npos) {
            std::string line = stdoutPending_.substr(0, nl);
            stdoutPending_.erase(0, nl + 1);
            return line;
        }
        // The remaining time is worked out again on each pass, so interrupted polls and partial
        // reads do not stretch the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{stdoutFd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        char buf[512];
        const ssize_t n = ::read(stdoutFd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // End-of-file: a last line without a line feed stays buffered and is never returned.
        if (n <= 0) return std::nullopt;
        stdoutPending_.append(buf, static_cast<std::size_t>(n));
    }
}

// When waitpid failed, Reap reports the child as ended but status_ stays empty, so nullopt comes
// back then as well.
std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(kReapPoll);
    }
    return status_;
}

void ChildProcess::Stop() {
    // Signals go only to a child that is known to be still ours and alive.
    if (Reap(false)) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Reap(false)) return;
        std::this_thread::sleep_for(kReapPoll);
    }
    ::kill(pid_, SIGKILL);
    // Blocks, since SIGKILL cannot be caught and the child must end.
    Reap(true);
}

}  // namespace zm::e2e
