#pragma once
// Manufacturing and factory engineering commands, mostly from the diagnostics window.
#include <cstdint>

namespace zm {

struct System;

// yearsSince1900: the caller turns a two-digit year into years since 1900.
void SendSetMfgParams(System& sys, int portSelector, std::uint32_t boardSerial, int yearsSince1900,
                      int month, int day, int releaseNumber);
// Fields in frame order: the extension (offset 3) comes before the number (offsets 10-13).
void SendSetProdParams(System& sys, int portSelector, int productionExtension,
                       std::uint32_t productionNumber);
void SendMfgUnlock(System& sys, int portSelector);
void SendSetDiagLevel(System& sys, int portSelector, int level);
void SendStartTrackingTest(System& sys, int portSelector, int sv, double measurementCount);
void SendRequestTrackingTestResults(System& sys, int portSelector);
// level 1 diagnostics on, 3 raw data, 0 off.
void SendSetDiagMode(System& sys, int portSelector, int level);
// 0 no simulation, 1 RV-310.
void SendSetFactorySim(System& sys, int portSelector, int simulation);
void SendFirmwareCopy(System& sys, int portSelector);
// mode 0 forces all channels, 7 one channel.
void SendForceChannels(System& sys, int portSelector, int sv, int mode);
void SendUnforceChannel(System& sys, int portSelector, int sv);
void SendFactoryAction(System& sys, int portSelector, int code);
void SendPpsSyncCommand(System& sys, int portSelector, int code);
void SendShiftPps(System& sys, int portSelector, std::int32_t shift);
void SendSetMagDensity(System& sys, int portSelector, double density);
void SendFastPowerUp(System& sys, int portSelector, int skipWarmUp, int receiverSettle,
                     int jamSyncs);
void SendFlashReadAll(System& sys, int portSelector);
void SendFlashWriteWord(System& sys, int portSelector, std::uint32_t address, int word);
void SendFlashEraseAll(System& sys, int portSelector);
void SendSetTraimParams(System& sys, int portSelector, double biasThreshold,
                        double biasRateThreshold, int svsForBias, int svsForBiasRate);
void SendSetLifetimeCounter(System& sys, int portSelector, int counter);
void SendRegWrite16(System& sys, int portSelector, std::uint32_t address, int value);
void SendRegWrite8(System& sys, int portSelector, std::uint32_t address, int value);
void SendRegRead16(System& sys, int portSelector, std::uint32_t address);
void SendRegRead8(System& sys, int portSelector, std::uint32_t address);
// code 0 off, 1 start, 2 clear switches, 3 set multiplexer (muxValue), 4 get status.
void SendProdTest(System& sys, int portSelector, int code, int muxValue);

}  // namespace zm
