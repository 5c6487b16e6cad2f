/*
 * Encodes the Timing Tests commands, each a frame starting 8E-A4 whose third byte is the caller's
 * code or a fixed sub-command, with fields big-endian at fixed offsets.
 */
#include "commands/time_test.h"

#include "commands/frame.h"

namespace zm {

void SendExitTestMode(System& sys, int portSelector, int code) {
    Frame(3, {0x8E, 0xA4}).u8(2, code).send(sys, portSelector);
}

void SendSetUserTime(System& sys, int portSelector, int weekNumber, std::uint32_t timeOfWeek) {
    Frame(9, {0x8E, 0xA4, 0x01}).u16(3, weekNumber).u32(5, timeOfWeek).send(sys, portSelector);
}

void SendSetUtcParams(System& sys, int portSelector, const UtcParams& params) {
    // Fields pack back to back from offset 3 to 24 with no padding, filling all 25 bytes.
    Frame(25, {0x8E, 0xA4, 0x03})
        .f32(3, params.a0)
        .f32(7, params.a1)
        .i16(11, params.deltaTLs)
        .u32(13, params.tOt)
        .u16(17, params.wnT)
        .u16(19, params.wnLsf)
        .u16(21, params.dn)
        .i16(23, params.deltaTLsf)
        .send(sys, portSelector);
}

}  // namespace zm
