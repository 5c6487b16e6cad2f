#pragma once
// The 200 ms tick that drives all receiving, the wake-up sequences and quiet-port detection, and
// the main window's multi-port commands.
namespace zm {

struct System;

void Timer_ZPAKTimer(System& sys);

void Panel17MouseDown(System& sys, int portIndex);  // a monitor button, index 0..15
void Panel_TxAllClick(System& sys);
void OpenAllPorts1Click(System& sys);
void AutoFindAll1Click(System& sys);
void SendBreakToAll1Click(System& sys);
void CloseQuietPorts1Click(System& sys);
void CloseAllPorts1Click(System& sys);
void PopupMenu1Popup(System& sys, int portIndex);
void SendBreak1Click(System& sys);

}  // namespace zm
