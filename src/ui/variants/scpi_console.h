#pragma once
// The text console of a unit switched to SCPI.
namespace zm {

struct System;

// Runs on each poll tick instead of the port service while the console is open.
void ScpiPoll(System& sys);

}  // namespace zm
