/*
 * Translates LineSettings into a termios structure for raw transfer where reads return at once.
 * ApplyLineSettings maps baud and data bits through the two lookup helpers and checks parity and
 * stop bits against their fixed sets, then edits a copy and writes it back only when every step
 * succeeds, so a rejected setting leaves the caller's structure untouched.
 */
#include "platform/termios_settings.h"

namespace zm {

namespace {

// Only the listed rates map; any other, such as 14400, makes ApplyLineSettings return false.
bool BaudConstant(int baud, speed_t& out) {
    switch (baud) {
        case 110:
            out = B110;
            return true;
        case 134:
            out = B134;
            return true;
        case 150:
            out = B150;
            return true;
        case 200:
            out = B200;
            return true;
        case 300:
            out = B300;
            return true;
        case 600:
            out = B600;
            return true;
        case 1200:
            out = B1200;
            return true;
        case 1800:
            out = B1800;
            return true;
        case 2400:
            out = B2400;
            return true;
        case 4800:
            out = B4800;
            return true;
        case 9600:
            out = B9600;
            return true;
        case 19200:
            out = B19200;
            return true;
        case 38400:
            out = B38400;
            return true;
        case 57600:
            out = B57600;
            return true;
        case 115200:
            out = B115200;
            return true;
        default:
            return false;
    }
}

// Accepts 5 to 8 data bits; anything else is rejected.
bool CharSizeFlag(int dataBits, tcflag_t& out) {
    switch (dataBits) {
        case 5:
            out = CS5;
            return true;
        case 6:
            out = CS6;
            return true;
        case 7:
            out = CS7;
            return true;
        case 8:
            out = CS8;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ApplyLineSettings(const LineSettings& settings, termios& t) {
    speed_t speed{};
    tcflag_t charSize{};
    if (!BaudConstant(settings.baud, speed) || !CharSizeFlag(settings.dataBits, charSize)) {
        return false;
    }
    if (settings.parity != kParityNone && settings.parity != kParityOdd &&
        settings.parity != kParityEven) {
        return false;
    }
    if (settings.stopBits != kOneStopBit && settings.stopBits != kTwoStopBits) return false;

    termios n = t;
    // Raw transfer. Parity checking stays on even without parity; a byte with a parity error
    // reads as NUL.
    n.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | IGNPAR | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                   IXOFF | IXANY);
    n.c_iflag |= INPCK;
    n.c_oflag &= ~OPOST;
    n.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // Size, parity and stop-bit flags are cleared first so none left from earlier settings
    // survives the ORs below.
    n.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
#ifdef CRTSCTS
    n.c_cflag &= ~CRTSCTS;
#endif
    n.c_cflag |= charSize | CLOCAL | CREAD;
    // Odd parity needs both PARENB and PARODD; even is PARENB alone.
    if (settings.parity == kParityOdd) n.c_cflag |= PARENB | PARODD;
    if (settings.parity == kParityEven) n.c_cflag |= PARENB;
    if (settings.stopBits == kTwoStopBits) n.c_cflag |= CSTOPB;
    // Reads return at once with whatever is queued.
    n.c_cc[VMIN] = 0;
    n.c_cc[VTIME] = 0;
    // The start and stop characters get the usual XON and XOFF codes, but they act only if IXON or
    // IXOFF is set, and both were cleared above.
    n.c_cc[VSTART] = 0x11;
    n.c_cc[VSTOP] = 0x13;
    // Input and output use the same speed; a failure here still returns before t is overwritten.
    if (::cfsetispeed(&n, speed) != 0 || ::cfsetospeed(&n, speed) != 0) return false;
    t = n;
    return true;
}

}  // namespace zm
