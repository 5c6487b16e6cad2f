/*
 * Builds every variant command through Variant, which puts the 8E-AE prefix and the group and
 * command bytes in the first four positions; any payload is then written big-endian from offset 4
 * before the send. Lengths are fixed per command, so a field is cut to its width rather than
 * widening the frame.
 */
#include "commands/variant.h"

#include "commands/frame.h"

namespace zm {

namespace {

// The four header bytes of a variant command.
Frame Variant(int length, std::uint8_t group, std::uint8_t command) {
    // The length counts these four bytes, so a length of 4 is a command with no payload and any
    // payload starts at offset 4.
    return Frame(length, {0x8E, 0xAE, group, command});
}

}  // namespace

void SendOlvennaGetSlotId(System& sys, int portSelector) {
    Variant(4, 0x00, 0x01).send(sys, portSelector);
}

void SendOlvennaGetProfile(System& sys, int portSelector) {
    Variant(4, 0x00, 0x02).send(sys, portSelector);
}

// Same group and command as SendOlvennaSetOffset; this one is header-only at length 4, where the
// set carries five data bytes at length 9.
void SendOlvennaGetOffset(System& sys, int portSelector) {
    Variant(4, 0x00, 0x03).send(sys, portSelector);
}

void SendOlvennaSetOffset(System& sys, int portSelector,
                          const std::array<std::uint8_t, 5>& offset) {
    Frame f = Variant(9, 0x00, 0x03);
    // Bytes go out in array order at offsets 4 to 8, so offset[0] must already be the most
    // significant byte.
    for (int i = 0; i < 5; ++i) f.u8(4 + i, offset[static_cast<std::size_t>(i)]);
    f.send(sys, portSelector);
}

void SendOlvennaSetClei(System& sys, int portSelector, std::string_view clei) {
    // Never reads past the caller's text: missing characters go out as 0 bytes.
    Frame f = Variant(14, 0x00, 0x04);
    // A NUL inside the text is copied like any other character and does not end the copy, because
    // the limit is the view's size.
    for (int i = 0; i < 10 && static_cast<std::size_t>(i) < clei.size(); ++i)
        f.u8(4 + i, static_cast<unsigned char>(clei[static_cast<std::size_t>(i)]));
    f.send(sys, portSelector);
}

void SendOlvennaGetMasks(System& sys, int portSelector) {
    Variant(4, 0x00, 0x05).send(sys, portSelector);
}

void SendOlvennaSetMasks(System& sys, int portSelector, int mask0, int mask1, int mask2,
                         int mask3) {
    // Four 16-bit masks fill offsets 4 to 11; an int wider than 16 bits is cut, so 0x12345 goes
    // out as 23 45.
    Variant(12, 0x00, 0x05)
        .u16(4, mask0)
        .u16(6, mask1)
        .u16(8, mask2)
        .u16(10, mask3)
        .send(sys, portSelector);
}

void SendCustOutput(System& sys, int portSelector, int output, int state) {
    Variant(6, 0x01, 0x00).u8(4, output).u8(5, state).send(sys, portSelector);
}

void SendCustRestart(System& sys, int portSelector, int code) {
    Variant(5, 0x01, 0x01).u8(4, code).send(sys, portSelector);
}

void SendCustJumper(System& sys, int portSelector, int code) {
    Variant(5, 0x01, 0x02).u8(4, code).send(sys, portSelector);
}

void SendCustInsertFaults(System& sys, int portSelector, int mode, int mask0, int mask1) {
    // Mode at 4, then the masks big-endian at 5-6 and 7-8.
    Variant(9, 0x01, 0x03).u8(4, mode).u16(5, mask0).u16(7, mask1).send(sys, portSelector);
}

void SendCustInsertLog(System& sys, int portSelector, int value) {
    Variant(6, 0x01, 0x04).u16(4, value).send(sys, portSelector);
}

void SendCustClearLog(System& sys, int portSelector) {
    Variant(4, 0x01, 0x05).send(sys, portSelector);
}

void SendCustReadLog(System& sys, int portSelector, int entryIndex) {
    Variant(6, 0x01, 0x06).u16(4, entryIndex).send(sys, portSelector);
}

void SendCustErasePowerLog(System& sys, int portSelector) {
    Variant(4, 0x01, 0x07).send(sys, portSelector);
}

void SendCustPwrLog08(System& sys, int portSelector) {
    Variant(4, 0x01, 0x08).send(sys, portSelector);
}

void SendCustPwrLog09(System& sys, int portSelector) {
    Variant(4, 0x01, 0x09).send(sys, portSelector);
}

void SendCustReadPowerLog(System& sys, int portSelector, int entryNumber) {
    // One byte of entry number, unlike the 16-bit index of SendCustReadLog: 300 goes out as 0x2C.
    Variant(5, 0x01, 0x0A).u8(4, entryNumber).send(sys, portSelector);
}

void SendTarvikSwitch(System& sys, int portSelector, int function, int state) {
    Variant(6, 0x02, 0x00).u8(4, function).u8(5, state).send(sys, portSelector);
}

void SendTarvikDrive(System& sys, int portSelector, int code) {
    Variant(5, 0x02, 0x02).u8(4, code).send(sys, portSelector);
}

void SendTarvikFlash(System& sys, int portSelector, int operation, int address, int data) {
    // Every field is written whatever the operation; the ones it does not use go out as passed.
    Variant(8, 0x02, 0x03).u8(4, operation).u16(5, address).u8(7, data).send(sys, portSelector);
}

void SendTarvikDivider(System& sys, int portSelector, int code) {
    Variant(5, 0x02, 0x04).u8(4, code).send(sys, portSelector);
}

void SendDravoSetDelay(System& sys, int portSelector, int delay) {
    Variant(6, 0x04, 0x01).u16(4, delay).send(sys, portSelector);
}

void SendDravoRequestDelay(System& sys, int portSelector) {
    // Shares 04-01 with SendDravoSetDelay and differs only by carrying no delay field, at length
    // 4.
    Variant(4, 0x04, 0x01).send(sys, portSelector);
}

void SendDravoSaveDelay(System& sys, int portSelector) {
    Variant(4, 0x04, 0x02).send(sys, portSelector);
}

void SendDravoSwitch(System& sys, int portSelector, int state) {
    Variant(5, 0x04, 0x03).u8(4, state).send(sys, portSelector);
}

void SendCustExtSyncMode(System& sys, int portSelector, int mode) {
    Variant(5, 0x05, 0x02).u8(4, mode).send(sys, portSelector);
}

void SendCustPpsPdOffset(System& sys, int portSelector, int offset) {
    // A negative offset goes out as its 16-bit two's complement: -1 gives FF FF.
    Variant(6, 0x05, 0x03).u16(4, offset).send(sys, portSelector);
}

void SendCustTodDiag(System& sys, int portSelector, int state) {
    Variant(5, 0x05, 0x04).u8(4, state).send(sys, portSelector);
}

}  // namespace zm
