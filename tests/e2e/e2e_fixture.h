#pragma once
// Base of the end-to-end tests: each test gets its own directory, its own simulator, its own
// monitor and its own automation socket, and all of them are gone when the test ends.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/automation_client.h"
#include "e2e/child_process.h"
#include "e2e/temp_dir.h"
#include "e2e/wait_for.h"

namespace zm::e2e {

using AnswerCheck = std::function<bool(const std::string& answer)>;

// The VALUE of an "ok VALUE" answer, unescaped; nullopt for any other answer.
std::optional<std::string> OkValue(const std::string& answer);
// Checks on an answer line.
AnswerCheck Is(const std::string& answer);
AnswerCheck IsNot(const std::string& answer);
// "ok HH:MM:SS" close to the current UTC time of day.
AnswerCheck ShowsCurrentTime();

class E2ETest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts zentrik-sim with these arguments and reads the pty path of each unit into ptys_.
    bool StartSimulator(const std::vector<std::string>& args, int units = 1);
    // A control line on the simulator's standard input ("silent 1", ...).
    bool SimulatorCommand(const std::string& line);

    // Starts zentrik-monitor with these arguments plus --automation and connects to it, in place
    // of any monitor started before.
    bool StartMonitor(const std::vector<std::string>& args);
    // Starts the monitor with COM1 selected and mapped to the first simulated unit.
    bool StartMonitorOnUnit1();
    // Another monitor, not connected; its standard error goes to `stderrName` in the directory.
    std::unique_ptr<ChildProcess> SpawnMonitor(const std::vector<std::string>& args,
                                               const std::string& stderrName);

    std::string Ask(const std::string& request);
    // "get TForm_Main CONTROL PROPERTY".
    std::string GetMain(const std::string& control, const std::string& property = "text");
    // Repeats the request until the check passes or the deadline passes; `last` is the last
    // answer, for the failure message.
    bool Eventually(const std::string& request, const AnswerCheck& check, std::string& last,
                    std::chrono::milliseconds timeout = kDefaultDeadline);
    // True when the check passes on every answer to each request, asked over and over for the
    // whole period; `failed` names the first request and answer that did not pass.
    bool Throughout(const std::vector<std::string>& requests, const AnswerCheck& check,
                    std::string& failed, std::chrono::milliseconds period);
    // True when `forms` lists the window.
    bool FormShown(const std::string& form);

    const std::string& socketPath() const { return socketPath_; }
    ChildProcess& monitor() { return *monitor_; }

    TempDir dir_;
    std::vector<std::string> ptys_;

  private:
    void ReportStderr();

    std::string socketPath_;
    std::unique_ptr<ChildProcess> simulator_;
    std::unique_ptr<ChildProcess> monitor_;
    std::unique_ptr<AutomationClient> client_;
    std::vector<std::string> stderrFiles_;
    int monitorsStarted_ = 0;
};

}  // namespace zm::e2e
