#include "ui/variants/scpi_console.h"

namespace zm {

// The console is not built yet, so it is never open and this never runs.
void ScpiPoll(System&) {}

}  // namespace zm
