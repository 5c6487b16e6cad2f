#pragma once
// The 16 COM port records and the port selectors that senders take.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/serial_device.h"

namespace zm {

constexpr int kPortCount = 16;
constexpr int kRxBufferSize = 8192;
constexpr int kAssemblySize = 512;

// Port selectors: 0..15 is a port index.
constexpr int PortSelected = 1024;  // the selected port, or every open port while Tx All is on
constexpr int PortAllOpen = 1025;   // every open port

constexpr std::uint8_t DLE = 0x10;
constexpr std::uint8_t ETX = 0x03;

struct PortContext {
    std::int32_t readPos = 0;
    std::int32_t assemblyLen = 0;
    std::uint32_t bytesLeft = 0;
    std::int32_t packetLen = 0;
    std::int32_t recordLeft = 0;
    bool promptSeen = false;
    bool dleSeen = false;
    bool isOpen = false;
    bool lineMode = false;
    bool wasActive = false;
    bool rxSeen = false;
    bool monitored = false;
    std::int32_t portIndex = 0;
    std::int32_t breakCountdown = 0;
    std::int32_t resetCountdown = 0;
    std::unique_ptr<SerialDevice> handle;
    std::int32_t packetId = 0;
    std::array<std::uint8_t, kRxBufferSize> rxBuffer{};
    std::array<std::uint8_t, kAssemblySize> assembly{};
};

struct PortTable {
    std::array<PortContext, kPortCount> ports;
    PortTable() {
        for (int i = 0; i < kPortCount; ++i) ports[i].portIndex = i;
    }
    PortContext& operator[](int i) { return ports[static_cast<std::size_t>(i)]; }
    const PortContext& operator[](int i) const { return ports[static_cast<std::size_t>(i)]; }
};

}  // namespace zm
