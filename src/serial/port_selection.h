#pragma once
// Opening the selected port at start, changing it at run time, and the operations that share:
// probing and opening an extra port, blanking the displays, repainting the port buttons.
#include <string>

namespace zm {

struct System;

// Opens the selected port. On failure shows "Could not initialize COM%d." and asks the
// application to quit with a non-zero status; returns false then.
bool MainFormCreate(System& sys);
void MainFormDestroy(System& sys);

int OpenExtraPort(System& sys, int portIndex);
bool ProbePort(System& sys, int portIndex);
void ResetDisplays(System& sys, bool holdOff);
void RepaintPortPanels(System& sys);
// A left press on a port-select button (index 0..15), or on Tx All (index -1).
void Panel1MouseDown(System& sys, int portIndex);

// "COM%d: 9600, 8-N-1" or the 19200 text, and the application title, for the selected port.
void ShowSelectedPort(System& sys);

// Hides the Custom menu and gives it back its plain caption; the unit no longer names a variant.
void HideCustomMenu(System& sys);

// The main window's select button (Panel1..Panel16) and monitor button (Panel17..Panel32) of a
// port index.
std::string SelectButton(int portIndex);
std::string MonitorButton(int portIndex);

}  // namespace zm
