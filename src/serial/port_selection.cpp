/*
 * Manages which COM port is selected and how extra ports are opened, closed and shown. Start-up
 * opens the selected port or quits. Run-time selection swaps the selected port while monitored
 * ports stay open. Each change ends in RepaintPortPanels, which derives both button colours of a
 * port from its flags.
 */
#include "serial/port_selection.h"

#include <string>

#include "core/format.h"
#include "core/system.h"
#include "serial/transport.h"
#include "ui/forms/forms.h"

namespace zm {

namespace {

constexpr char kMain[] = "TForm_Main";

}  // namespace

std::string SelectButton(int i) {
    return "Panel" + std::to_string(i + 1);
}

std::string MonitorButton(int i) {
    return "Panel" + std::to_string(i + 17);
}

void HideCustomMenu(System& sys) {
    sys.ui.setVisible(kMain, "Custom1", false);
    sys.ui.setText(kMain, "Custom1", "Custom");
    sys.customMenuSet = false;
}

void ShowSelectedPort(System& sys) {
    sys.ui.setText(kMain, "Panel_Serial",
                   sys.opt19200 ? Sprintf("COM%d: 19200, 8-N-1", sys.selectedPort)
                                : Sprintf("COM%d: 9600, 8-N-1", sys.selectedPort));
    sys.ui.setAppTitle(Sprintf("%d ZentrikMon", sys.selectedPort));
}

bool MainFormCreate(System& sys) {
    PortContext& ctx = sys.selected();
    if (OpenPort(sys, ctx, ComDeviceName(sys.selectedPort), sys.selectedPort - 1) != 0) {
        sys.ui.messageBox(Sprintf("Could not initialize COM%d.", sys.selectedPort),
                          "Serial Port Error", MsgButtons::Ok);
        sys.ui.quit(1);
        return false;
    }
    // Step 4 starts the wake-up on the first tick, two ticks sooner than the 6 an extra port gets.
    ctx.breakCountdown = 4;
    ShowSelectedPort(sys);
    sys.customMenuSet = false;
    // selectedPort - 1 is the port index, so COM5 colours Panel5.
    sys.ui.setColour(kMain, SelectButton(sys.selectedPort - 1), kYellow);
    sys.ui.setVisible(kMain, "Diagnostics1", sys.diagnosticsEnabled);
    return true;
}

void MainFormDestroy(System& sys) {
    for (PortContext& ctx : sys.ports.ports)
        if (ctx.isOpen) ClosePort(ctx);
}

bool ProbePort(System& sys, int portIndex) {
    // Opening and closing at once: a device held by anyone, this program included, fails.
    return sys.serial.open(sys.comMap.path(portIndex + 1)) != nullptr;
}

int OpenExtraPort(System& sys, int portIndex) {
    if (!ProbePort(sys, portIndex)) return -1;
    PortContext& ctx = sys.ports[portIndex];
    int r = OpenPort(sys, ctx, ComDeviceName(portIndex + 1), portIndex);
    // 6 delays the wake-up by two ticks before step 4. A port this program already holds fails the
    // probe and gets -1.
    if (r == 0) ctx.breakCountdown = 6;
    return r;
}

void ResetDisplays(System& sys, bool holdOff) {
    // The hold-off is 8 ticks; the timer counts it down once per tick.
    if (holdOff) sys.displayHoldOff = 8;
    if (const FormDef* main = FindForm(kMain)) {
        for (const ControlDef& c : main->controls) {
            // Only controls with a nonzero tag are blanked: panels return to a white "?" and lamps
            // to grey.
            if (c.tag == 0) continue;
            if (c.kind == Kind::Panel) {
                sys.ui.setText(kMain, c.name, "?");
                sys.ui.setColour(kMain, c.name, kWhite);
            } else if (c.kind == Kind::Shape) {
                sys.ui.setColour(kMain, c.name, kGrey);
            }
        }
    }
    for (auto& list : sys.svSelectionList) list.fill(0);
    HideCustomMenu(sys);
    sys.variantSeen = false;
}

void RepaintPortPanels(System& sys) {
    for (int i = 0; i < kPortCount; ++i) {
        const PortContext& ctx = sys.ports[i];
        // Selected and monitored buttons show green if the port received in the last cycle and
        // yellow if not. A line-mode port shows cyan and any other port button face, which
        // Panel17MouseDown reads as not selected.
        std::uint32_t sel = i + 1 == sys.selectedPort ? (ctx.wasActive ? kGreen : kYellow)
                            : ctx.lineMode            ? kCyan
                                                      : kButtonFace;
        std::uint32_t mon = ctx.monitored  ? (ctx.wasActive ? kGreen : kYellow)
                            : ctx.lineMode ? kCyan
                                           : kButtonFace;
        sys.ui.setColour(kMain, SelectButton(i), sel);
        sys.ui.setColour(kMain, MonitorButton(i), mon);
    }
}

void Panel1MouseDown(System& sys, int i) {
    // Index -1 from Tx All, or any other out-of-range index, only repaints.
    if (i >= 0 && i < kPortCount) {
        PortContext& ctx = sys.ports[i];
        if (!ctx.lineMode && (ctx.isOpen || OpenExtraPort(sys, i) == 0)) {
            ResetDisplays(sys, false);
            sys.ui.setColour(kMain, SelectButton(i), ctx.wasActive ? kGreen : kYellow);
            // Fetched before selectedPort changes, so this is the port being left. It stays open
            // if it is monitored or is the one clicked.
            PortContext& previous = sys.selected();
            if (!previous.monitored && previous.portIndex != i) ClosePort(previous);
            sys.selectedPort = i + 1;
            ShowSelectedPort(sys);
        }
    }
    RepaintPortPanels(sys);
}

}  // namespace zm
