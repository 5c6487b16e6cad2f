// The whole program against the simulator: start-up time to the main window, and CPU and memory
// with 16 simulated units monitored. Run on a Release build; the monitoring period is
// ZM_BENCH_SECONDS (default 60).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/automation_client.h"
#include "e2e/child_process.h"

namespace zm::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Builds a path under /tmp that includes this process's id, so two benchmark runs at the same time
// do not share a socket name; the name suffix keeps the two benchmarks apart.
std::string TempPath(const std::string& name) {
    return "/tmp/zm-bench-" + std::to_string(::getpid()) + "-" + name;
}

// Owns the simulator child process and the device paths it reports; the monitor is started
// separately, once per iteration, against those same paths.
struct Rig {
    explicit Rig(int units) {
        std::string error;
        SpawnOptions sim;
        // The simulator's stdout is piped so that the device path of each unit can be read back
        // below.
        sim.argv = {ZM_SIM_EXE, "--units", std::to_string(units), "--survey", "0"};
        sim.pipeStdout = true;
        sim.pipeStdin = true;
        simulator = ChildProcess::Start(sim, error);
        if (!simulator) return;
        // Expects one line per unit, waiting up to five seconds for each; on a timeout `paths`
        // ends up shorter than `units`, which both benchmarks check before running.
        for (int i = 0; i < units; ++i) {
            auto line = simulator->ReadLine(std::chrono::seconds(5));
            if (!line) return;
            paths.push_back(line->substr(line->find(": ") + 2));
        }
    }
    // Starts the monitor on every unit and connects to its automation channel; `client` stays
    // null when either fails.
    std::unique_ptr<ChildProcess> startMonitor(const std::string& socket,
                                               std::unique_ptr<AutomationClient>& client) {
        SpawnOptions mon;
        mon.argv = {ZM_MONITOR_EXE, "-x1", "--automation", socket};
        // Each path becomes a --com option numbered from 1, so paths[0] is passed as "1=<path>".
        for (std::size_t i = 0; i < paths.size(); ++i) {
            mon.argv.push_back("--com");
            mon.argv.push_back(std::to_string(i + 1) + "=" + paths[i]);
        }
        // The offscreen platform lets the monitor run without a display, and its stderr is
        // discarded so it does not mix with benchmark output.
        mon.env = {{"QT_QPA_PLATFORM", "offscreen"}};
        mon.stderrPath = "/dev/null";
        std::string error;
        auto monitor = ChildProcess::Start(mon, error);
        // A connection is tried only when the process started, with a ten-second timeout;
        // otherwise `client` keeps the value the caller gave it.
        if (monitor) client = AutomationClient::Connect(socket, std::chrono::seconds(10), error);
        return monitor;
    }
    std::unique_ptr<ChildProcess> simulator;
    std::vector<std::string> paths;
};

// CPU seconds (user + system) the process has used so far.
double CpuSeconds(pid_t pid) {
    // The command name in parentheses may contain spaces, so parsing resumes two characters after
    // the last ')', at field 3; fields 14 and 15 are utime and stime in clock ticks, e.g. 250
    // ticks at 100 per second gives 2.5 seconds.
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), {});
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Returns the value of the line starting with "key:", converted from kB to megabytes (e.g. "VmRSS:
// 51200 kB" gives 50.0), or 0 when no such line exists.
double StatusMegabytes(pid_t pid, const std::string& key) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

// Measures from spawning the monitor until the automation "forms" reply names TForm_Main, polling
// every millisecond; with manual time only that span counts, and the five iterations reuse one
// simulator.
void BM_StartupToMainWindow(benchmark::State& state) {
    Rig rig(1);
    if (rig.paths.empty()) {
        state.SkipWithError("simulator did not start");
        return;
    }
    for (auto _ : state) {
        const std::string socket = TempPath("startup.sock");
        const auto start = Clock::now();
        std::unique_ptr<AutomationClient> client;
        auto monitor = rig.startMonitor(socket, client);
        if (!client) {
            state.SkipWithError("monitor did not start");
            return;
        }
        while (client->Request("forms").find("TForm_Main") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        monitor->Stop();
    }
}
BENCHMARK(BM_StartupToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ZM_BENCH_SECONDS sets the length of the measurement window; without it the window is 60 seconds.
void BM_SixteenUnitsMonitored(benchmark::State& state) {
    const char* env = std::getenv("ZM_BENCH_SECONDS");
    const int seconds = env ? std::atoi(env) : 60;
    Rig rig(16);
    if (rig.paths.size() != 16) {
        state.SkipWithError("simulator did not start");
        return;
    }
    for (auto _ : state) {
        const std::string socket = TempPath("sixteen.sock");
        std::unique_ptr<AutomationClient> client;
        auto monitor = rig.startMonitor(socket, client);
        if (!client) {
            state.SkipWithError("monitor did not start");
            return;
        }
        // After opening all ports and allowing five seconds, panels 17 to 32, one per port, are
        // asked for their colour, and each reply of exactly "ok 0x00FF00" adds 1.
        client->Request("click TForm_Main OpenAllPorts1");
        std::this_thread::sleep_for(std::chrono::seconds(5));  // every port answering
        int green = 0;
        for (int i = 17; i <= 32; ++i)
            green += client->Request("get TForm_Main Panel" + std::to_string(i) + " colour") ==
                     "ok 0x00FF00";
        // CPU is the difference between two readings, so start-up and the five-second wait are
        // excluded; e.g. 6 CPU seconds over 60 seconds reports 10 percent of one core.
        const double cpu0 = CpuSeconds(monitor->pid());
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double cpu = CpuSeconds(monitor->pid()) - cpu0;
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / seconds;
        // Current and peak resident memory are read at the end of the window, before the monitor
        // is stopped.
        state.counters["rss_mb"] = StatusMegabytes(monitor->pid(), "VmRSS");
        state.counters["peak_rss_mb"] = StatusMegabytes(monitor->pid(), "VmHWM");
        state.counters["ports_green"] = green;
        monitor->Stop();
    }
}
BENCHMARK(BM_SixteenUnitsMonitored)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zm::e2e
