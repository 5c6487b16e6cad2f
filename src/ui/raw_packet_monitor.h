#pragma once
// The raw packet monitor: every packet sent, and every packet the selected port receives, as a
// header line and a hex dump.
#include <cstdint>
#include <string>

namespace zm {

struct System;

constexpr int kDirTransmit = 0;
constexpr int kDirReceive = 1;
constexpr int kRawMonitorMaxLines = 300;

// Builds the record text, or an empty string when the filters drop the packet. `filters` are the
// window's check boxes.
struct RawFilters {
    bool tx = true, rx = true, idsOnly = false, main = true, cust8fae = true, internal8faf = true;
};
std::string FormatRawRecord(const RawFilters& filters, int port, int payloadLen,
                            const std::uint8_t* payload, int packetId, int direction);

void RecordPacket(System& sys, int port, int payloadLen, const std::uint8_t* payload, int packetId,
                  int direction);

// Registers the window's handlers (Pause, Clear, close).
void InstallRawPacketMonitor(System& sys);

}  // namespace zm
