#pragma once
// In-memory serial devices: tests put bytes in front of the program and read what it wrote.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial_device.h"

namespace zm::test {

struct FakeLine {
    bool exists = true;
    bool open = false;      // held by the program
    bool busy = false;      // held by someone else
    bool vanished = false;  // unplugged while open
    bool refuseSettings = false;
    std::deque<std::uint8_t> rx;         // bytes waiting to be read
    std::vector<std::uint8_t> tx;        // everything written
    std::vector<LineSettings> settings;  // every configure() call
    std::vector<bool> breaks;            // every setBreak() call
    int purges = 0;
    int readChunk = 1 << 30;  // at most this many bytes per read
    void feed(const std::vector<std::uint8_t>& bytes) {
        rx.insert(rx.end(), bytes.begin(), bytes.end());
    }
};

class FakeSerialSystem : public SerialSystem {
  public:
    // Devices that exist; any other path does not.
    FakeLine& add(const std::string& path);
    FakeLine& line(const std::string& path) { return *lines_.at(path); }
    std::unique_ptr<SerialDevice> open(const std::string& path) override;
    void sleepMs(int ms) override { slept.push_back(ms); }
    std::vector<int> slept;

  private:
    std::map<std::string, std::unique_ptr<FakeLine>> lines_;
};

}  // namespace zm::test
