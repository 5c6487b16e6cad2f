/*
 * Checks how ApplyLineSettings turns a LineSettings value into a termios block. Each case starts
 * from Cooked(), where every flag is raised, so any bit the function fails to clear is still
 * visible afterwards. Accepted settings must set the speed, character size, parity and stop bits,
 * clear the raw-mode input, local and output flags, and leave bits such as HUPCL and INPCK alone.
 * Rejected settings must return false and leave the block unchanged.
 */
#include "platform/termios_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zm {
namespace {

// A block with every flag raised: whatever the settings do not clear survives.
termios Cooked() {
    // Value-initialising zeroes every field not set below, so two calls return equal blocks.
    termios t{};
    t.c_iflag = ~tcflag_t{0};
    t.c_oflag = ~tcflag_t{0};
    t.c_lflag = ~tcflag_t{0};
    t.c_cflag = ~tcflag_t{0};
    // Every control character starts at 1, so zero in VMIN and VTIME and the expected VSTART and
    // VSTOP values can only come from the settings.
    for (cc_t& c : t.c_cc) c = 1;
    ::cfsetispeed(&t, B2400);
    ::cfsetospeed(&t, B2400);
    return t;
}

TEST(PosixTermios, AppliesRawLineSettings) {
    struct Case {
        LineSettings settings;
        speed_t speed;
        tcflag_t size;
        tcflag_t parity;  // PARENB / PARODD as expected
        bool twoStop;
    };
    // Each row pairs a LineSettings with the termios constants it must produce: odd parity expects
    // PARENB and PARODD together, even parity PARENB alone.
    const Case cases[] = {
        {{9600, 8, kParityNone, kOneStopBit}, B9600, CS8, 0, false},
        {{9600, 8, kParityOdd, kOneStopBit}, B9600, CS8, PARENB | PARODD, false},
        {{19200, 7, kParityEven, kTwoStopBits}, B19200, CS7, PARENB, true},
        {{110, 5, kParityNone, kOneStopBit}, B110, CS5, 0, false},
        {{115200, 6, kParityOdd, kTwoStopBits}, B115200, CS6, PARENB | PARODD, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.baud);
        termios t = Cooked();
        ASSERT_TRUE(ApplyLineSettings(c.settings, t));
        EXPECT_EQ(::cfgetospeed(&t), c.speed);
        EXPECT_EQ(::cfgetispeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD), c.parity);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop);
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
        // Hardware flow control must end up cleared even though Cooked raised it.
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
        EXPECT_NE(t.c_cflag & HUPCL, 0u);  // not ours to change
        EXPECT_NE(t.c_iflag & INPCK, 0u);  // parity checked even without parity
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | PARMRK |
                               IGNBRK | BRKINT),
                  0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
        EXPECT_EQ(t.c_cc[VSTART], 0x11);
        EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    }
}

TEST(PosixTermios, RefusesWhatTermiosCannotExpress) {
    const LineSettings bad[] = {
        {14400, 8, kParityNone, kOneStopBit},  // a rate termios has no constant for
        {0, 8, kParityNone, kOneStopBit},
        {-9600, 8, kParityNone, kOneStopBit},
        {230400, 8, kParityNone, kOneStopBit},
        {9600, 4, kParityNone, kOneStopBit},
        {9600, 9, kParityNone, kOneStopBit},
        {9600, 8, 3, kOneStopBit},
        {9600, 8, -1, kOneStopBit},
        {9600, 8, kParityNone, 1},  // 1.5 stop bits
    };
    for (const LineSettings& s : bad) {
        SCOPED_TRACE(testing::Message()
                     << s.baud << " " << s.dataBits << " " << s.parity << " " << s.stopBits);
        const termios before = Cooked();
        termios t = before;
        EXPECT_FALSE(ApplyLineSettings(s, t));
        // The byte-for-byte compare catches any field written before the refusal was decided.
        EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
    }
}

}  // namespace
}  // namespace zm
