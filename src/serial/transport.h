#pragma once
// Opening, reading, de-framing and writing COM ports.
#include <cstdint>
#include <string>

#include "serial/port_table.h"

namespace zm {

struct System;

using UnitHandler = void (*)(System&, PortContext&);

// "\\.\COMn": the name callers build for COM number n; OpenPort resolves it through the COM map.
std::string ComDeviceName(int comNumber);

int OpenPort(System& sys, PortContext& ctx, const std::string& deviceName, int portIndex);
int ClosePort(PortContext& ctx);
int ConfigureLine(SerialDevice& dev, int baud, int dataBits, int parity, int stopBits);
int PollPort(System& sys, PortContext& ctx, UnitHandler handler);
int PollPromptPort(System& sys, PortContext& ctx, UnitHandler handler);

// De-framers: take the byte at readPos, return 1 when a unit is complete.
int DeframeZpak(PortContext& ctx);
int DeframeLine(PortContext& ctx);
int DeframePrompt(System& sys, PortContext& ctx);

// Builds the DLE/ETX frame of `length` bytes (id first) into out; returns the frame length, or
// -1 when it would not fit in `capacity` bytes.
int FrameZpak(const std::uint8_t* bytes, int length, std::uint8_t* out, int capacity);
constexpr int kMaxFrame = 512;

// Frames and writes on one port. A frame longer than 512 bytes is refused (-1), nothing written.
int WriteFramed(int length, const std::uint8_t* bytes, PortContext& ctx);
int WriteText(const char* text, PortContext& ctx);
void SendPacket(System& sys, int selector, int length, const std::uint8_t* bytes);
void BusyDelay(System& sys);
void CaptureRxByte(System& sys, std::uint8_t byte);

}  // namespace zm
