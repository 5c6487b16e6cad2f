#pragma once
// The diagnostics window's test sequencers, advanced once per second by the selected unit.
namespace zm {

struct System;

void DiagPerSecondSteps(System& sys);

}  // namespace zm
