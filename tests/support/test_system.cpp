/*
 * Drives a whole System against in-memory forms and fake serial lines. Frame and Unframe add and
 * remove the DLE/ETX framing, Hex and ToHex convert between text and bytes, and the two packet
 * builders place report fields at fixed offsets. TestSystem loads every form, creates COM1 to
 * COM16, installs the handlers and shows the main form. After start() opens a port, a test feeds
 * framed packets, calls tick() and reads what was written with sent().
 */
#include "support/test_system.h"

#include <cstdio>

#include "reports/codec.h"
#include "serial/poll_timer.h"
#include "serial/port_selection.h"
#include "serial/transport.h"
#include "ui/forms/forms.h"
#include "ui/install.h"

namespace zm::test {

// Every DLE in the packet is doubled, so the packet 34 10 goes out as 10 34 10 10 10 03.
Bytes Frame(const Bytes& packet) {
    Bytes out{DLE};
    for (std::uint8_t b : packet) {
        if (b == DLE) out.push_back(DLE);
        out.push_back(b);
    }
    out.push_back(DLE);
    out.push_back(ETX);
    return out;
}

// Parsing is lenient. Bytes outside a packet are skipped, and a DLE followed by any byte other
// than DLE or ETX starts a new packet with that byte, dropping an unfinished one. DLE ETX closes a
// packet, and a DLE that is the last byte is ignored.
std::vector<Bytes> Unframe(const Bytes& wire) {
    std::vector<Bytes> packets;
    Bytes cur;
    bool inPacket = false;
    for (std::size_t i = 0; i < wire.size(); ++i) {
        if (wire[i] != DLE) {
            if (inPacket) cur.push_back(wire[i]);
            continue;
        }
        if (i + 1 >= wire.size()) break;
        std::uint8_t next = wire[++i];
        if (next == DLE && inPacket) {
            cur.push_back(DLE);
        } else if (next == ETX) {
            if (inPacket) packets.push_back(cur);
            cur.clear();
            inPacket = false;
        } else {
            cur.assign(1, next);
            inPacket = true;
        }
    }
    return packets;
}

Bytes Hex(const std::string& hex) {
    Bytes out;
    unsigned v = 0;
    int n = 0;
    const char* p = hex.c_str();
    // %2x skips leading blanks and reads at most two hex digits, and %n counts the characters
    // used. "3F800000" gives 3F 80 00 00. The loop stops at the first character that is not hex or
    // at the end of the text.
    while (std::sscanf(p, "%2x%n", &v, &n) == 1) {
        out.push_back(static_cast<std::uint8_t>(v));
        p += n;
    }
    return out;
}

std::string ToHex(const Bytes& bytes) {
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // buf holds " XX" plus the terminator, and only bytes after the first get a leading space.
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        s += buf;
    }
    return s;
}

TestSystem::TestSystem() : ui(AllForms()) {
    // COM n lives at /dev/ttyS(n-1), so COM1 to COM16 exist and every other path fails to open.
    for (int com = 1; com <= 16; ++com) serial.add(Path(com));
    InstallHandlers(sys);
    ui.setVisible("TForm_Main", "TForm_Main", true);
}

void TestSystem::start(int com) {
    sys.selectedPort = com;
    MainFormCreate(sys);
    // Drops whatever opening the port wrote, so sent() shows only what the test itself caused.
    clearSent(com);
}

void TestSystem::tick(int n) {
    // Calls the timer handler directly n times, with no event loop involved.
    for (int i = 0; i < n; ++i) Timer_ZPAKTimer(sys);
}

void TestSystem::click(const std::string& form, const std::string& control) {
    sys.events.fire(form, control, Event::Click);
}

void TestSystem::dblclick(const std::string& form, const std::string& control) {
    sys.events.fire(form, control, Event::DblClick);
}

void TestSystem::mouseDown(const std::string& form, const std::string& control, MouseButton b) {
    EventArgs a;
    a.button = b;
    sys.events.fire(form, control, Event::MouseDown, a);
}

Bytes PrimaryTimingPacket(const PrimaryTiming& t) {
    // Byte 0 is 0x8F and byte 1 is 0xAB, and the fields start at offset 2. utcOffset is cast to
    // uint16, so a negative offset keeps its two's-complement bits.
    Bytes p(18, 0);
    p[0] = 0x8F;
    p[1] = 0xAB;
    PutU32(t.tow, &p[2]);
    PutU16(t.week, &p[6]);
    PutU16(static_cast<std::uint16_t>(t.utcOffset), &p[8]);
    p[10] = t.flags;
    p[11] = static_cast<std::uint8_t>(t.sec);
    p[12] = static_cast<std::uint8_t>(t.min);
    p[13] = static_cast<std::uint8_t>(t.hour);
    p[14] = static_cast<std::uint8_t>(t.day);
    p[15] = static_cast<std::uint8_t>(t.month);
    PutU16(static_cast<std::uint16_t>(t.year), &p[16]);
    return p;
}

Bytes SupplementalTimingPacket(const SupplementalTiming& s) {
    Bytes p(69, 0);
    // Offsets through q count from the sub-id byte. q[64] to q[66] stay zero, and q[67] is p[68],
    // the last byte.
    std::uint8_t* q = &p[1];  // payload offsets
    p[0] = 0x8F;
    q[0] = 0xAC;
    q[1] = static_cast<std::uint8_t>(s.rcvrMode);
    q[2] = static_cast<std::uint8_t>(s.discMode);
    q[3] = static_cast<std::uint8_t>(s.survey);
    PutU32(s.holdover, q + 4);
    PutU16(s.critical, q + 8);
    PutU16(s.minor, q + 10);
    q[12] = static_cast<std::uint8_t>(s.gpsStatus);
    q[13] = static_cast<std::uint8_t>(s.activity);
    q[14] = static_cast<std::uint8_t>(s.spare1);
    q[15] = static_cast<std::uint8_t>(s.spare2);
    PutSingle(s.pps, q + 16);
    PutSingle(s.tenMHz, q + 20);
    PutU32(s.dacValue, q + 24);
    PutSingle(s.dacVolt, q + 28);
    PutSingle(s.temp, q + 32);
    PutDouble(s.lat, q + 36);
    PutDouble(s.lon, q + 44);
    PutDouble(s.alt, q + 52);
    PutSingle(s.ppsError, q + 60);
    q[67] = static_cast<std::uint8_t>(s.rfType);
    return p;
}

}  // namespace zm::test
