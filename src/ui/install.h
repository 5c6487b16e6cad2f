#pragma once
namespace zm {

struct System;

// Registers the handlers of every window with the system's event router.
void InstallHandlers(System& sys);

}  // namespace zm
