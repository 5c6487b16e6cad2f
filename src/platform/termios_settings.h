#pragma once
// Line settings as a termios block: raw transfer, no flow control, parity checking on.
#include <termios.h>

#include "platform/serial_device.h"

namespace zm {

// Rewrites `t` for the settings, leaving the flags that do not concern them as they were.
// False (and `t` unchanged) when the settings name a rate, size, parity or stop-bit count that
// termios cannot express: rates are the standard ones from 110 to 115200 baud, 5 to 8 data
// bits, one or two stop bits.
bool ApplyLineSettings(const LineSettings& settings, termios& t);

}  // namespace zm
