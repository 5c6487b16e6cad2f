#pragma once
// Command line of zentrik-sim.
#include <string>
#include <vector>

#include "simulator/sim_unit.h"

namespace zm::sim {

constexpr int kMaxUnits = 16;

struct SimOptions {
    int units = 1;
    std::vector<std::string> links;  // one per unit, in unit order; may be fewer than units
    SimConfig config;                // unit n gets seed config.seed + n - 1
    SimFaults faults;
    double quietAfterSeconds = -1;  // < 0: never
    bool help = false;
};

// Parses the arguments after the program name. Returns false with a message on bad input.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);
const char* SimUsage();

}  // namespace zm::sim
