#pragma once
// The main window's menus, confirmations, double-click handlers, Custom menu and closing.
namespace zm {

struct System;

// Registers every handler of the main window, the port selection dialog and the About box.
void InstallMainWindow(System& sys);

void Custom1Click(System& sys);
// The main window is closing: return a variant unit to its own protocol, close every port.
void MainFormClose(System& sys);

}  // namespace zm
