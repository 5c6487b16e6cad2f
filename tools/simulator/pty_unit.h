#pragma once
// A simulated unit served on a pseudo-terminal: the monitor opens the slave side like a COM port.
#include <chrono>
#include <string>

#include "simulator/sim_unit.h"

namespace zm::sim {

class PtyUnit {
  public:
    explicit PtyUnit(const SimConfig& config = {}) : unit_(config) {}
    ~PtyUnit();
    PtyUnit(const PtyUnit&) = delete;
    PtyUnit& operator=(const PtyUnit&) = delete;

    // Opens the master, puts the slave in raw mode and, when linkPath is not empty, points a
    // symlink there at the slave (an existing symlink is replaced, any other file is not).
    bool open(const std::string& linkPath, std::string& error);

    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }
    // True while some process has the slave open.
    bool listening() const;
    // Reads what the monitor wrote, feeds it to the unit and writes what the unit sends now.
    // Output is dropped while nobody listens or the slave's queue is full.
    void service(std::chrono::system_clock::time_point now);

    SimUnit& unit() { return unit_; }

  private:
    void drainInput();
    void write(const std::vector<std::uint8_t>& bytes);

    SimUnit unit_;
    int master_ = -1;
    std::string slavePath_;
    std::string linkPath_;
};

}  // namespace zm::sim
