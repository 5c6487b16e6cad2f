#pragma once
// Configuration commands sent by the setup dialogs: receiver, serial port, timing outputs,
// self-survey, position, disciplining, packet masks and I/O options, satellites, control voltage.
// Angles are radians; the dialogs convert what the user types.
#include <cstdint>

namespace zm {

struct System;

struct RcvrConfig {
    std::uint8_t receiverMode = 0;
    std::uint8_t dynamicsCode = 0;
    std::uint8_t foliageMode = 0;
    std::uint8_t offset5 = 2;   // passed through uninterpreted; the dialog always sends 2
    float elevationMask = 0;    // radians
    float signalLevelMask = 0;  // AMU
    float dopMask = 0;
    float dopSwitch = 0;
};

// Codes: baud = index in None, 110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400;
// data bits 0..3 = 5..8; parity 0 none, 1 odd, 2 even; stop bits 0 one, 1 two;
// protocol 2 ZPAK, 0x20 SCPI.
struct PortConfig {
    std::uint8_t baud = 0;
    std::uint8_t dataBits = 0;
    std::uint8_t parity = 0;
    std::uint8_t stopBits = 0;
    std::uint8_t protocol = 0;
};

// Offsets 3 and 22 and the 17 trailing bytes are always 0xFF.
void SendSetRcvrConfig(System& sys, int portSelector, const RcvrConfig& config);
// Baud and protocol codes go out twice: for input and for output.
void SendSetPortConfig(System& sys, int portSelector, const PortConfig& config);
// Fixed: the unit's port 1 at 38400 baud, 8 data bits, no parity, one stop bit, protocol 0.
void SendSetDiagPort(System& sys, int portSelector);
// ppsEnabled 1/0; fallingEdge 0 rising, 1 falling; offset in seconds.
void SendSetPpsCharacteristics(System& sys, int portSelector, int ppsEnabled, int fallingEdge,
                               double offsetSeconds);
// edge 0 rising, 1 falling.
void SendSet10MHzPolarity(System& sys, int portSelector, int edge);
// bit 0: date/time report in UTC; bit 1: PPS aligned to UTC.
void SendSetTimingFlags(System& sys, int portSelector, int flags);
void SendSetSurveyParams(System& sys, int portSelector, int surveyEnable, int savePosition,
                         std::uint32_t surveyLength);
void SendSetAccuratePosition(System& sys, int portSelector, double latitude, double longitude,
                             double altitude);
void SendSetApproxPosition(System& sys, int portSelector, double latitude, double longitude,
                           double altitude);
void SendSetLoopDynamics(System& sys, int portSelector, double timeConstant, double damping);
void SendSetOscTuning(System& sys, int portSelector, double gain, double minVoltage,
                      double maxVoltage);
void SendSetRecovery(System& sys, int portSelector, double jamSyncThreshold,
                     double maxFrequencyOffset);
void SendSetInitialDac(System& sys, int portSelector, double initialVoltage);
void SendSetDacLimits(System& sys, int portSelector, double dacMin, double dacMax);
void SendSetPacketMasks(System& sys, int portSelector, int mask0, int mask1);
void SendSetIoOptions(System& sys, int portSelector, int position, int velocity, int timing,
                      int auxiliary);
void SendSetDatum(System& sys, int portSelector, int datumIndex);
void SendSelectSingleSv(System& sys, int portSelector, int sv);
// operation 1 enable, 2 disable.
void SendSvEnable(System& sys, int portSelector, int operation, int sv);
void SendSetDacVoltage(System& sys, int portSelector, double voltage);
void SendSetDacValue(System& sys, int portSelector, std::uint32_t value);

}  // namespace zm
