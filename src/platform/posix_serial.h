#pragma once
// Serial devices on POSIX termios. Pseudo-terminals work wherever a real port does: the
// calls a pty does not support (modem lines, break, exclusive mode) are skipped quietly.
//
// Writing to a tty never raises SIGPIPE (a hung-up line fails with EIO), and open() refuses
// anything that is not a tty, so a vanished device shows up as short writes and empty reads.
#include <memory>
#include <string>

#include "platform/serial_device.h"

namespace zm {

// One open device. Holds the descriptor, an advisory lock and TIOCEXCL until destroyed.
class PosixSerialDevice : public SerialDevice {
  public:
    // Takes ownership of an open, locked tty descriptor.
    explicit PosixSerialDevice(int fd) : fd_(fd) {}
    ~PosixSerialDevice() override;
    PosixSerialDevice(const PosixSerialDevice&) = delete;
    PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

    int configure(const LineSettings& settings) override;
    int queuedInput() override;
    int read(std::uint8_t* buf, int max) override;
    int write(const std::uint8_t* buf, int len) override;
    void setBreak(bool on) override;
    void purge() override;
    void clearErrors() override {}

    // The tty descriptor, for inspecting the line settings.
    int descriptor() const { return fd_; }

    // Completion polls a write makes while the driver's queue is full before it gives up.
    static constexpr int kMaxWritePolls = 10000;

  private:
    int fd_;
};

class PosixSerialSystem : public SerialSystem {
  public:
    std::unique_ptr<SerialDevice> open(const std::string& path) override;
    void sleepMs(int ms) override;
};

}  // namespace zm
