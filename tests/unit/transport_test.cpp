// De-framers, framing and the packet sender, on bytes.
#include "serial/transport.h"

#include <gtest/gtest.h>

#include "support/test_system.h"

namespace zm::test {
namespace {

// One completed unit as the de-framer leaves it: packet id and assembled bytes. The defaulted ==
// lets whole vectors be compared.
struct Unit {
    int id;
    Bytes payload;
    bool operator==(const Unit&) const = default;
};

// Lets gtest print a mismatched unit as its id and hex payload.
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Unit& u) {
    return os << "{id " << u.id << ": " << ToHex(u.payload) << "}";
}

// Runs a de-framer over the bytes and collects the completed units.
template <typename Fn>
std::vector<Unit> Deframe(PortContext& ctx, const Bytes& bytes, Fn deframe) {
    std::vector<Unit> units;
    // The copy has no bound check, so every input must fit in rxBuffer; readPos and bytesLeft are
    // reset so reading starts at the first byte.
    std::copy(bytes.begin(), bytes.end(), ctx.rxBuffer.begin());
    ctx.readPos = 0;
    ctx.bytesLeft = static_cast<std::uint32_t>(bytes.size());
    // The loop relies on every call consuming at least one byte. A return of 1 marks a completed
    // unit, whose first packetLen assembly bytes are copied before the next call can overwrite
    // them.
    while (ctx.bytesLeft > 0)
        if (deframe(ctx) == 1)
            units.push_back(
                {ctx.packetId, Bytes(ctx.assembly.begin(), ctx.assembly.begin() + ctx.packetLen)});
    return units;
}

Bytes Repeat(std::uint8_t b, int n) {
    return Bytes(static_cast<std::size_t>(n), b);
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Expected framing: DLE 0x10 followed by an id opens a packet, DLE 03 closes it, and a doubled DLE
// inside stands for one 0x10 byte.
TEST(DeframeZpak, Table) {
    struct Case {
        const char* what;
        Bytes in;
        std::vector<Unit> out;
    };
    // 511 payload bytes fit, but 512 are dropped, the id resets to 0, and DLE 03 closes an empty
    // unit. With 515 bytes, the 3 left after the first 512 form the id-0 payload.
    const std::vector<Case> cases = {
        {"stuffed DLE in payload", Hex("10 8F 10 10 03 10 03"), {{0x8F, Hex("10 03")}}},
        {"bytes before the first DLE join the next packet's payload",
         Hex("41 42 10 03"),
         {{0, Hex("41 42")}}},
        {"stray bytes after a packet keep the last id",
         Hex("10 47 01 10 03 55 10 03"),
         {{0x47, Hex("01")}, {0x47, Hex("55")}}},
        {"DLE then another byte starts a new packet",
         Hex("10 8F AB 01 10 6D 05 10 03"),
         {{0x6D, Hex("05")}}},
        {"511-byte payload is delivered",
         Cat({Hex("10 8F"), Repeat(0x22, 511), Hex("10 03")}),
         {{0x8F, Repeat(0x22, 511)}}},
        {"512-byte payload is dropped, its end gives an empty id-0 packet",
         Cat({Hex("10 8F"), Repeat(0x22, 512), Hex("10 03")}),
         {{0, {}}}},
        {"overflow then more bytes arrive as id 0",
         Cat({Hex("10 8F"), Repeat(0x22, 515), Hex("10 03")}),
         {{0, Repeat(0x22, 3)}}},
        {"empty packet", Hex("10 25 10 03"), {{0x25, {}}}},
    };
    for (const Case& c : cases) {
        // A fresh context per case keeps one case's id and partial bytes out of the next.
        PortContext ctx;
        EXPECT_EQ(Deframe(ctx, c.in, DeframeZpak), c.out) << c.what;
    }
}

// Units end at LF, a CR anywhere is dropped, and a NUL is appended and counted in packetLen; an
// empty line yields no unit.
TEST(DeframeLine, Table) {
    struct Case {
        const char* what;
        std::string in;
        std::vector<std::string> lines;  // text without the NUL
    };
    const std::vector<Case> cases = {
        {"CR LF ends a line", "AB\r\n", {"AB"}},
        {"empty lines deliver nothing", "\r\n\n", {}},
        {"CR inside a line is removed", "A\rB\n", {"AB"}},
        {"two lines", "x\ny\n", {"x", "y"}},
    };
    for (const Case& c : cases) {
        PortContext ctx;
        auto units = Deframe(ctx, Bytes(c.in.begin(), c.in.end()), DeframeLine);
        std::vector<std::string> got;
        for (const Unit& u : units) {
            ASSERT_FALSE(u.payload.empty());
            EXPECT_EQ(u.payload.back(), 0) << c.what << ": NUL counted in the length";
            got.emplace_back(u.payload.begin(), u.payload.end() - 1);
        }
        EXPECT_EQ(got, c.lines) << c.what;
    }
    PortContext ctx;
    auto units = Deframe(ctx, Hex("41 42 0D 0A"), DeframeLine);
    ASSERT_EQ(units.size(), 1u);
    // "AB" plus the NUL gives packetLen 3.
    EXPECT_EQ(ctx.packetLen, 3);
}

TEST(DeframeLine, OverlongLineIsCutNotOverrun) {
    PortContext ctx;
    std::string in(600, 'a');
    in += "\n";
    auto units = Deframe(ctx, Bytes(in.begin(), in.end()), DeframeLine);
    // The first 512 bytes are dropped when the 513th arrives; the rest form the line.
    ASSERT_EQ(units.size(), 1u);
    // 600 − 512 − 1 = 87 letters, plus the NUL, makes 88 bytes.
    EXPECT_EQ(units[0].payload.size(), 600u - 512u - 1u + 1u);
}

// DeframePrompt also needs the System, so the lambda captures the test system and adapts it to the
// one-argument form that Deframe calls.
TEST(DeframePrompt, Table) {
    TestSystem t;
    struct Case {
        const char* what;
        Bytes in;
        std::vector<Bytes> units;
    };
    const std::string okPrompt = "OK\r\nscpi > ";
    // 1 + 4 + 15 = 20 bytes: 0xAA starts a record of 19 further bytes, taken whole even though ">
    // " appears inside it.
    Bytes record = Cat({Hex("AA"), Bytes{'>', ' ', '>', ' '}, Repeat(0x20, 15)});
    const std::vector<Case> cases = {
        {"text and prompt are one unit",
         Bytes(okPrompt.begin(), okPrompt.end()),
         {Bytes(okPrompt.begin(), okPrompt.end())}},
        {"0xAA and 19 bytes are one record even with > and spaces inside", record, {record}},
        {"no unit before the space after >", Bytes{'a', '>', 'b'}, {}},
    };
    for (const Case& c : cases) {
        PortContext ctx;
        std::vector<Bytes> got;
        for (const Unit& u :
             Deframe(ctx, c.in, [&t](PortContext& p) { return DeframePrompt(t.sys, p); }))
            got.push_back(u.payload);
        EXPECT_EQ(got, c.units) << c.what;
    }
}

TEST(WriteFramed, StuffsDleAndRefusesOversizedFrames) {
    TestSystem t;
    t.start(1);
    PortContext& ctx = t.sys.ports[0];
    // Framing 10 8E 10 gives a leading DLE, each data DLE doubled, then DLE 03, so 3 bytes become
    // 8; 0 means written.
    EXPECT_EQ(WriteFramed(3, Hex("10 8E 10").data(), ctx), 0);
    EXPECT_EQ(t.line(1).tx, Hex("10 10 10 8E 10 10 10 03"));

    t.clearSent(1);
    Bytes big(300, DLE);  // doubled to 600 bytes: does not fit in a 512-byte frame
    // -1 comes back and nothing reaches the line, so no partial frame is sent.
    EXPECT_EQ(WriteFramed(static_cast<int>(big.size()), big.data(), ctx), -1);
    EXPECT_TRUE(t.line(1).tx.empty());

    Bytes fits(509, 0x41);  // 509 + 3 = 512
    // Framing adds three bytes (leading DLE plus DLE 03), and exactly 512 is still accepted.
    EXPECT_EQ(WriteFramed(509, fits.data(), ctx), 0);
    EXPECT_EQ(t.line(1).tx.size(), 512u);
}

TEST(SendPacket, SelectorsLedAndMonitor) {
    TestSystem t;
    t.ui.showForm("TForm_RawPkts");
    // The monitor record shows this as ID 8E-A3 with data length 3 − 1 = 2 and the bytes after the
    // first, A3 05.
    const Bytes pkt = Hex("8E A3 05");

    // Selected port closed: nothing written, lit or recorded.
    t.sys.selectedPort = 2;
    SendPacket(t.sys, PortSelected, 3, pkt.data());
    EXPECT_EQ(t.colour("Shape_TxLED"), kGrey);
    EXPECT_EQ(t.text("TForm_RawPkts", "Memo_RawPkts"), "");

    // All open with no port open: nothing written, but recorded once and lit.
    SendPacket(t.sys, PortAllOpen, 3, pkt.data());
    EXPECT_EQ(t.colour("Shape_TxLED"), kGreen);
    EXPECT_EQ(t.text("TForm_RawPkts", "Memo_RawPkts"),
              "\r\nTransmit COM ALL Packet ID: 8E-A3  Data Length: 2\r\nA3 05 \r\n");

    // Tx All turns PortSelected into every open port.
    t.start(2);
    // Port index 4 opens device 5: indexes are zero-based, while the helpers number lines from 1.
    ASSERT_EQ(OpenPort(t.sys, t.sys.ports[4], ComDeviceName(5), 4), 0);
    t.clearSent(5);
    t.ui.setColour("TForm_Main", "Panel_TxAll", kGreen);
    // With Panel_TxAll green, PortSelected reaches both open ports, each getting the packet
    // exactly once.
    SendPacket(t.sys, PortSelected, 3, pkt.data());
    EXPECT_EQ(t.sent(2), std::vector<Bytes>{pkt});
    EXPECT_EQ(t.sent(5), std::vector<Bytes>{pkt});

    // A port index writes to that port only.
    t.ui.setColour("TForm_Main", "Panel_TxAll", kButtonFace);
    t.clearSent(2);
    t.clearSent(5);
    SendPacket(t.sys, 4, 1, Hex("27").data());
    EXPECT_TRUE(t.sent(2).empty());
    EXPECT_EQ(t.sent(5), std::vector<Bytes>{Hex("27")});
}

TEST(OpenPort, FailuresLeavePortClosed) {
    TestSystem t;
    t.line(3).busy = true;
    // A busy line makes OpenPort return -1 and leaves isOpen false.
    EXPECT_EQ(OpenPort(t.sys, t.sys.ports[2], ComDeviceName(3), 2), -1);
    EXPECT_FALSE(t.sys.ports[2].isOpen);
    FakeSerialSystem none;
    // A System built on an empty FakeSerialSystem has no line to open, so this open fails as well.
    System s(t.ui, none);
    EXPECT_EQ(OpenPort(s, s.ports[0], ComDeviceName(1), 0), -1);
    EXPECT_FALSE(s.ports[0].isOpen);
}

TEST(OpenPort, LineSettingsByOption) {
    struct Case {
        bool odd, n19200;
        LineSettings want;
    };
    // Odd parity outranks the 19200 option: with both set, the port opens at 9600 odd. Every case
    // uses 8 data bits and one stop bit.
    const Case cases[] = {{false, false, {9600, 8, kParityNone, kOneStopBit}},
                          {true, false, {9600, 8, kParityOdd, kOneStopBit}},
                          {false, true, {19200, 8, kParityNone, kOneStopBit}},
                          {true, true, {9600, 8, kParityOdd, kOneStopBit}}};
    for (const Case& c : cases) {
        TestSystem t;
        t.sys.optOddParity = c.odd;
        t.sys.opt19200 = c.n19200;
        ASSERT_EQ(OpenPort(t.sys, t.sys.ports[0], ComDeviceName(1), 0), 0);
        // Each open applies its settings exactly once.
        ASSERT_EQ(t.line(1).settings.size(), 1u);
        const LineSettings& s = t.line(1).settings[0];
        EXPECT_EQ(s.baud, c.want.baud);
        EXPECT_EQ(s.dataBits, c.want.dataBits);
        EXPECT_EQ(s.parity, c.want.parity);
    }
}

TEST(PollPort, VanishedDeviceYieldsNothing) {
    TestSystem t;
    t.start(1);
    t.feed(1, PrimaryTimingPacket({}));
    // The device vanishes after the packet is queued but before any poll, so three ticks read
    // nothing and the time panel stays "?".
    t.line(1).vanished = true;
    t.tick(3);
    EXPECT_FALSE(t.sys.ports[0].rxSeen);
    EXPECT_EQ(t.main("Panel_Time"), "?");
}

}  // namespace
}  // namespace zm::test
