#pragma once
// The unit's numbered EEPROM configuration segments, as the save and default commands and the
// segment-status report address them.
#include <cstdint>

namespace zm {

enum class SegmentNumber : std::uint8_t {
    Manufacturing = 0,
    Product = 1,
    Diagnostic = 2,
    ReceiverConfig = 3,
    PacketIo = 4,
    SerialPort = 5,
    TimingOutputs = 6,
    Position = 7,
    SelfSurvey = 8,
    Disciplining = 9,
    FatalError = 10,
    All = 0xFF,
};

}  // namespace zm
