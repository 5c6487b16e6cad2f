#pragma once
// Operating-system view of one serial device and of how devices are opened.
// The real implementation sits on POSIX termios; tests use an in-memory one.
#include <cstdint>
#include <memory>
#include <string>

namespace zm {

// Parity and stop-bit codes as the rest of the program uses them.
enum Parity : int { kParityNone = 0, kParityOdd = 1, kParityEven = 2 };
enum StopBits : int { kOneStopBit = 0, kTwoStopBits = 2 };

struct LineSettings {
    int baud = 9600;
    int dataBits = 8;
    int parity = kParityNone;
    int stopBits = kOneStopBit;
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // Applies the line settings with raw transfer, no flow control, DTR and RTS held on.
    // Returns 0, or -1 when the device refuses them.
    virtual int configure(const LineSettings& settings) = 0;
    // Clears a pending error state and returns the number of bytes waiting to be read
    // (0 when none, or when the device has gone away).
    virtual int queuedInput() = 0;
    // Reads up to `max` bytes without blocking; returns the count (0 when nothing or on error).
    virtual int read(std::uint8_t* buf, int max) = 0;
    // Writes the bytes and polls their completion a bounded number of times without waiting.
    // Returns the number of bytes accepted (never blocks for long).
    virtual int write(const std::uint8_t* buf, int len) = 0;
    virtual void setBreak(bool on) = 0;
    // Discards both queues.
    virtual void purge() = 0;
    virtual void clearErrors() = 0;
};

class SerialSystem {
public:
    virtual ~SerialSystem() = default;
    // Opens the device for exclusive read/write. Null when it does not exist or is held open
    // by anyone (this program included).
    virtual std::unique_ptr<SerialDevice> open(const std::string& path) = 0;
    virtual void sleepMs(int ms) = 0;
};

}  // namespace zm
