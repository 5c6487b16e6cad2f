/*
 * Serial lines kept in memory, each a FakeLine that a test reads and writes directly.
 * FakeSerialSystem keeps lines by path, and open() hands out a FakeDevice bound to that line. The
 * device's reads, writes, settings, breaks and purges all act on the shared FakeLine, and its
 * destructor marks the line closed again.
 */
#include "support/fake_serial.h"

#include <algorithm>

namespace zm::test {

namespace {

class FakeDevice : public SerialDevice {
  public:
    explicit FakeDevice(FakeLine& line) : line_(line) {}
    // Opening and closing pair up this way: until the device is destroyed, a second open() of the
    // same path is refused.
    ~FakeDevice() override { line_.open = false; }
    int configure(const LineSettings& s) override {
        // A vanished or refusing line answers -1 and records nothing. Every accepted call is
        // appended, so tests can check the order of settings.
        if (line_.vanished || line_.refuseSettings) return -1;
        line_.settings.push_back(s);
        return 0;
    }
    int queuedInput() override { return line_.vanished ? 0 : static_cast<int>(line_.rx.size()); }
    int read(std::uint8_t* buf, int max) override {
        if (line_.vanished) return 0;
        // With readChunk 3, ten bytes queued and max 64, one call returns 3. The default chunk of
        // 1 << 30 places no practical limit.
        int n = std::min({max, static_cast<int>(line_.rx.size()), line_.readChunk});
        for (int i = 0; i < n; ++i) {
            buf[i] = line_.rx.front();
            line_.rx.pop_front();
        }
        return n;
    }
    int write(const std::uint8_t* buf, int len) override {
        // A vanished line swallows writes and reports that 0 bytes were written.
        if (line_.vanished) return 0;
        line_.tx.insert(line_.tx.end(), buf, buf + len);
        return len;
    }
    // Breaks are recorded even on a vanished line.
    void setBreak(bool on) override { line_.breaks.push_back(on); }
    void purge() override {
        ++line_.purges;
        line_.rx.clear();
    }
    void clearErrors() override {}

  private:
    FakeLine& line_;
};

}  // namespace

FakeLine& FakeSerialSystem::add(const std::string& path) {
    // The line is held through unique_ptr, so its address stays fixed while the map grows. Adding
    // an existing path replaces its line with a fresh one.
    auto& slot = lines_[path];
    slot = std::make_unique<FakeLine>();
    return *slot;
}

std::unique_ptr<SerialDevice> FakeSerialSystem::open(const std::string& path) {
    auto it = lines_.find(path);
    // A path that was never added fails to open, as does one that does not exist, is already open
    // or is held elsewhere.
    if (it == lines_.end()) return nullptr;
    FakeLine& l = *it->second;
    if (!l.exists || l.open || l.busy) return nullptr;
    l.open = true;
    return std::make_unique<FakeDevice>(l);
}

}  // namespace zm::test
