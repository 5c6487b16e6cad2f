#pragma once
// Per-second log lines of monitored ports.
#include "serial/port_table.h"

namespace zm {

struct System;

// Writes the port's log line from its time and status records.
void WriteLogRecord(System& sys, PortContext& ctx);

}  // namespace zm

namespace zm {

// Once per poll tick: takes the counter's readings while a logging run is going.
void LogTick(System& sys);

}  // namespace zm
