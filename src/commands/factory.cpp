/*
 * Builds factory and engineering commands as fixed-length Frames: id bytes, fields written at byte
 * offsets, then send. Most use id 0x8E-AF with a sub-command byte at offset 2 and sometimes a
 * further selector at offset 3, so their fields start at 3 or 4. The 0x3F commands carry their
 * operation as the second id byte.
 */
#include "commands/factory.h"

#include "commands/frame.h"

namespace zm {

// Offsets 2-3 and 11 are zero and the float at 12-15 is 0.0; the serial fills 4-7, the date bytes
// 8-10, and the release number 16-17.
void SendSetMfgParams(System& sys, int portSelector, std::uint32_t boardSerial, int yearsSince1900,
                      int month, int day, int releaseNumber) {
    Frame(18, {0x8E, 0x41})
        .u16(2, 0)
        .u32(4, boardSerial)
        .u8(8, yearsSince1900)
        .u8(9, month)
        .u8(10, day)
        .u8(11, 0)
        .f32(12, 0.0)
        .u16(16, releaseNumber)
        .send(sys, portSelector);
}

void SendSetProdParams(System& sys, int portSelector, int productionExtension,
                       std::uint32_t productionNumber) {
    // Of the 20 bytes, only offset 3 and offsets 10-13 are written after the id.
    Frame(20, {0x8E, 0x42})
        .u8(3, productionExtension)
        .u32(10, productionNumber)
        .send(sys, portSelector);
}

void SendMfgUnlock(System& sys, int portSelector) {
    Frame(2, {0x3F, 0x0C}).send(sys, portSelector);
}

void SendSetDiagLevel(System& sys, int portSelector, int level) {
    Frame(3, {0x3F, 0x0E}).u8(2, level).send(sys, portSelector);
}

void SendStartTrackingTest(System& sys, int portSelector, int sv, double measurementCount) {
    Frame(7, {0x3F, 0x05}).u8(2, sv).f32(3, measurementCount).send(sys, portSelector);
}

void SendRequestTrackingTestResults(System& sys, int portSelector) {
    Frame(2, {0x3F, 0x07}).send(sys, portSelector);
}

// Byte 2 selects the sub-command (0 diagnostics mode, 3 simulation, 4 firmware copy below) and
// byte 3 carries its value.
void SendSetDiagMode(System& sys, int portSelector, int level) {
    Frame(4, {0x8E, 0xAF, 0x00}).u8(3, level).send(sys, portSelector);
}

void SendSetFactorySim(System& sys, int portSelector, int simulation) {
    Frame(4, {0x8E, 0xAF, 0x03}).u8(3, simulation).send(sys, portSelector);
}

void SendFirmwareCopy(System& sys, int portSelector) {
    Frame(4, {0x8E, 0xAF, 0x04, 0x04}).send(sys, portSelector);
}

void SendForceChannels(System& sys, int portSelector, int sv, int mode) {
    Frame(5, {0x8E, 0xAF, 0x05}).u8(3, sv).u8(4, mode).send(sys, portSelector);
}

// Unforcing reuses the force frame with mode 0xFF.
void SendUnforceChannel(System& sys, int portSelector, int sv) {
    Frame(5, {0x8E, 0xAF, 0x05}).u8(3, sv).u8(4, 0xFF).send(sys, portSelector);
}

// The code in byte 2 selects a 0x8E-AF sub-command that takes no further data.
void SendFactoryAction(System& sys, int portSelector, int code) {
    Frame(3, {0x8E, 0xAF}).u8(2, code).send(sys, portSelector);
}

void SendPpsSyncCommand(System& sys, int portSelector, int code) {
    Frame(4, {0x8E, 0xAF, 0x0A}).u8(3, code).send(sys, portSelector);
}

void SendShiftPps(System& sys, int portSelector, std::int32_t shift) {
    // The shift occupies offsets 4-7 of the 8-byte frame.
    Frame(8, {0x8E, 0xAF, 0x0A, 0x08}).i32(4, shift).send(sys, portSelector);
}

void SendSetMagDensity(System& sys, int portSelector, double density) {
    Frame(8, {0x8E, 0xAF, 0x0A, 0x0C}).f32(4, density).send(sys, portSelector);
}

void SendFastPowerUp(System& sys, int portSelector, int skipWarmUp, int receiverSettle,
                     int jamSyncs) {
    // The settle value is 16 bits at offsets 4-5, between the single bytes at 3 and 6.
    Frame(7, {0x8E, 0xAF, 0x0E})
        .u8(3, skipWarmUp)
        .u16(4, receiverSettle)
        .u8(6, jamSyncs)
        .send(sys, portSelector);
}

void SendFlashReadAll(System& sys, int portSelector) {
    Frame(4, {0x8E, 0xAF, 0x0F, 0x00}).send(sys, portSelector);
}

void SendFlashWriteWord(System& sys, int portSelector, std::uint32_t address, int word) {
    // The address fills offsets 4-7 and the word 8-9, which is the whole 10-byte frame.
    Frame(10, {0x8E, 0xAF, 0x0F, 0x01}).u32(4, address).u16(8, word).send(sys, portSelector);
}

void SendFlashEraseAll(System& sys, int portSelector) {
    Frame(4, {0x8E, 0xAF, 0x0F, 0x02}).send(sys, portSelector);
}

void SendSetTraimParams(System& sys, int portSelector, double biasThreshold,
                        double biasRateThreshold, int svsForBias, int svsForBiasRate) {
    // The two thresholds are floats at 3-6 and 7-10, and the two satellite counts are single bytes
    // at 11 and 12.
    Frame(13, {0x8E, 0xAF, 0x10})
        .f32(3, biasThreshold)
        .f32(7, biasRateThreshold)
        .u8(11, svsForBias)
        .u8(12, svsForBiasRate)
        .send(sys, portSelector);
}

void SendSetLifetimeCounter(System& sys, int portSelector, int counter) {
    Frame(5, {0x8E, 0xAF, 0x11}).u16(3, counter).send(sys, portSelector);
}

void SendRegWrite16(System& sys, int portSelector, std::uint32_t address, int value) {
    // Register commands share 0x8E-AF-12 with byte 3 as selector (0 write16, 1 write8, 2 read16, 3
    // read8); writes append the value after the 32-bit address, and reads end at 8 bytes.
    Frame(10, {0x8E, 0xAF, 0x12, 0x00}).u32(4, address).u16(8, value).send(sys, portSelector);
}

void SendRegWrite8(System& sys, int portSelector, std::uint32_t address, int value) {
    Frame(9, {0x8E, 0xAF, 0x12, 0x01}).u32(4, address).u8(8, value).send(sys, portSelector);
}

void SendRegRead16(System& sys, int portSelector, std::uint32_t address) {
    Frame(8, {0x8E, 0xAF, 0x12, 0x02}).u32(4, address).send(sys, portSelector);
}

void SendRegRead8(System& sys, int portSelector, std::uint32_t address) {
    Frame(8, {0x8E, 0xAF, 0x12, 0x03}).u32(4, address).send(sys, portSelector);
}

void SendProdTest(System& sys, int portSelector, int code, int muxValue) {
    // The multiplexer value is written at 4-5 for every code, not only for code 3.
    Frame(6, {0x8E, 0xAF, 0x14}).u8(3, code).u16(4, muxValue).send(sys, portSelector);
}

}  // namespace zm
