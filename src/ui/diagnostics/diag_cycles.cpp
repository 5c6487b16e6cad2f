#include "ui/diagnostics/diag_cycles.h"

namespace zm {

// The test cycles are not built yet: no sequencer runs, so a second passes without steps.
void DiagPerSecondSteps(System&) {}

}  // namespace zm
