#pragma once
// A whole monitor on the in-memory registry and in-memory serial devices.
#include <string>
#include <vector>

#include "core/system.h"
#include "support/fake_serial.h"
#include "ui/memory_registry.h"

namespace zm::test {

using Bytes = std::vector<std::uint8_t>;

// The DLE/ETX frame of a packet (id first).
Bytes Frame(const Bytes& packet);
// Splits a written byte stream into its packets (id first), undoing the DLE stuffing.
std::vector<Bytes> Unframe(const Bytes& wire);
Bytes Hex(const std::string& hex);  // "8E A3 05" -> bytes
std::string ToHex(const Bytes& bytes);

struct TestSystem {
    TestSystem();
    MemoryRegistry ui;
    FakeSerialSystem serial;
    System sys{ui, serial};

    static std::string Path(int com) { return "/dev/ttyS" + std::to_string(com - 1); }
    FakeLine& line(int com) { return serial.line(Path(com)); }
    // Selects COM `com`, opens it as start-up does and clears what opening wrote.
    void start(int com);
    void feed(int com, const Bytes& packet) { line(com).feed(Frame(packet)); }
    void tick(int n = 1);
    std::vector<Bytes> sent(int com) { return Unframe(line(com).tx); }
    void clearSent(int com) { line(com).tx.clear(); }
    void click(const std::string& form, const std::string& control);
    void dblclick(const std::string& form, const std::string& control);
    void mouseDown(const std::string& form, const std::string& control,
                   MouseButton b = MouseButton::Left);
    std::string text(const std::string& form, const std::string& control) {
        return ui.text(form, control);
    }
    std::string main(const std::string& control) { return ui.text("TForm_Main", control); }
    std::uint32_t colour(const std::string& control) { return ui.colour("TForm_Main", control); }
};

// Report payloads (sub-id first) with the given fields.
struct PrimaryTiming {
    std::uint32_t tow = 0;
    std::uint16_t week = 0;
    std::int16_t utcOffset = 18;
    std::uint8_t flags = 0;
    int sec = 0, min = 0, hour = 0, day = 1, month = 1, year = 2026;
};
Bytes PrimaryTimingPacket(const PrimaryTiming& t);

struct SupplementalTiming {
    int rcvrMode = 7, discMode = 0, survey = 100;
    std::uint32_t holdover = 0;
    std::uint16_t critical = 0, minor = 0;
    int gpsStatus = 0, activity = 0, spare1 = 0, spare2 = 0;
    float pps = 0, tenMHz = 0;
    std::uint32_t dacValue = 0;
    float dacVolt = 0, temp = 25;
    double lat = 0, lon = 0, alt = 0;
    float ppsError = 0;
    int rfType = 1;
};
Bytes SupplementalTimingPacket(const SupplementalTiming& s);

}  // namespace zm::test
