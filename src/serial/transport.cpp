/*
 * Moves bytes between COM ports and the packet handlers. Poll reads what a port has queued and
 * feeds it byte by byte to a de-framer, which builds units in the port's assembly buffer and
 * reports each complete one. The three de-framers handle DLE/ETX packets, newline-ended lines, and
 * prompt text mixed with 0xAA records, and each restarts its assembly at 512 bytes. Sending frames
 * bytes with FrameZpak and writes them to one port or to every open port.
 */
#include "serial/transport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/system.h"
#include "ui/raw_packet_monitor.h"

namespace zm {

namespace {

constexpr char kMainForm[] = "TForm_Main";

// COM number of a "\\.\COMn" name, or 0 when the name has no COM number.
int ComNumberOf(const std::string& name) {
    // The last "COM" counts, so "\\.\COM12" gives 12; atoi yields 0 when no digits follow.
    std::size_t pos = name.rfind("COM");
    if (pos == std::string::npos) return 0;
    return std::atoi(name.c_str() + pos + 3);
}

void ResetDeframing(PortContext& ctx) {
    ctx.readPos = 0;
    ctx.assemblyLen = 0;
    ctx.bytesLeft = 0;
    ctx.packetLen = 0;
    ctx.recordLeft = 0;
    ctx.resetCountdown = 0;
    ctx.dleSeen = false;
    ctx.promptSeen = false;
}

LineSettings StartupLine(const System& sys) {
    // Odd parity wins when both options are set.
    if (sys.optOddParity) return {9600, 8, kParityOdd, kOneStopBit};
    if (sys.opt19200) return {19200, 8, kParityNone, kOneStopBit};
    return {9600, 8, kParityNone, kOneStopBit};
}

// Reads what is waiting and runs the de-framer over it, calling the handler per unit.
template <typename Deframe>
int Poll(System& sys, PortContext& ctx, UnitHandler handler, Deframe deframe) {
    if (!ctx.isOpen || !ctx.handle) return 0;
    if (ctx.handle->queuedInput() <= 0) return 0;
    // Each de-framer call consumes exactly one byte through NextByte, so the loop below makes at
    // most n calls.
    int n = ctx.handle->read(ctx.rxBuffer.data(), kRxBufferSize);
    ctx.bytesLeft = n > 0 ? static_cast<std::uint32_t>(n) : 0;
    ctx.readPos = 0;
    while (ctx.bytesLeft > 0) {
        if (deframe(ctx) == 1) {
            handler(sys, ctx);
            // A handler may close the port (and release its device); stop reading it then.
            if (!ctx.isOpen) break;
        }
    }
    ctx.bytesLeft = 0;
    ctx.readPos = 0;
    return 0;
}

// Callers must hold bytesLeft > 0, which Poll's loop ensures.
std::uint8_t NextByte(PortContext& ctx) {
    std::uint8_t b = ctx.rxBuffer[static_cast<std::size_t>(ctx.readPos)];
    ++ctx.readPos;
    --ctx.bytesLeft;
    return b;
}

void Append(PortContext& ctx, std::uint8_t b) {
    ctx.assembly[static_cast<std::size_t>(ctx.assemblyLen)] = b;
    ++ctx.assemblyLen;
}

}  // namespace

std::string ComDeviceName(int comNumber) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "\\\\.\\COM%d", comNumber);
    return buf;
}

int OpenPort(System& sys, PortContext& ctx, const std::string& deviceName, int portIndex) {
    ResetDeframing(ctx);
    ctx.lineMode = false;
    ctx.wasActive = false;
    ctx.rxSeen = false;
    ctx.monitored = false;
    ctx.handle.reset();

    int com = ComNumberOf(deviceName);
    // COM 1..16 are resolved through the COM map; any other name is opened verbatim.
    std::string path = com >= 1 && com <= kPortCount ? sys.comMap.path(com) : deviceName;
    std::unique_ptr<SerialDevice> dev = sys.serial.open(path);
    if (!dev) {
        ctx.isOpen = false;
        return -1;
    }
    dev->purge();
    LineSettings line = StartupLine(sys);
    (void)ConfigureLine(*dev, line.baud, line.dataBits, line.parity, line.stopBits);
    ctx.handle = std::move(dev);
    ctx.isOpen = true;
    ctx.portIndex = portIndex;
    return 0;
}

int ClosePort(PortContext& ctx) {
    ctx.isOpen = false;
    ctx.monitored = false;
    ctx.wasActive = false;
    ctx.rxSeen = false;
    if (ctx.handle) {
        ctx.handle->clearErrors();
        // Drops any break a wake-up left raised before the device is released.
        ctx.handle->setBreak(false);
        ctx.handle->purge();
        ctx.handle.reset();
    }
    return 0;
}

int ConfigureLine(SerialDevice& dev, int baud, int dataBits, int parity, int stopBits) {
    return dev.configure(LineSettings{baud, dataBits, parity, stopBits}) == 0 ? 0 : -1;
}

int PollPort(System& sys, PortContext& ctx, UnitHandler handler) {
    if (ctx.lineMode) return Poll(sys, ctx, handler, DeframeLine);
    return Poll(sys, ctx, handler, DeframeZpak);
}

int PollPromptPort(System& sys, PortContext& ctx, UnitHandler handler) {
    return Poll(sys, ctx, handler, [&sys](PortContext& c) { return DeframePrompt(sys, c); });
}

// Bytes outside a DLE escape are data. DLE DLE adds one data DLE, DLE ETX completes the packet,
// and DLE with any other byte starts a new packet with that byte as packetId. For example, 10 3F
// 01 10 10 02 10 03 gives packetId 0x3F, assembly 01 10 02 and packetLen 3.
int DeframeZpak(PortContext& ctx) {
    std::uint8_t b = NextByte(ctx);
    if (ctx.assemblyLen >= kAssemblySize) {
        ctx.assemblyLen = 0;
        ctx.packetId = 0;
        ctx.dleSeen = false;
    }
    if (!ctx.dleSeen) {
        if (b == DLE)
            ctx.dleSeen = true;
        else
            Append(ctx, b);
        return 0;
    }
    ctx.dleSeen = false;
    if (b == DLE) {
        Append(ctx, DLE);
    } else if (b == ETX) {
        ctx.packetLen = ctx.assemblyLen;
        ctx.assemblyLen = 0;
        return 1;
    } else {
        ctx.assemblyLen = 0;
        ctx.packetId = b;
    }
    return 0;
}

// CR is dropped, and LF ends the line with a NUL that packetLen counts. So "OK\r\n" gives
// packetLen 3, and a bare "\r\n" (packetLen 1) is not reported. On reaching 512 bytes the current
// byte is discarded and the line restarts.
int DeframeLine(PortContext& ctx) {
    std::uint8_t b = NextByte(ctx);
    if (ctx.assemblyLen >= kAssemblySize) {
        ctx.assemblyLen = 0;
        return 0;
    }
    if (b == '\r') return 0;
    if (b == '\n') {
        ctx.assembly[static_cast<std::size_t>(ctx.assemblyLen)] = 0;
        ctx.packetLen = ctx.assemblyLen + 1;
        ctx.assemblyLen = 0;
        return ctx.packetLen == 1 ? 0 : 1;
    }
    Append(ctx, b);
    return 0;
}

// Every byte goes to the capture file first. 0xAA outside a record starts a 20-byte record (0xAA
// plus 19 more), appended after any text already assembled. Other text builds up until a space
// that follows a '>', so "abc> " is one unit with packetLen 5.
int DeframePrompt(System& sys, PortContext& ctx) {
    std::uint8_t b = NextByte(ctx);
    CaptureRxByte(sys, b);
    if (ctx.assemblyLen >= kAssemblySize) {
        ctx.assemblyLen = 0;
        ctx.packetId = 0;
        ctx.recordLeft = 0;
        ctx.promptSeen = false;
    }
    if (ctx.recordLeft == 0 && b == 0xAA) {
        Append(ctx, b);
        ctx.recordLeft = 19;
        return 0;
    }
    if (ctx.recordLeft > 0) {
        Append(ctx, b);
        if (--ctx.recordLeft == 0) {
            ctx.packetLen = ctx.assemblyLen;
            ctx.assemblyLen = 0;
            ctx.promptSeen = false;
            return 1;
        }
        return 0;
    }
    if (!ctx.promptSeen) {
        if (b == '>') ctx.promptSeen = true;
        Append(ctx, b);
        return 0;
    }
    Append(ctx, b);
    if (b == ' ') {
        ctx.packetLen = ctx.assemblyLen;
        ctx.assemblyLen = 0;
        ctx.promptSeen = false;
        return 1;
    }
    return 0;
}

// put counts every byte but stores only those within capacity, so the full length is known for the
// -1 check. The length is length + 3 plus one per DLE: id 3F with payload 10 gives 10 3F 10 10 10
// 03, which is 6 bytes.
int FrameZpak(const std::uint8_t* bytes, int length, std::uint8_t* out, int capacity) {
    int n = 0;
    auto put = [&](std::uint8_t b) {
        if (n < capacity) out[n] = b;
        ++n;
    };
    put(DLE);
    for (int i = 0; i < length; ++i) {
        if (bytes[i] == DLE) put(DLE);
        put(bytes[i]);
    }
    put(DLE);
    put(ETX);
    return n <= capacity ? n : -1;
}

int WriteFramed(int length, const std::uint8_t* bytes, PortContext& ctx) {
    std::uint8_t frame[kMaxFrame];
    int n = FrameZpak(bytes, length, frame, kMaxFrame);
    if (n < 0) return -1;  // would overflow the frame buffer: refuse, write nothing
    // A context with no device counts as success and writes nothing.
    if (!ctx.handle) return 0;
    ctx.handle->clearErrors();
    ctx.handle->write(frame, n);
    return 0;
}

int WriteText(const char* text, PortContext& ctx) {
    if (!ctx.handle) return 0;
    ctx.handle->clearErrors();
    ctx.handle->write(reinterpret_cast<const std::uint8_t*>(text),
                      static_cast<int>(std::strlen(text)));
    return 0;
}

void SendPacket(System& sys, int selector, int length, const std::uint8_t* bytes) {
    // bytes[0] is the packet id and is recorded apart from the length - 1 payload bytes.
    if (length < 1) return;
    const bool txAll =
        selector == PortSelected && sys.ui.colour(kMainForm, "Panel_TxAll") == kGreen;
    // The broadcast path records the packet once under PortAllOpen and skips BusyDelay.
    if (selector == PortAllOpen || txAll) {
        for (PortContext& ctx : sys.ports.ports)
            if (ctx.isOpen) WriteFramed(length, bytes, ctx);
        RecordPacket(sys, PortAllOpen, length - 1, bytes + 1, bytes[0], kDirTransmit);
        sys.ui.setColour(kMainForm, "Shape_TxLED", kGreen);
        return;
    }
    // PortSelected maps to the selected index, so COM3 becomes 2.
    if (selector == PortSelected) selector = sys.selectedPort - 1;
    if (selector < 0 || selector >= kPortCount) return;
    PortContext& ctx = sys.ports[selector];
    if (!ctx.isOpen) return;
    sys.ui.setColour(kMainForm, "Shape_TxLED", kGreen);
    RecordPacket(sys, selector, length - 1, bytes + 1, bytes[0], kDirTransmit);
    WriteFramed(length, bytes, ctx);
    BusyDelay(sys);
}

void BusyDelay(System& sys) {
    // A short pause between consecutive commands so that a unit's receive buffer is not
    // flooded: 2 ms, about a frame of two bytes at 9600 baud.
    sys.serial.sleepMs(2);
}

void CaptureRxByte(System& sys, std::uint8_t byte) {
    if (!sys.captureRx) return;
    // The file is opened and closed for each byte, in append mode, relative to the working
    // directory.
    std::FILE* f = std::fopen("rx.dat", "ab");
    if (!f) return;
    // Bytes 0x20..0x7F, CR and LF are written as they are; other bytes go in as <xx> hex, so 0x10
    // becomes <10>.
    if ((byte >= 0x20 && byte <= 0x7F) || byte == '\r' || byte == '\n')
        std::fputc(byte, f);
    else
        std::fprintf(f, "<%02x>", byte);
    std::fclose(f);
}

}  // namespace zm
