// Menus, confirmations, double-clicks, the Custom menu and closing of the main window.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include "support/test_system.h"

namespace zm::test {
namespace {

// Each test gets a TestSystem with COM1 open and the start-up ticks already run, so the COM1 send
// record is empty before the first action.
struct MainWindowTest : ::testing::Test {
    MainWindowTest() {
        t.start(1);
        t.tick(4);  // past the wake-up sequence
        t.clearSent(1);
    }
    // The send record is cleared before the click, so the returned list holds only the packets
    // this one click caused, in the order they were sent.
    std::vector<Bytes> click(const char* entry) {
        t.clearSent(1);
        t.click("TForm_Main", entry);
        return t.sent(1);
    }
    TestSystem t;
};

// Each row gives a menu entry, the exact packets it must send in order, and the form it must leave
// visible. Rows with no packets are entries that only open a window.
TEST_F(MainWindowTest, MenuCommands) {
    struct Case {
        const char* entry;
        std::vector<std::string> packets;
        const char* shows;  // form shown, or ""
    };
    const Case cases[] = {
        {"EnableDisciplining1", {"8E A3 05"}, ""},
        {"DisableDisciplining1", {"8E A3 04"}, ""},
        {"PlacePPS1", {"8E A3 00"}, ""},
        {"FastRecovery1", {"8E A3 01"}, ""},
        {"EnterManualHoldover1", {"8E A3 02"}, ""},
        {"LeaveManualHoldover1", {"8E A3 03"}, ""},
        {"RestartSelfSurvey1", {"8E A6 00"}, ""},
        {"ColdReset1", {"1E 4B"}, ""},
        {"OscillatorControlVoltage1", {}, "TForm_DAC"},
        {"GPSReceiver1", {"BB 00"}, ""},
        {"SerialCommunications1", {"BC FF"}, ""},
        {"TimingOutputs1", {"8E 4A", "8E A1", "8E A2"}, "TForm_Outputs"},
        {"SelfSurvey1", {"8E A9"}, ""},
        {"AccuratePosition1", {}, "TForm_Position"},
        {"PacketBroadcasts1", {"8E A5", "35", "8E 15"}, "TForm_Packets"},
        {"Disciplining1",
         {"8E A8 00", "8E A8 01", "8E A8 02", "8E A8 03", "8E A8 04"},
         "TForm_Disc"},
        {"Pro1", {"1F 00 00", "8E 41", "8E 42"}, "TForm_Product"},
        {"RawPackets1", {}, "TForm_RawPkts"},
        {"TrackingStatus1", {}, "TForm_Track"},
        {"RawMeasurements1", {}, "TForm_Meas"},
        {"Solutions1", {}, "TForm_Solutions"},
        {"TestModes1", {}, "TForm_Test"},
        {"Logging1", {}, "TForm_Log"},
        {"Diagnostics1", {"8E AF 00 01", "8E 41", "8E 42"}, "TForm_Diag"},
    };
    // Rows share one TestSystem, so windows opened by earlier rows stay open. Each click still
    // starts with an empty send record, so the packet check covers that row alone.
    for (const Case& c : cases) {
        std::vector<Bytes> want;
        // The whole list is compared at once, so an extra, missing or reordered packet fails the
        // row.
        for (const std::string& p : c.packets) want.push_back(Hex(p));
        EXPECT_EQ(click(c.entry), want) << c.entry;
        // A form name starting with the terminating character is the "" case, and then visibility
        // is not checked.
        if (*c.shows) {
            EXPECT_TRUE(t.ui.formVisible(c.shows)) << c.entry;
        }
    }
    // Modal set-up dialogs were shown and closed.
    EXPECT_EQ(t.ui.modalShown,
              (std::vector<std::string>{"TForm_GPS", "TForm_Serial", "TForm_Survey"}));
}

// Each entry is tried twice. First, Cancel must send nothing and raise exactly one OK/Cancel box
// with the given text and caption. Then Ok must send exactly the one packet.
TEST_F(MainWindowTest, Confirmations) {
    const std::string factory =
        "This operation will set all Zentrik configuration segments to their factory default "
        "settings.  Are you sure you want to proceed?";
    struct Case {
        const char* entry;
        std::string text, caption, packet;
    };
    const Case cases[] = {
        {"FactoryReset1", factory, "Factory Reset", "1E 46"},
        {"DefaultAllSegments1", factory, "Default All Segments", "8E 45 FF"},
        {"SaveAllSegments1",
         "This operation will save all Zentrik configuration segments to the EEPROM.  Are you "
         "sure you want to proceed?",
         "Save All Segments", "8E 4C FF"},
    };
    for (const Case& c : cases) {
        t.ui.messages.clear();
        // The queued answer is used by the next message box the click raises.
        t.ui.messageAnswers = {MsgResult::Cancel};
        EXPECT_TRUE(click(c.entry).empty()) << c.entry;
        // ASSERT ends the test if the count is wrong, so messages[0] below is never read from an
        // empty list.
        ASSERT_EQ(t.ui.messages.size(), 1u);
        EXPECT_EQ(t.ui.messages[0].text, c.text);
        EXPECT_EQ(t.ui.messages[0].caption, c.caption);
        EXPECT_EQ(t.ui.messages[0].buttons, MsgButtons::OkCancel);
        // The message list is not cleared here, so the second box is appended after the first and
        // is not checked.
        t.ui.messageAnswers = {MsgResult::Ok};
        EXPECT_EQ(click(c.entry), std::vector<Bytes>{Hex(c.packet)}) << c.entry;
    }
    EXPECT_EQ(t.sys.displayHoldOff, 8);  // the factory reset blanked with hold-off
}

// The critical status and a time of week of 4 are shown first, and Custom1 is made visible, so the
// warm reset has something to blank and hide.
TEST_F(MainWindowTest, WarmResetBlanksEverything) {
    t.feed(1, SupplementalTimingPacket({.critical = 1}));
    t.feed(1, PrimaryTimingPacket({.tow = 4}));
    t.tick();
    t.ui.setVisible("TForm_Main", "Custom1", true);
    EXPECT_EQ(t.main("Panel_Tow"), "4");
    // The warm reset sends the single packet 25, resets the time panel to "?" on white and greys
    // the major-status shape. The serial and logging panels keep their text.
    EXPECT_EQ(click("WarmReset1"), std::vector<Bytes>{Hex("25")});
    EXPECT_EQ(t.main("Panel_Tow"), "?");
    EXPECT_EQ(t.ui.colour("TForm_Main", "Panel_Tow"), kWhite);
    EXPECT_EQ(t.colour("Shape_MajB0"), kGrey);
    EXPECT_FALSE(t.ui.visible("TForm_Main", "Custom1"));
    EXPECT_EQ(t.main("Panel_Serial"), "COM1: 9600, 8-N-1");  // Tag 0 survives
    EXPECT_EQ(t.main("Panel_LogStatus"), "Logging Off");
}

// A double-click on GroupBox_Minor toggles the same three panels: the first shows them and the
// second hides them again.
TEST_F(MainWindowTest, DoubleClicksToggleHiddenPanels) {
    t.dblclick("TForm_Main", "GroupBox_Minor");
    for (const char* p : {"Panel_StatMin", "Panel_StatSpare1", "Panel_StatSpare2"})
        EXPECT_TRUE(t.ui.visible("TForm_Main", p)) << p;
    t.dblclick("TForm_Main", "GroupBox_Minor");
    for (const char* p : {"Panel_StatMin", "Panel_StatSpare1", "Panel_StatSpare2"})
        EXPECT_FALSE(t.ui.visible("TForm_Main", p)) << p;
    t.dblclick("TForm_Main", "GroupBox_Time");
    EXPECT_TRUE(t.ui.visible("TForm_Main", "Panel_TimeStat"));
    t.dblclick("TForm_Main", "GroupBox_Critical");
    EXPECT_TRUE(t.ui.visible("TForm_Main", "Panel_StatMaj"));
    // Cleared so that only the packet from the Label30 double-click is seen.
    t.clearSent(1);
    t.dblclick("TForm_Main", "Label30");
    EXPECT_EQ(t.sent(1), std::vector<Bytes>{Hex("3F 11")});
    // A single click, not a double-click, on the logging status panel opens the logging window.
    t.click("TForm_Main", "Panel_LogStatus");
    EXPECT_TRUE(t.ui.formVisible("TForm_Log"));
}

// The caption text of Custom1 chooses the window. Every caption sends 8E 41 first, and only Dravo
// and ZentrikES add a second packet. The plain "Custom" caption opens no window and sends only 8E
// 41.
TEST_F(MainWindowTest, CustomMenuOpensVariantWindow) {
    struct Case {
        const char* caption;
        const char* form;
        std::vector<std::string> extra;
    };
    const Case cases[] = {{"&Orlin", "TForm_Orlin", {}},
                          {"&VessaWR", "TForm_Vessa", {}},
                          {"&Pellin", "TForm_Pellin", {}},
                          {"&Tarvik", "TForm_Tarvik", {}},
                          {"&Olvenna", "TForm_Olvenna", {}},
                          {"&Dravo", "TForm_Dravo", {"8E AE 04 01"}},
                          {"&ZentrikES", "TForm_ZentrikES", {"8E AF 00 01"}},
                          {"F&ennick", "TForm_Lumetta", {}},
                          {"Custom", "", {}}};
    // Only the caption changes between rows, so the same menu item is reused for every variant.
    for (const Case& c : cases) {
        t.ui.setText("TForm_Main", "Custom1", c.caption);
        std::vector<Bytes> want{Hex("8E 41")};
        for (const std::string& e : c.extra) want.push_back(Hex(e));
        EXPECT_EQ(click("Custom1"), want) << c.caption;
        if (*c.form) {
            EXPECT_TRUE(t.ui.formVisible(c.form)) << c.caption;
        }
    }
}

// Closing the main window with a visible Custom1 sends one BC packet for Olvenna, Tarvik, Raskel
// and Gorvan, and nothing for Dravo. A hidden Custom1 sends nothing even with the Olvenna caption.
// In every row COM1 ends closed and quit is called.
TEST_F(MainWindowTest, ClosingReturnsVariantToItsProtocol) {
    struct Case {
        const char* caption;
        bool visible;
        std::string packet;  // "" = nothing sent
    };
    const Case cases[] = {{"&Olvenna", true, "BC FF 08 08 03 00 00 00 02 02 00"},
                          {"&Tarvik", true, "BC FF 08 08 03 00 00 00 20 20 00"},
                          {"&Raskel", true, "BC FF 08 08 02 01 00 00 20 20 00"},
                          {"&Gorvan", true, "BC FF 07 07 03 00 00 00 20 20 00"},
                          {"&Dravo", true, ""},
                          {"&Olvenna", false, ""}};
    for (const Case& c : cases) {
        // A fresh system for each row, because a close leaves the port shut and quit already
        // called for any later row.
        TestSystem s;
        s.start(1);
        s.tick(4);
        s.clearSent(1);
        s.ui.setText("TForm_Main", "Custom1", c.caption);
        s.ui.setVisible("TForm_Main", "Custom1", c.visible);
        // The Close event is fired straight at the form rather than through a menu.
        s.sys.events.fire("TForm_Main", "TForm_Main", Event::Close);
        std::vector<Bytes> want;
        // An empty packet text means the expected list stays empty.
        if (!c.packet.empty()) want.push_back(Hex(c.packet));
        EXPECT_EQ(s.sent(1), want) << c.caption;
        EXPECT_FALSE(s.sys.ports[0].isOpen);
        EXPECT_TRUE(s.ui.quitCalled);
    }
}

}  // namespace
}  // namespace zm::test
