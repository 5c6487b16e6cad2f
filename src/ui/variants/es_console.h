#pragma once
// The text console of a unit's diagnostic port in line mode.
namespace zm {

struct System;

// Takes one received text line (NUL-terminated) of a port in line mode.
void EsConsoleLine(System& sys, const char* line);

}  // namespace zm
