#pragma once
// Variant commands (8E-AE group): byte 2 selects the variant group, byte 3 the command in it.
#include <array>
#include <cstdint>
#include <string_view>

namespace zm {

struct System;

void SendOlvennaGetSlotId(System& sys, int portSelector);
void SendOlvennaGetProfile(System& sys, int portSelector);
void SendOlvennaGetOffset(System& sys, int portSelector);
// A 40-bit time offset, most significant byte first.
void SendOlvennaSetOffset(System& sys, int portSelector, const std::array<std::uint8_t, 5>& offset);
// Sends exactly 10 characters: a longer text is cut, a shorter one padded with 0 bytes.
void SendOlvennaSetClei(System& sys, int portSelector, std::string_view clei);
void SendOlvennaGetMasks(System& sys, int portSelector);
void SendOlvennaSetMasks(System& sys, int portSelector, int mask0, int mask1, int mask2, int mask3);
// state 1 on, 0 off.
void SendCustOutput(System& sys, int portSelector, int output, int state);
// code 1 firmware swap, 0 restart.
void SendCustRestart(System& sys, int portSelector, int code);
void SendCustJumper(System& sys, int portSelector, int code);
// mode 1 insert, 0 clear.
void SendCustInsertFaults(System& sys, int portSelector, int mode, int mask0, int mask1);
void SendCustInsertLog(System& sys, int portSelector, int value);
void SendCustClearLog(System& sys, int portSelector);
void SendCustReadLog(System& sys, int portSelector, int entryIndex);
void SendCustErasePowerLog(System& sys, int portSelector);
void SendCustPwrLog08(System& sys, int portSelector);
void SendCustPwrLog09(System& sys, int portSelector);
void SendCustReadPowerLog(System& sys, int portSelector, int entryNumber);
// function 0 power, 1 alarm, 2 active, 3 timing; state 1 on, 0 off.
void SendTarvikSwitch(System& sys, int portSelector, int function, int state);
void SendTarvikDrive(System& sys, int portSelector, int code);
// operation 0..5; address for data reads and writes, data for status-register and data writes.
void SendTarvikFlash(System& sys, int portSelector, int operation, int address, int data);
void SendTarvikDivider(System& sys, int portSelector, int code);
void SendDravoSetDelay(System& sys, int portSelector, int delay);
void SendDravoRequestDelay(System& sys, int portSelector);
void SendDravoSaveDelay(System& sys, int portSelector);
void SendDravoSwitch(System& sys, int portSelector, int state);
void SendCustExtSyncMode(System& sys, int portSelector, int mode);
void SendCustPpsPdOffset(System& sys, int portSelector, int offset);
void SendCustTodDiag(System& sys, int portSelector, int state);

}  // namespace zm
