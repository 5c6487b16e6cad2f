#include "logging/log_records.h"

namespace zm {

// Logging to files is not built yet: a monitored port's 8F-AC reaches here and writes nothing.
void WriteLogRecord(System&, PortContext&) {}

}  // namespace zm

namespace zm {

// No logging run exists yet, so no counter is read on a tick.
void LogTick(System&) {}

}  // namespace zm
