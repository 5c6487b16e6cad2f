// zentrik-sim: plays Zentrik units on pseudo-terminals for the monitor and its tests.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "simulator/pty_unit.h"
#include "simulator/sim_control.h"
#include "simulator/sim_options.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: poll() must return so the loop sees the flag
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

// Reads whatever standard input holds and runs each complete line. Returns false at end of input.
bool ReadControlLines(std::string& pending, std::vector<std::unique_ptr<zm::sim::PtyUnit>>& units) {
    char buf[512];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const int count = static_cast<int>(units.size());
        const auto cmd = zm::sim::ParseControlLine(line, count);
        if (!cmd) {
            std::fprintf(stderr, "zentrik-sim: bad command: %s\n", line.c_str());
            continue;
        }
        for (int i = 0; i < count; ++i) {
            if (cmd->unit == 0 || cmd->unit == i + 1) {
                zm::sim::ApplyControl(*cmd, units[static_cast<std::size_t>(i)]->unit());
            }
        }
    }
    // A line without an end never grows past a sane length.
    if (pending.size() > 4096) pending.clear();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zm::sim::SimOptions options;
    std::string error;
    if (!zm::sim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options,
                                  error)) {
        std::fprintf(stderr, "zentrik-sim: %s\n%s", error.c_str(), zm::sim::SimUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(zm::sim::SimUsage(), stdout);
        return 0;
    }
    InstallSignalHandlers();

    std::vector<std::unique_ptr<zm::sim::PtyUnit>> units;
    for (int i = 0; i < options.units; ++i) {
        zm::sim::SimConfig config = options.config;
        config.seed += static_cast<std::uint32_t>(i);
        auto unit = std::make_unique<zm::sim::PtyUnit>(config);
        const std::size_t index = static_cast<std::size_t>(i);
        const std::string link = index < options.links.size() ? options.links[index] : "";
        if (!unit->open(link, error)) {
            std::fprintf(stderr, "zentrik-sim: unit %d: %s\n", i + 1, error.c_str());
            return 1;
        }
        unit->unit().setFaults(options.faults);
        std::printf("unit %d: %s\n", i + 1, unit->slavePath().c_str());
        units.push_back(std::move(unit));
    }
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    bool quietApplied = false;
    bool stdinOpen = true;
    std::string pending;
    constexpr int kPollMs = 40;

    while (g_stop == 0) {
        // A master whose slave nobody holds reports a hang-up at once; leave it out of the wait
        // so an idle simulator sleeps, and look at it again on the next round.
        std::vector<pollfd> fds;
        if (stdinOpen) fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (const auto& u : units) {
            if (u->listening()) fds.push_back({u->masterFd(), POLLIN, 0});
        }
        ::poll(fds.data(), fds.size(), kPollMs);
        if (g_stop != 0) break;

        if (stdinOpen && fds[0].revents != 0) stdinOpen = ReadControlLines(pending, units);

        if (!quietApplied && options.quietAfterSeconds >= 0 &&
            std::chrono::steady_clock::now() - start >=
                std::chrono::duration<double>(options.quietAfterSeconds)) {
            for (auto& u : units) u->unit().setSilent(true);
            quietApplied = true;
        }

        const auto now = std::chrono::system_clock::now();
        for (auto& u : units) u->service(now);
    }
    units.clear();  // removes the symlinks
    return 0;
}
