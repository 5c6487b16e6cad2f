/*
 * Builds each request as a fixed-length Frame whose head carries the id and sub-code bytes, and
 * sends it at once on the given port selector. Most requests are the head alone; four write one or
 * two selector bytes after it with u8, which keeps only the low byte of the int. Only the
 * raw-measurement request also changes System state here.
 */
#include "commands/requests.h"

#include "commands/frame.h"
#include "commands/raw_meas_rows.h"

namespace zm {

// A one-byte frame: the id is the whole command.
void SendRequestSignalLevels(System& sys, int portSelector) {
    Frame(1, {0x27}).send(sys, portSelector);
}

void SendRequestSvSelection(System& sys, int portSelector) {
    Frame(1, {0x24}).send(sys, portSelector);
}

void SendRequestTrackingStatus(System& sys, int portSelector) {
    Frame(2, {0x3C, 0x00}).send(sys, portSelector);
}

void SendRequestRawMeasurements(System& sys, int portSelector) {
    Frame(2, {0x3A, 0x00}).send(sys, portSelector);
    // The rewind follows the send and runs whatever the send did, since send returns nothing to
    // check.
    ResetRawMeasurementRows(sys);
}

// All three bytes come from the head; the trailing zeros match what the zero fill would leave
// anyway.
void SendRequestVersion(System& sys, int portSelector) {
    Frame(3, {0x1F, 0x00, 0x00}).send(sys, portSelector);
}

void SendRequestMfgParams(System& sys, int portSelector) {
    Frame(2, {0x8E, 0x41}).send(sys, portSelector);
}

void SendRequestProdParams(System& sys, int portSelector) {
    Frame(2, {0x8E, 0x42}).send(sys, portSelector);
}

void SendRequestRcvrConfig(System& sys, int portSelector) {
    Frame(2, {0xBB, 0x00}).send(sys, portSelector);
}

void SendRequestPortConfig(System& sys, int portSelector) {
    Frame(2, {0xBC, 0xFF}).send(sys, portSelector);
}

void SendRequestPpsCharacteristics(System& sys, int portSelector) {
    Frame(2, {0x8E, 0x4A}).send(sys, portSelector);
}

void SendRequest10MHzPolarity(System& sys, int portSelector) {
    Frame(2, {0x8E, 0xA1}).send(sys, portSelector);
}

void SendRequestTimingFlags(System& sys, int portSelector) {
    Frame(2, {0x8E, 0xA2}).send(sys, portSelector);
}

void SendRequestSurveyParams(System& sys, int portSelector) {
    Frame(2, {0x8E, 0xA9}).send(sys, portSelector);
}

void SendRequestPacketMasks(System& sys, int portSelector) {
    Frame(2, {0x8E, 0xA5}).send(sys, portSelector);
}

void SendRequestIoOptions(System& sys, int portSelector) {
    Frame(1, {0x35}).send(sys, portSelector);
}

void SendRequestDatum(System& sys, int portSelector) {
    Frame(2, {0x8E, 0x15}).send(sys, portSelector);
}

void SendRequestDiscParams(System& sys, int portSelector, int format) {
    // The 0 to 4 range is not checked here: u8 keeps the low byte, so 260 (0x104) goes out as 4.
    Frame(3, {0x8E, 0xA8}).u8(2, format).send(sys, portSelector);
}

void SendRequestPrimaryTiming(System& sys, int portSelector, int mode) {
    Frame(3, {0x8E, 0xAB}).u8(2, mode).send(sys, portSelector);
}

void SendRequestSupplementalTiming(System& sys, int portSelector, int mode) {
    Frame(3, {0x8E, 0xAC}).u8(2, mode).send(sys, portSelector);
}

void SendRequestEepromStatus(System& sys, int portSelector) {
    Frame(2, {0x3F, 0x11}).send(sys, portSelector);
}

void SendRequestSvData(System& sys, int portSelector, int dataType, int sv) {
    // Data type lands at byte 2 and satellite number at byte 3, each cut to its low byte.
    Frame(4, {0x38, 0x01}).u8(2, dataType).u8(3, sv).send(sys, portSelector);
}

void SendRequestPacket37(System& sys, int portSelector) {
    Frame(1, {0x37}).send(sys, portSelector);
}

}  // namespace zm
