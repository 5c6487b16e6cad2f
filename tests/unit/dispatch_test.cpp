// Which packets are looked at, for which ports, and where they go.
#include "reports/dispatch.h"

#include <gtest/gtest.h>

#include <random>

#include "serial/poll_timer.h"
#include "serial/transport.h"
#include "support/test_system.h"

namespace zm::test {
namespace {

struct DispatchTest : ::testing::Test {
    DispatchTest() {
        t.start(1);
        t.ui.showForm("TForm_RawPkts");
    }
    // Current text of the raw packet memo; the tests search it for packet headers and the word
    // "Receive".
    std::string memo() { return t.text("TForm_RawPkts", "Memo_RawPkts"); }
    TestSystem t;
};

TEST_F(DispatchTest, OpenPortThatIsNeitherSelectedNorMonitoredIsOnlyMarkedAlive) {
    ASSERT_EQ(OpenPort(t.sys, t.sys.ports[2], ComDeviceName(3), 2), 0);
    t.feed(3, SupplementalTimingPacket({.discMode = 6}));
    t.tick();
    EXPECT_TRUE(t.sys.ports[2].rxSeen);
    EXPECT_EQ(t.sys.unitStatus[2].discMode, 0);
    EXPECT_TRUE(t.sent(3).empty());
    EXPECT_EQ(t.colour("Shape_RxLED"), kGrey);
    EXPECT_EQ(memo(), "");
}

// A monitored port decodes group-A reports into its own unitStatus slot and replies on its line.
// The main window panels and the Rx LED follow only the selected port, so they keep their blank
// state.
TEST_F(DispatchTest, MonitoredPortDecodesGroupAButStaysOffScreen) {
    ASSERT_EQ(OpenPort(t.sys, t.sys.ports[2], ComDeviceName(3), 2), 0);
    t.sys.ports[2].monitored = true;
    // Drops whatever opening the port sent, so sent(3) holds only the replies to this one packet.
    t.clearSent(3);
    t.feed(3, SupplementalTimingPacket({.discMode = 6, .temp = 31}));
    t.tick();
    EXPECT_EQ(t.sys.unitStatus[2].discMode, 6);
    // Exactly two one-byte packets go back, in this order.
    EXPECT_EQ(t.sent(3), (std::vector<Bytes>{Hex("24"), Hex("27")}));
    EXPECT_EQ(t.main("Panel_DMode"), "?");
    EXPECT_EQ(t.colour("Shape_RxLED"), kGrey);
    EXPECT_EQ(memo().find("Receive"), std::string::npos);
}

// The selected port lights the Rx LED and logs every packet, even IDs that no route decodes, such
// as 8F AF 33 and 99.
TEST_F(DispatchTest, SelectedPortLightsRxAndRecordsEveryPacket) {
    for (const char* pkt : {"8F AE 03 01", "8F AF 33 00", "8F AF 0D 01 02", "99 01"}) {
        t.feed(1, Hex(pkt));
    }
    t.tick();
    EXPECT_EQ(t.colour("Shape_RxLED"), kGreen);
    // The header gives ID and sub-ID, and the length counts every byte after the first ID byte.
    // For example, "8F AE 03 01" gives 8F-AE with length 3, and "99 01" gives 99 with length 1.
    EXPECT_NE(memo().find("Packet ID: 8F-AE  Data Length: 3"), std::string::npos);
    EXPECT_NE(memo().find("Packet ID: 8F-AF  Data Length: 3"), std::string::npos);
    EXPECT_NE(memo().find("Packet ID: 99  Data Length: 1"), std::string::npos);
    // The LED greys one to two ticks later.
    t.tick(2);
    EXPECT_EQ(t.colour("Shape_RxLED"), kGrey);
}

TEST_F(DispatchTest, HoldOffDropsEverythingForEightTicks) {
    t.click("TForm_Main", "WarmReset1");
    EXPECT_EQ(t.sent(1), std::vector<Bytes>{Hex("25")});
    EXPECT_EQ(t.sys.displayHoldOff, 8);
    EXPECT_EQ(t.sys.selected().resetCountdown, 5);
    // Clears anything the reset already wrote, so a "Receive" found later could only come from
    // dispatch during the hold-off.
    t.ui.clear("TForm_RawPkts", "Memo_RawPkts");
    // Seven ticks, each with a packet, all inside the eight-tick hold-off.
    for (int i = 0; i < 7; ++i) {
        t.feed(1, PrimaryTimingPacket({.tow = 7}));
        t.tick();
        EXPECT_EQ(t.main("Panel_Tow"), "?") << i;
        EXPECT_FALSE(t.sys.ports[0].rxSeen) << i;
    }
    EXPECT_EQ(memo().find("Receive"), std::string::npos);
    // After seven ticks a countdown of 5 would reach -2 if it kept going; it stops at 0.
    EXPECT_EQ(t.sys.selected().resetCountdown, 0);
    // The eighth tick ends the hold-off, so the next packet shows its tow of 7 on the main window.
    t.tick();
    t.feed(1, PrimaryTimingPacket({.tow = 7}));
    t.tick();
    EXPECT_EQ(t.main("Panel_Tow"), "7");
}

TEST_F(DispatchTest, ShortReportsReadZerosNotStaleBytes) {
    // A long packet leaves its bytes in the assembly buffer; a short one must not see them.
    t.feed(1, SupplementalTimingPacket({.survey = 77}));
    // A lone ID byte with no sub-ID and no data.
    t.feed(1, Hex("8F"));
    t.tick();
    // Sub-ID prints as 00 and length as 0, not as bytes left over from the long packet fed before
    // it.
    EXPECT_NE(memo().find("Packet ID: 8F-00  Data Length: 0\r\n"), std::string::npos);
}

TEST(DispatchFuzz, RandomStreamsNeverCrash) {
    TestSystem t;
    t.start(1);
    t.ui.showForm("TForm_RawPkts");
    ASSERT_EQ(OpenPort(t.sys, t.sys.ports[1], ComDeviceName(2), 1), 0);
    t.sys.ports[1].monitored = true;
    // A fixed seed makes each run feed the same stream, so a failure repeats.
    std::mt19937 rng(1234);
    // IDs and sub-IDs come from these lists so that many random packets reach a route rather than
    // being dropped at once.
    const Bytes ids = Hex("8F 47 6D 45 55 58 5A 5C 5F BB BC 56 10 03 00 FF");
    const Bytes subs = Hex("AB AC AE AF 20 A7 15 41 42 4A 4B A1 A2 A5 A8 A9 10 03");
    std::size_t fed = 0;
    while (fed < 3'000'000) {
        Bytes chunk;
        switch (rng() % 3) {
            case 0:  // raw noise
                for (int i = 0; i < 4000; ++i) chunk.push_back(static_cast<std::uint8_t>(rng()));
                break;
            case 1: {  // plausible packets of random length, some overlong
                Bytes p{ids[rng() % ids.size()], subs[rng() % subs.size()],
                        static_cast<std::uint8_t>(rng() % 20)};
                // One packet in four gets up to 1199 random data bytes; the rest get fewer than
                // 80.
                std::size_t len = rng() % 4 == 0 ? rng() % 1200 : rng() % 80;
                for (std::size_t i = 0; i < len; ++i) p.push_back(static_cast<std::uint8_t>(rng()));
                chunk = Frame(p);
                // A third of these frames are cut at a random point before their end.
                if (rng() % 3 == 0) chunk.resize(rng() % chunk.size());  // truncated
                break;
            }
            default:
                chunk = Frame(rng() % 2 ? SupplementalTimingPacket({}) : PrimaryTimingPacket({}));
                // Drops 0 to 7 trailing bytes of a real report, so some frames end early.
                chunk.resize(chunk.size() - rng() % 8);
        }
        fed += chunk.size();
        t.line(1 + static_cast<int>(rng() % 2)).feed(chunk);
        t.tick();
    }
    // Twenty idle ticks after the input stops, before the checks.
    t.tick(20);
    EXPECT_TRUE(t.sys.ports[0].isOpen);
    // However much was fed, the memo must hold no more than 300 + 40 lines.
    EXPECT_LE(t.ui.lineCount("TForm_RawPkts", "Memo_RawPkts"), 300 + 40);
}

}  // namespace
}  // namespace zm::test

namespace zm::test {
namespace {

// Route lookup table. Each packet is padded to three bytes and looked up by ID, sub-ID and third
// byte. For 8F AE, the third byte picks the decoder: 00 and 05 have one, 03 and 06 have none.
TEST(DispatchRoutes, Table) {
    struct Case {
        const char* packet;
        const char* decoder;  // nullptr: no decoder
        RouteGroup group;
    };
    const Case cases[] = {
        {"47", "DecodeSignalLevels", RouteGroup::A},
        {"6D", "DecodeSvSelection", RouteGroup::A},
        {"8F AB", "DecodePrimaryTiming", RouteGroup::A},
        {"8F AC", "DecodeSupplementalTiming", RouteGroup::A},
        {"8F AE 00", "DecodeOlvennaReport", RouteGroup::A},
        {"8F AE 05", "DecodeLumettaReport", RouteGroup::A},
        {"8F AE 03", nullptr, RouteGroup::A},
        {"8F AE 06", nullptr, RouteGroup::A},
        {"8F AF 02", "DecodeTimingEngine", RouteGroup::A},
        {"8F AF 0D", "DecodeInactiveVersion", RouteGroup::B},
        {"8F AF 0F", "DecodeFactoryDataStore", RouteGroup::B},
        {"8F AF 33", nullptr, RouteGroup::B},
        {"8F A5", "DecodePacketMasks", RouteGroup::B},
        {"BB", "DecodeRcvrConfig", RouteGroup::B},
        {"5C", "DecodeTrackingStatus", RouteGroup::B},
        {"8F 99", nullptr, RouteGroup::B},
        {"8E AB", nullptr, RouteGroup::B},
    };
    for (const Case& c : cases) {
        Bytes p = Hex(c.packet);
        // Zero padding gives one- and two-byte IDs the three arguments that FindRoute takes; "47"
        // becomes 47 00 00.
        p.resize(3, 0);
        const Route* r = FindRoute(p[0], p[1], p[2]);
        // A case with no decoder demands that there is no route at all, not just a route without a
        // name.
        if (!c.decoder) {
            EXPECT_EQ(r, nullptr) << c.packet;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.packet;
        EXPECT_STREQ(r->name, c.decoder) << c.packet;
        // A route must match both the decoder name and its group.
        EXPECT_EQ(r->group, c.group) << c.packet;
    }
}

}  // namespace
}  // namespace zm::test
