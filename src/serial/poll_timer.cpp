/*
 * Drives receiving and the port wake-up sequences from one periodic tick, and carries out the main
 * window's multi-port commands. Each tick steps every open port's breakCountdown and polls it. A
 * ten-phase counter then spreads report requests, row expiry and the cycle end over ten ticks.
 * rxSeen is collected during a cycle and moved into wasActive at its end, which drives the button
 * colours and quiet-port closing. Menu commands mostly just arm countdowns that later ticks act
 * on.
 */
#include "serial/poll_timer.h"

#include "commands/commands.h"
#include "core/format.h"
#include "core/system.h"
#include "logging/log_records.h"
#include "reports/dispatch.h"
#include "reports/satellite_reports.h"
#include "serial/port_selection.h"
#include "serial/transport.h"
#include "ui/variants/scpi_console.h"

namespace zm {

namespace {

constexpr char kMain[] = "TForm_Main";

bool NoOptions(const System& sys) {
    return !sys.optOddParity && !sys.opt19200;
}

// Steps the wake-up once per tick. 6 and 5 count down to 4, and 4 sends the 19200 text wake-up or,
// with no options, raises break. 3 counts down to 2, 2 drops the break, and 1 asks for signal
// levels unless at 19200. 0 is idle, so break is held for two ticks.
void AdvanceWakeUp(System& sys, PortContext& ctx) {
    SerialDevice& dev = *ctx.handle;
    const int n = ctx.breakCountdown;
    if (n == 4) {
        if (sys.opt19200) {
            // Units at 19200 baud are woken by a text command at 7 data bits, odd parity.
            ConfigureLine(dev, 19200, 7, kParityOdd, kOneStopBit);
            WriteText("\r\nvrk:port 2\r\n", ctx);
            sys.serial.sleepMs(100);
            ConfigureLine(dev, 19200, 8, kParityNone, kOneStopBit);
            sys.ui.setColour(kMain, "Shape_TxLED", kGreen);
        }
        ctx.breakCountdown = 3;
        if (NoOptions(sys)) dev.setBreak(true);
    } else if (n > 2) {
        --ctx.breakCountdown;
    } else if (n == 2) {
        ctx.breakCountdown = 1;
        if (NoOptions(sys)) dev.setBreak(false);
    } else if (n == 1) {
        ctx.breakCountdown = 0;
        if (!sys.opt19200) SendRequestSignalLevels(sys, ctx.portIndex);
    }
}

// An LED a sender turned green is seen green on one tick and greyed on the next, so it stays lit
// for one to two ticks.
void DecayLed(System& sys, const char* shape, bool& lit) {
    if (lit) {
        sys.ui.setColour(kMain, shape, kGrey);
        lit = false;
    }
    lit = sys.ui.colour(kMain, shape) == kGreen;
}

// Runs every tenth tick. Open ports that received nothing are re-armed for a wake-up. A
// closeQuietCountdown of 2 closes quiet ports at the second cycle end, and each cycle with a
// nonzero breakAllCountdown re-arms every open port.
void CycleEnd(System& sys) {
    // The Custom menu is hidden unless variantSeen was set since the previous cycle end.
    if (!sys.variantSeen && sys.customMenuSet) HideCustomMenu(sys);
    sys.variantSeen = false;
    for (PortContext& ctx : sys.ports.ports) {
        ctx.wasActive = ctx.rxSeen;
        ctx.rxSeen = false;
        if (ctx.isOpen && !ctx.wasActive) ctx.breakCountdown = 4;
    }
    if (!sys.selected().wasActive) ResetDisplays(sys, false);
    RepaintPortPanels(sys);
    if (sys.poll.closeQuietCountdown != 0 && --sys.poll.closeQuietCountdown == 0)
        CloseQuietPorts1Click(sys);
    if (sys.poll.breakAllCountdown > 0) {
        --sys.poll.breakAllCountdown;
        for (PortContext& ctx : sys.ports.ports)
            if (ctx.isOpen) ctx.breakCountdown = 4;
    }
}

// Frees a port that is neither selected nor monitored any more.
void CloseUnlessSelected(System& sys, PortContext& ctx) {
    ctx.monitored = false;
    if (!sys.isSelected(ctx)) ClosePort(ctx);
}

}  // namespace

void Timer_ZPAKTimer(System& sys) {
    if (sys.scpiMode) {
        ScpiPoll(sys);
        return;
    }
    DecayLed(sys, "Shape_TxLED", sys.poll.txLedLit);
    DecayLed(sys, "Shape_RxLED", sys.poll.rxLedLit);
    LogTick(sys);
    if (sys.displayHoldOff > 0) --sys.displayHoldOff;

    bool anyOpen = false;
    for (PortContext& ctx : sys.ports.ports) {
        if (!ctx.isOpen) continue;
        anyOpen = true;
        AdvanceWakeUp(sys, ctx);
        if (ctx.resetCountdown > 0) --ctx.resetCountdown;
        PollPort(sys, ctx, DispatchReport);
    }
    // The phase advances even with no port open, so the schedule keeps its place while all ports
    // are closed.
    if (++sys.poll.tickPhase == 10) sys.poll.tickPhase = 0;
    if (!anyOpen) return;

    switch (sys.poll.tickPhase) {
        case 1:
        case 6:
            if (sys.ui.formVisible("TForm_Meas")) SendRequestRawMeasurements(sys, PortSelected);
            break;
        case 2:
        case 7:
            if (sys.ui.formVisible("TForm_Track")) SendRequestTrackingStatus(sys, PortSelected);
            break;
        case 3:
        case 8:
            ExpireTrackingRows(sys);
            ExpireMeasurementRows(sys);
            break;
        case 9:
            CycleEnd(sys);
            break;
        default:
            break;
    }
}

void Panel17MouseDown(System& sys, int i) {
    PortContext& ctx = sys.ports[i];
    if (ctx.lineMode) return;
    if (!ctx.isOpen) {
        if (OpenExtraPort(sys, i) == 0) ctx.monitored = true;
    } else {
        ctx.monitored = !ctx.monitored;
        // Button face on the select button means the port is not the selected one, so only such a
        // port is closed here.
        if (!ctx.monitored && sys.ui.colour(kMain, SelectButton(i)) == kButtonFace) ClosePort(ctx);
    }
    RepaintPortPanels(sys);
}

void Panel_TxAllClick(System& sys) {
    // The panel's own colour is the Tx All state; SendPacket reads it back the same way.
    const bool on = sys.ui.colour(kMain, "Panel_TxAll") == kGreen;
    sys.ui.setColour(kMain, "Panel_TxAll", on ? kButtonFace : kGreen);
}

void OpenAllPorts1Click(System& sys) {
    // A port already open fails the probe in OpenExtraPort and is left as it is. The next loop
    // marks every open port as monitored, the selected one included.
    for (int i = 0; i < kPortCount; ++i) OpenExtraPort(sys, i);
    for (PortContext& ctx : sys.ports.ports)
        if (ctx.isOpen) ctx.monitored = true;
    RepaintPortPanels(sys);
}

void AutoFindAll1Click(System& sys) {
    OpenAllPorts1Click(sys);
    // The quiet check lands at the second cycle end, after the rest of this cycle and one full
    // cycle.
    sys.poll.closeQuietCountdown = 2;
}

void SendBreakToAll1Click(System& sys) {
    for (PortContext& ctx : sys.ports.ports)
        if (ctx.isOpen) ctx.breakCountdown = 4;
}

void CloseQuietPorts1Click(System& sys) {
    for (PortContext& ctx : sys.ports.ports)
        if (ctx.isOpen && !ctx.wasActive) CloseUnlessSelected(sys, ctx);
    RepaintPortPanels(sys);
}

void CloseAllPorts1Click(System& sys) {
    for (PortContext& ctx : sys.ports.ports)
        if (ctx.isOpen) CloseUnlessSelected(sys, ctx);
    RepaintPortPanels(sys);
}

void PopupMenu1Popup(System& sys, int i) {
    sys.poll.popupPort = i;
    sys.ui.setText(kMain, "SendBreak1", Sprintf("Send Break on COM%d", i + 1));
}

void SendBreak1Click(System& sys) {
    const int i = sys.poll.popupPort;
    if (i < 0 || i >= kPortCount) return;
    PortContext& ctx = sys.ports[i];
    if (!ctx.isOpen) return;
    ConfigureLine(*ctx.handle, sys.opt19200 ? 19200 : 9600, 8, kParityNone, kOneStopBit);
    ctx.breakCountdown = 4;
}

}  // namespace zm
