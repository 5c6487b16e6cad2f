/*
 * Builds each configuration command as a fixed-length Frame: the constructor takes the total
 * length and the leading id bytes, chained setters write fields at byte offsets, and send hands
 * the bytes to the selected port. Offsets count from the first id byte, so with a two-byte id the
 * first field is at offset 2, and with a three-byte id at offset 3.
 */
#include "commands/configuration.h"

#include "commands/frame.h"

namespace zm {

// The four floats occupy offsets 6-9, 10-13, 14-17 and 18-21, and the elevation mask is sent in
// radians exactly as the caller gives it.
void SendSetRcvrConfig(System& sys, int portSelector, const RcvrConfig& config) {
    Frame(41, {0xBB, 0x00})
        .u8(2, config.receiverMode)
        .u8(3, 0xFF)
        .u8(4, config.dynamicsCode)
        .u8(5, config.offset5)
        .f32(6, config.elevationMask)
        .f32(10, config.signalLevelMask)
        .f32(14, config.dopMask)
        .f32(18, config.dopSwitch)
        .u8(22, 0xFF)
        .u8(23, config.foliageMode)
        .fill(24, 40, 0xFF)
        .send(sys, portSelector);
}

// Data bits, parity and stop bits go once at offsets 4-6; offset 7 is not written here.
void SendSetPortConfig(System& sys, int portSelector, const PortConfig& config) {
    Frame(11, {0xBC, 0xFF})
        .u8(2, config.baud)
        .u8(3, config.baud)
        .u8(4, config.dataBits)
        .u8(5, config.parity)
        .u8(6, config.stopBits)
        .u8(8, config.protocol)
        .u8(9, config.protocol)
        .send(sys, portSelector);
}

void SendSetDiagPort(System& sys, int portSelector) {
    // Only the five head bytes are written; offsets 5-10 of the 11-byte frame keep what the
    // constructor left.
    Frame(11, {0xBC, 0x01, 0x09, 0x09, 0x03}).send(sys, portSelector);
}

void SendSetPpsCharacteristics(System& sys, int portSelector, int ppsEnabled, int fallingEdge,
                               double offsetSeconds) {
    // The double offset fills 5-12 and the fixed 300.0 float fills 13-16, which ends exactly at
    // the 17-byte length.
    Frame(17, {0x8E, 0x4A})
        .u8(2, ppsEnabled)
        .u8(3, 0x02)
        .u8(4, fallingEdge)
        .f64(5, offsetSeconds)
        .f32(13, 300.0)
        .send(sys, portSelector);
}

void SendSet10MHzPolarity(System& sys, int portSelector, int edge) {
    Frame(3, {0x8E, 0xA1}).u8(2, edge).send(sys, portSelector);
}

void SendSetTimingFlags(System& sys, int portSelector, int flags) {
    Frame(3, {0x8E, 0xA2}).u8(2, flags).send(sys, portSelector);
}

void SendSetSurveyParams(System& sys, int portSelector, int surveyEnable, int savePosition,
                         std::uint32_t surveyLength) {
    // The survey length is a 32-bit value at offsets 4-7, followed by four zero bytes at 8-11.
    Frame(12, {0x8E, 0xA9})
        .u8(2, surveyEnable)
        .u8(3, savePosition)
        .u32(4, surveyLength)
        .u32(8, 0)
        .send(sys, portSelector);
}

namespace {

// The layout shared by both position commands is one id byte, then three floats at offsets 1, 5
// and 9, for 13 bytes; values beyond float range become infinity in f32.
void SendPosition(System& sys, int portSelector, std::uint8_t id, double latitude, double longitude,
                  double altitude) {
    Frame(13, {id}).f32(1, latitude).f32(5, longitude).f32(9, altitude).send(sys, portSelector);
}

}  // namespace

void SendSetAccuratePosition(System& sys, int portSelector, double latitude, double longitude,
                             double altitude) {
    // The two position commands differ only in this id byte.
    SendPosition(sys, portSelector, 0x32, latitude, longitude, altitude);
}

void SendSetApproxPosition(System& sys, int portSelector, double latitude, double longitude,
                           double altitude) {
    SendPosition(sys, portSelector, 0x2B, latitude, longitude, altitude);
}

void SendSetLoopDynamics(System& sys, int portSelector, double timeConstant, double damping) {
    // In 0x8E-A8 frames, byte 2 (0 to 4) selects which parameters follow from offset 3; the length
    // is 3 plus 4 per float, e.g. 11 for two floats.
    Frame(11, {0x8E, 0xA8, 0x00}).f32(3, timeConstant).f32(7, damping).send(sys, portSelector);
}

void SendSetOscTuning(System& sys, int portSelector, double gain, double minVoltage,
                      double maxVoltage) {
    Frame(15, {0x8E, 0xA8, 0x01})
        .f32(3, gain)
        .f32(7, minVoltage)
        .f32(11, maxVoltage)
        .send(sys, portSelector);
}

void SendSetRecovery(System& sys, int portSelector, double jamSyncThreshold,
                     double maxFrequencyOffset) {
    Frame(11, {0x8E, 0xA8, 0x02})
        .f32(3, jamSyncThreshold)
        .f32(7, maxFrequencyOffset)
        .send(sys, portSelector);
}

void SendSetInitialDac(System& sys, int portSelector, double initialVoltage) {
    Frame(7, {0x8E, 0xA8, 0x03}).f32(3, initialVoltage).send(sys, portSelector);
}

void SendSetDacLimits(System& sys, int portSelector, double dacMin, double dacMax) {
    Frame(11, {0x8E, 0xA8, 0x04}).f32(3, dacMin).f32(7, dacMax).send(sys, portSelector);
}

void SendSetPacketMasks(System& sys, int portSelector, int mask0, int mask1) {
    // Each mask is cast to 16 bits, so bits above 0xFFFF are dropped.
    Frame(6, {0x8E, 0xA5}).u16(2, mask0).u16(4, mask1).send(sys, portSelector);
}

void SendSetIoOptions(System& sys, int portSelector, int position, int velocity, int timing,
                      int auxiliary) {
    Frame(5, {0x35})
        .u8(1, position)
        .u8(2, velocity)
        .u8(3, timing)
        .u8(4, auxiliary)
        .send(sys, portSelector);
}

void SendSetDatum(System& sys, int portSelector, int datumIndex) {
    Frame(4, {0x8E, 0x15}).u16(2, datumIndex).send(sys, portSelector);
}

void SendSelectSingleSv(System& sys, int portSelector, int sv) {
    Frame(2, {0x34}).u8(1, sv).send(sys, portSelector);
}

void SendSvEnable(System& sys, int portSelector, int operation, int sv) {
    Frame(3, {0x39}).u8(1, operation).u8(2, sv).send(sys, portSelector);
}

void SendSetDacVoltage(System& sys, int portSelector, double voltage) {
    // The same 0x8E-A0 command takes byte 2 as 0 for a voltage float or 1 for a raw 32-bit value,
    // both at offsets 3-6.
    Frame(7, {0x8E, 0xA0, 0x00}).f32(3, voltage).send(sys, portSelector);
}

void SendSetDacValue(System& sys, int portSelector, std::uint32_t value) {
    Frame(7, {0x8E, 0xA0, 0x01}).u32(3, value).send(sys, portSelector);
}

}  // namespace zm
