// What the raw packet monitor shows, filters and keeps.
#include "ui/raw_packet_monitor.h"

#include <gtest/gtest.h>

#include "serial/transport.h"
#include "support/test_system.h"

namespace zm::test {
namespace {

struct RawMonitorTest : ::testing::Test {
    // COM 3 is started, so every record below names COM 3.
    RawMonitorTest() {
        t.start(3);
        t.tick(4);  // past the wake-up request
        t.ui.showForm(kForm);
        t.ui.clear(kForm, kMemo);
    }
    std::string memo() { return t.text(kForm, kMemo); }
    // Goes through SendPacket, so the monitor records a transmit on the selected port.
    void send(const std::string& hex) {
        Bytes p = Hex(hex);
        SendPacket(t.sys, PortSelected, static_cast<int>(p.size()), p.data());
    }
    // Feeds the bytes on port 3 and ticks once so the receive path processes them.
    void receive(const std::string& hex) {
        t.feed(3, Hex(hex));
        t.tick();
    }
    static constexpr const char* kForm = "TForm_RawPkts";
    static constexpr const char* kMemo = "Memo_RawPkts";
    TestSystem t;
};

TEST_F(RawMonitorTest, RecordFormats) {
    Bytes ab = PrimaryTimingPacket({});
    t.feed(3, ab);
    t.tick();
    std::string dump;
    // The data line is each payload byte after the id, as two hex digits and a space. For the
    // primary timing packet that is 17 bytes, matching the Data Length shown.
    for (std::size_t i = 1; i < ab.size(); ++i) dump += ToHex({ab[i]}) + " ";
    EXPECT_EQ(memo(), "\r\nReceive COM 3 Packet ID: 8F-AB  Data Length: 17\r\n" + dump + "\r\n");

    t.ui.clear(kForm, kMemo);
    send("25");
    // A packet with no data bytes gets no data line, only the header.
    EXPECT_EQ(memo(), "\r\nTransmit COM 3 Packet ID: 25  Data Length: 0\r\n");

    t.ui.clear(kForm, kMemo);
    t.ui.setChecked(kForm, "CheckBox_IDs", true);
    send("8E A3 05");
    // With CheckBox_IDs checked, the record stops at the header: no data line and no closing line
    // break.
    EXPECT_EQ(memo(), "\r\nTransmit COM 3 Packet ID: 8E-A3  Data Length: 2");
}

TEST_F(RawMonitorTest, Filters) {
    struct Case {
        const char* box;
        const char* packet;
        bool transmit;
        bool shown;
    };
    const Case cases[] = {
        {"CheckBox_Main", "8E AB 00", true, false},
        {"CheckBox_Main", "8F AB 00", false, false},
        {"CheckBox_Main", "27", true, false},
        {"CheckBox_Main", "6D 01", false, false},
        {"CheckBox_Main", "8E A5", true, true},
        {"CheckBox_8FAE", "8E AE 01 05", true, true},
        {"CheckBox_8FAE", "8F AE 01 05", false, false},
        {"CheckBox_8FAF", "8F AF 02", false, false},
        {"CheckBox_8FAF", "8F AE 02", false, true},
        {"CheckBox_Tx", "8E A5", true, false},
        {"CheckBox_Tx", "8F A5 00", false, true},
        {"CheckBox_Rx", "8F A5 00", false, false},
    };
    // Each case unchecks one box, sends or receives one packet, then checks the box again, so each
    // case sees only its own box cleared.
    for (const Case& c : cases) {
        t.ui.clear(kForm, kMemo);
        t.ui.setChecked(kForm, c.box, false);
        if (c.transmit)
            send(c.packet);
        else
            receive(c.packet);
        EXPECT_EQ(!memo().empty(), c.shown) << c.box << " " << c.packet;
        t.ui.setChecked(kForm, c.box, true);
    }
}

TEST_F(RawMonitorTest, PauseHiddenWindowAndLineBound) {
    t.click(kForm, "Button_Pause");
    EXPECT_EQ(t.text(kForm, "Button_Pause"), "Resume");
    send("25");
    EXPECT_EQ(memo(), "");
    t.click(kForm, "Button_Pause");
    EXPECT_EQ(t.text(kForm, "Button_Pause"), "Pause");

    // 200 two-line records would be 400 lines, but the memo is held near 300, and the newest
    // record must still end the text.
    for (int i = 0; i < 200; ++i) send("25");  // two lines per record
    EXPECT_LE(t.ui.lineCount(kForm, kMemo), 302);
    EXPECT_GE(t.ui.lineCount(kForm, kMemo), 300);
    const std::string tail = "Transmit COM 3 Packet ID: 8E-A5  Data Length: 1\r\nA5 \r\n";
    send("8E A5");
    ASSERT_GE(memo().size(), tail.size());
    EXPECT_EQ(memo().substr(memo().size() - tail.size()), tail);
    EXPECT_LE(t.ui.lineCount(kForm, kMemo), 303);

    // Closing the form empties the memo, and a hidden form gets no records.
    t.sys.events.fire(kForm, kForm, Event::Close);
    EXPECT_EQ(memo(), "");
    t.ui.setVisible(kForm, kForm, false);
    send("25");
    EXPECT_EQ(memo(), "");
}

TEST(RawRecord, LongestPayloadIsWhole) {
    Bytes payload(511, 0xAB);
    RawFilters f;
    // Port index 0 prints as COM 1. A 511-byte payload is kept whole: the header, plus three
    // characters per byte, plus the closing line break.
    std::string r = FormatRawRecord(f, 0, 511, payload.data(), 0x8F, kDirReceive);
    EXPECT_EQ(r.size(),
              std::string("\r\nReceive COM 1 Packet ID: 8F-AB  Data Length: 511\r\n").size() +
                  511 * 3 + 2);
    // A direction value other than the known ones yields an empty record.
    EXPECT_TRUE(FormatRawRecord(f, 0, 1, payload.data(), 0x8F, 7).empty());
}

}  // namespace
}  // namespace zm::test
