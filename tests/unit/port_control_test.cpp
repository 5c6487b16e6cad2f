// Command line, start-up, port selection, the poll tick and the multi-port commands.
#include <gtest/gtest.h>

#include "serial/command_line.h"
#include "serial/poll_timer.h"
#include "serial/port_selection.h"
#include "serial/transport.h"
#include "support/test_system.h"

namespace zm::test {
namespace {

// The prefix may be "-" or "/", and a bare word is ignored. d sets diagnostics, i sets diagnostics
// and odd parity, x sets neither, and -n alone sets 19200. Ports 0 and 17 parse but are not valid,
// and non-digits such as "ab" leave port 0.
TEST(CommandLineParse, Table) {
    struct Case {
        std::vector<std::string> args;
        int port;
        bool diag, odd, n19200, valid;
    };
    const Case cases[] = {
        {{}, 0, false, false, false, false},          {{"-d5"}, 5, true, false, false, true},
        {{"/i2"}, 2, true, true, false, true},        {{"-x7", "-n"}, 7, false, false, true, true},
        {{"-i3", "-n"}, 3, true, true, true, true},   {{"-d0"}, 0, true, false, false, false},
        {{"-d17"}, 17, true, false, false, false},    {{"x"}, 0, false, false, false, false},
        {{"-d"}, 0, true, false, false, false},       {{"-xab"}, 0, false, false, false, false},
        {{"-x3", "n"}, 3, false, false, false, true},
    };
    for (const Case& c : cases) {
        CommandLine cl = ParseCommandLine(c.args);
        // Failure messages name only the first argument.
        std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(cl.selectedPort, c.port) << what;
        EXPECT_EQ(cl.diagnosticsEnabled, c.diag) << what;
        EXPECT_EQ(cl.optOddParity, c.odd) << what;
        EXPECT_EQ(cl.opt19200, c.n19200) << what;
        EXPECT_EQ(cl.portValid(), c.valid) << what;
    }
}

// ports[] is zero-based while COM numbers and line() are one-based, so COM3 is ports[2] and
// line(3). Start sets a break countdown of 4 and leaves the Diagnostics menu hidden by default.
TEST(Startup, OpensSelectedPortAndShowsIt) {
    TestSystem t;
    t.sys.opt19200 = true;
    t.sys.optOddParity = true;
    t.start(3);
    EXPECT_TRUE(t.sys.ports[2].isOpen);
    EXPECT_EQ(t.sys.ports[2].breakCountdown, 4);
    EXPECT_EQ(t.main("Panel_Serial"), "COM3: 19200, 8-N-1");
    EXPECT_EQ(t.ui.appTitle, "3 ZentrikMon");
    EXPECT_EQ(t.colour("Panel3"), kYellow);
    EXPECT_FALSE(t.ui.visible("TForm_Main", "Diagnostics1"));
    EXPECT_EQ(t.line(3).settings.at(0).parity, kParityOdd);  // odd parity wins
}

// The port number is set directly instead of calling start, so that MainFormCreate meets the busy
// COM4 itself and must fail, show one error, quit and set a nonzero exit code.
TEST(Startup, UnopenablePortEndsTheProgram) {
    TestSystem t;
    t.line(4).busy = true;
    t.sys.selectedPort = 4;
    EXPECT_FALSE(MainFormCreate(t.sys));
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, "Could not initialize COM4.");
    EXPECT_EQ(t.ui.messages[0].caption, "Serial Port Error");
    EXPECT_TRUE(t.ui.quitCalled);
    EXPECT_NE(t.ui.exitCode, 0);
}

TEST(Startup, DiagnosticsMenuFollowsOption) {
    TestSystem t;
    t.sys.diagnosticsEnabled = true;
    t.start(1);
    EXPECT_TRUE(t.ui.visible("TForm_Main", "Diagnostics1"));
}

// Default options send a break, as on then off, and then 27. Odd parity skips the break but still
// sends 27. 19200 skips both and writes the text command instead. In every case the countdown set
// to 4 at start reaches 0 after 4 ticks.
TEST(WakeUp, SequencesByOption) {
    struct Case {
        bool odd, n19200;
        std::vector<bool> breaks;
        bool sends27;
        bool sendsText;
    };
    const Case cases[] = {{false, false, {true, false}, true, false},
                          {true, false, {}, true, false},
                          {false, true, {}, false, true}};
    for (const Case& c : cases) {
        TestSystem t;
        t.sys.optOddParity = c.odd;
        t.sys.opt19200 = c.n19200;
        t.start(1);
        t.tick(4);
        FakeLine& l = t.line(1);
        EXPECT_EQ(l.breaks, c.breaks) << c.odd << c.n19200;
        // The text command is searched for in the raw bytes written to the line.
        const std::string wire(l.tx.begin(), l.tx.end());
        EXPECT_EQ(wire.find("\r\nvrk:port 2\r\n") != std::string::npos, c.sendsText);
        EXPECT_EQ(t.sent(1) == std::vector<Bytes>{Hex("27")}, c.sends27) << c.odd << c.n19200;
        if (c.n19200) {
            // Text at 7 data bits and odd parity, then back to 8-N-1, with a 100 ms pause.
            ASSERT_GE(l.settings.size(), 3u);
            EXPECT_EQ(l.settings[1].dataBits, 7);
            EXPECT_EQ(l.settings[1].parity, kParityOdd);
            EXPECT_EQ(l.settings[2].dataBits, 8);
            // The first recorded sleep is the pause between the text and the switch back to 8 data
            // bits.
            EXPECT_EQ(t.serial.slept.front(), 100);
        }
        EXPECT_EQ(t.sys.ports[0].breakCountdown, 0);
    }
}

// After a cycle with data, the port counts as active and Panel1 is green. One silent cycle of 10
// more ticks marks it inactive, blanks the time to "?" and turns Panel1 yellow. 4 ticks later a
// fresh break, on then off, has been sent.
TEST(QuietPort, SelectedSilentUnitIsBlankedAndWokenEveryCycle) {
    TestSystem t;
    t.start(1);
    t.feed(1, PrimaryTimingPacket({.tow = 5}));
    t.tick(9);  // to the first cycle end
    EXPECT_EQ(t.main("Panel_Tow"), "5");
    EXPECT_TRUE(t.sys.ports[0].wasActive);
    EXPECT_EQ(t.colour("Panel1"), kGreen);
    // Cleared so only the breaks from the re-wake are checked.
    t.line(1).breaks.clear();
    t.tick(10);  // a silent cycle
    EXPECT_FALSE(t.sys.ports[0].wasActive);
    EXPECT_EQ(t.main("Panel_Tow"), "?");
    EXPECT_EQ(t.colour("Panel1"), kYellow);
    t.tick(4);
    EXPECT_EQ(t.line(1).breaks, (std::vector<bool>{true, false}));
}

// The customMenuSet and variantSeen flags are set by hand. The plain timing packets keep the port
// active, yet after a further cycle Custom1 is hidden and its caption reset to "Custom", so hiding
// does not depend on port activity alone.
TEST(QuietPort, CustomMenuDropsWhenVariantStopsReporting) {
    TestSystem t;
    t.start(1);
    t.ui.setVisible("TForm_Main", "Custom1", true);
    t.ui.setText("TForm_Main", "Custom1", "&Vessa");
    t.sys.customMenuSet = true;
    t.sys.variantSeen = true;
    t.feed(1, PrimaryTimingPacket({}));  // the unit itself stays alive
    t.tick(9);
    t.feed(1, PrimaryTimingPacket({}));
    EXPECT_TRUE(t.ui.visible("TForm_Main", "Custom1"));
    t.tick(10);
    EXPECT_FALSE(t.ui.visible("TForm_Main", "Custom1"));
    EXPECT_EQ(t.main("Custom1"), "Custom");
}

// A left press on a port panel selects that port. The previous port is closed unless it is
// monitored. A busy port leaves the selection unchanged, and a right press neither selects nor
// opens.
TEST(PortSelect, SwitchingPorts) {
    TestSystem t;
    t.start(1);
    t.mouseDown("TForm_Main", "Panel5");
    EXPECT_EQ(t.sys.selectedPort, 5);
    EXPECT_FALSE(t.sys.ports[0].isOpen);  // not monitored: closed
    EXPECT_TRUE(t.sys.ports[4].isOpen);
    EXPECT_EQ(t.main("Panel_Serial"), "COM5: 9600, 8-N-1");
    EXPECT_EQ(t.colour("Panel5"), kYellow);
    EXPECT_EQ(t.colour("Panel1"), kButtonFace);

    // A monitored previous port stays open.
    t.mouseDown("TForm_Main", "Panel21");  // monitor COM5
    EXPECT_TRUE(t.sys.ports[4].monitored);
    t.mouseDown("TForm_Main", "Panel2");
    EXPECT_EQ(t.sys.selectedPort, 2);
    EXPECT_TRUE(t.sys.ports[4].isOpen);

    // A port held by another program: nothing changes. A right press does nothing at all.
    t.line(9).busy = true;
    t.mouseDown("TForm_Main", "Panel9");
    EXPECT_EQ(t.sys.selectedPort, 2);
    t.mouseDown("TForm_Main", "Panel3", MouseButton::Right);
    EXPECT_EQ(t.sys.selectedPort, 2);
    EXPECT_FALSE(t.sys.ports[2].isOpen);
}

// A monitor button toggles monitoring and opens the port. Turning monitoring off closes the port
// only when it is not the selected one.
TEST(MultiPort, MonitorButtons) {
    TestSystem t;
    t.start(1);
    t.mouseDown("TForm_Main", "Panel18");  // COM2 opened as monitored
    EXPECT_TRUE(t.sys.ports[1].isOpen);
    EXPECT_TRUE(t.sys.ports[1].monitored);
    EXPECT_EQ(t.colour("Panel18"), kYellow);
    t.mouseDown("TForm_Main", "Panel18");  // unmonitored and not selected: closed
    EXPECT_FALSE(t.sys.ports[1].isOpen);
    EXPECT_EQ(t.colour("Panel18"), kButtonFace);

    t.mouseDown("TForm_Main", "Panel17");  // the selected port: monitored, stays open after
    t.mouseDown("TForm_Main", "Panel17");
    EXPECT_TRUE(t.sys.ports[0].isOpen);

    t.sys.ports[5].lineMode = true;  // line-mode ports ignore their monitor button
    t.mouseDown("TForm_Main", "Panel22");
    EXPECT_FALSE(t.sys.ports[5].isOpen);
}

// Over 40 ticks, four 10-tick cycles pass. Only COM3 answers, so it stays open and monitored, and
// its monitor panel is green. COM4 is closed. COM1 stays open because it is selected, but it loses
// monitoring.
TEST(MultiPort, AutoFindAllKeepsAnsweringPortsOnly) {
    TestSystem t;
    for (int com : {7, 8}) t.line(com).exists = false;
    t.start(1);
    t.click("TForm_Main", "AutoFindAll1");
    // Indices 6 and 7 are COM7 and COM8, which do not exist and so cannot open.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t.sys.ports[i].isOpen, i != 6 && i != 7) << i;
    // COM3 answers every second; everyone else stays quiet.
    for (int tick = 0; tick < 40; ++tick) {
        if (tick % 5 == 0) t.feed(3, PrimaryTimingPacket({}));
        t.tick();
    }
    EXPECT_TRUE(t.sys.ports[2].isOpen);
    EXPECT_TRUE(t.sys.ports[2].monitored);
    EXPECT_EQ(t.colour("Panel19"), kGreen);
    EXPECT_FALSE(t.sys.ports[3].isOpen);
    EXPECT_TRUE(t.sys.ports[0].isOpen);  // selected: stays open, loses monitoring
    EXPECT_FALSE(t.sys.ports[0].monitored);
}

// Starting on COM2 (index 1), Close All leaves that one port open but unmonitored.
TEST(MultiPort, CloseAllNeverClosesSelectedAndTxAllToggles) {
    TestSystem t;
    t.start(2);
    t.click("TForm_Main", "OpenAllPorts1");
    t.click("TForm_Main", "CloseAllPorts1");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t.sys.ports[i].isOpen, i == 1) << i;
    EXPECT_FALSE(t.sys.ports[1].monitored);
    // Each click on Panel_TxAll flips it between green and the button-face colour.
    t.click("TForm_Main", "Panel_TxAll");
    EXPECT_EQ(t.colour("Panel_TxAll"), kGreen);
    t.click("TForm_Main", "Panel_TxAll");
    EXPECT_EQ(t.colour("Panel_TxAll"), kButtonFace);
}

// The popup sender names the port in the Send Break caption. The 4 ticks let the start-up break
// finish, so the restored countdown of 4 comes from the menu. The re-sent line settings keep
// 19200.
TEST(MultiPort, BreakMenus) {
    TestSystem t;
    t.sys.opt19200 = true;
    t.start(1);
    EventArgs a;
    a.sender = "Panel1";
    t.sys.events.fire("TForm_Main", "PopupMenu1", Event::Popup, a);
    EXPECT_EQ(t.main("SendBreak1"), "Send Break on COM1");
    t.tick(4);
    t.click("TForm_Main", "SendBreak1");
    EXPECT_EQ(t.sys.ports[0].breakCountdown, 4);
    EXPECT_EQ(t.line(1).settings.back().baud, 19200);
    // Zeroed by hand so the 4 after Send Break To All must come from that command.
    t.sys.ports[0].breakCountdown = 0;
    t.click("TForm_Main", "SendBreakToAll1");
    EXPECT_EQ(t.sys.ports[0].breakCountdown, 4);
}

// With SCPI mode on, 12 ticks leave the start-up countdown at 4, the Tx LED unchanged, the fed
// time of week unshown and the tick phase at 0.
TEST(PollTick, ScpiModeStopsEverything) {
    TestSystem t;
    t.start(1);
    t.ui.setColour("TForm_Main", "Shape_TxLED", kGreen);
    t.sys.scpiMode = true;
    t.feed(1, PrimaryTimingPacket({.tow = 3}));
    t.tick(12);
    EXPECT_EQ(t.sys.ports[0].breakCountdown, 4);
    EXPECT_EQ(t.colour("Shape_TxLED"), kGreen);
    EXPECT_EQ(t.main("Panel_Tow"), "?");
    EXPECT_EQ(t.sys.poll.tickPhase, 0);
}

// The 4 start-up ticks plus 6 more make 10, so the next two ticks fall on phases 1 and 2. With the
// Meas and Track windows open, those ticks send 3A 00 and then 3C 00.
TEST(PollTick, PeriodicRequestsForVisibleWindows) {
    TestSystem t;
    t.start(1);
    t.tick(4);
    t.clearSent(1);
    t.ui.showForm("TForm_Meas");
    t.ui.showForm("TForm_Track");
    t.feed(1, PrimaryTimingPacket({}));  // keep the port active so nothing else is sent
    t.tick(6);                           // phases 5..0 then 1 and 2 come next
    t.clearSent(1);
    t.tick(2);  // phases 1 and 2
    EXPECT_EQ(t.sent(1), (std::vector<Bytes>{Hex("3A 00"), Hex("3C 00")}));
}

}  // namespace
}  // namespace zm::test
