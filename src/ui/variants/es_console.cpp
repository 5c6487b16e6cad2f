#include "ui/variants/es_console.h"

namespace zm {

// The console window is not built yet; lines of a line-mode port only mark the port alive.
void EsConsoleLine(System&, const char*) {}

}  // namespace zm
