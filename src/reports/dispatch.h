#pragma once
// Routes every complete packet (or text line) of every port to its decoder.
#include "serial/port_table.h"

namespace zm {

struct System;

void DispatchReport(System& sys, PortContext& ctx);

}  // namespace zm
