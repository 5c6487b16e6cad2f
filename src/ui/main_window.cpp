/*
 * Binds the main window's menu entries, double-clicks, port panels, pop-up menu, timer and close
 * box to actions on the system, mostly sending a request to the selected port and then showing the
 * matching form. Each Install function registers handlers with sys.events, directly or through
 * OnClick, and InstallMainWindow runs them all. Every handler captures sys by reference, so the
 * System must outlive the event router. Custom1Click and MainFormClose both branch on the Custom1
 * menu caption: it picks the variant form to show and the serial codes sent when the window
 * closes.
 */
#include "ui/main_window.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "commands/commands.h"
#include "core/system.h"
#include "serial/poll_timer.h"
#include "serial/port_selection.h"
#include "serial/transport.h"

namespace zm {

namespace {

constexpr char kMain[] = "TForm_Main";

constexpr char kFactoryText[] =
    "This operation will set all Zentrik configuration segments to their factory default "
    "settings.  Are you sure you want to proceed?";
constexpr char kSaveText[] =
    "This operation will save all Zentrik configuration segments to the EEPROM.  Are you sure "
    "you want to proceed?";

// True only when the box returns Ok; any other result counts as a refusal.
bool Confirm(System& sys, const char* text, const char* caption) {
    return sys.ui.messageBox(text, caption, MsgButtons::OkCancel) == MsgResult::Ok;
}

// Wraps a no-argument action as a Click handler on a main-window control and ignores the event
// arguments; the action is captured by value, so it outlives this call.
void OnClick(System& sys, const char* control, std::function<void()> action) {
    sys.events.on(kMain, control, Event::Click, [action](const EventArgs&) { action(); });
}

// Flips visibility from the control's current state, so repeated double-clicks alternate between
// show and hide.
void ToggleVisible(System& sys, const char* control) {
    sys.ui.setVisible(kMain, control, !sys.ui.visible(kMain, control));
}

// Shared by warm and cold reset: the given reset command goes to the selected port, its
// resetCountdown is set to 5, and the displays are reset.
void ResetCommand(System& sys, void (*send)(System&, int)) {
    send(sys, PortSelected);
    sys.selected().resetCountdown = 5;
    ResetDisplays(sys, true);
}

// Control menu: the discipline entries send fixed codes, the resets also reset the displays, and a
// factory reset asks for confirmation first.
void InstallControlMenu(System& sys) {
    struct Action {
        const char* entry;
        int code;
    };
    // Maps each menu entry to its discipline command code; the codes are not in menu order, e.g.
    // EnableDisciplining1 sends 5 and PlacePPS1 sends 0.
    static constexpr std::array<Action, 6> kDiscipline = {{{"EnableDisciplining1", 5},
                                                           {"DisableDisciplining1", 4},
                                                           {"PlacePPS1", 0},
                                                           {"FastRecovery1", 1},
                                                           {"EnterManualHoldover1", 2},
                                                           {"LeaveManualHoldover1", 3}}};
    // Each handler captures its own code by value and sys by reference.
    for (const Action& a : kDiscipline)
        OnClick(sys, a.entry, [&sys, code = a.code] {
            SendDisciplineCommand(sys, PortSelected, static_cast<std::uint8_t>(code));
        });
    OnClick(sys, "OscillatorControlVoltage1", [&sys] { sys.ui.showForm("TForm_DAC"); });
    OnClick(sys, "RestartSelfSurvey1", [&sys] { SendSurveyCommand(sys, PortSelected, 0); });
    OnClick(sys, "WarmReset1", [&sys] { ResetCommand(sys, SendWarmReset); });
    OnClick(sys, "ColdReset1", [&sys] { ResetCommand(sys, SendColdReset); });
    // A cancelled confirmation returns before anything is sent or reset.
    OnClick(sys, "FactoryReset1", [&sys] {
        if (!Confirm(sys, kFactoryText, "Factory Reset")) return;
        SendFactoryReset(sys, PortSelected);
        ResetDisplays(sys, true);
    });
}

// Setup menu: most entries first request the current settings from the selected port, then open
// the form for them, some modally and some not.
void InstallSetupMenu(System& sys) {
    OnClick(sys, "GPSReceiver1", [&sys] {
        SendRequestRcvrConfig(sys, PortSelected);
        sys.ui.showModal("TForm_GPS");
    });
    OnClick(sys, "SerialCommunications1", [&sys] {
        SendRequestPortConfig(sys, PortSelected);
        sys.ui.showModal("TForm_Serial");
    });
    OnClick(sys, "TimingOutputs1", [&sys] {
        SendRequestPpsCharacteristics(sys, PortSelected);
        SendRequest10MHzPolarity(sys, PortSelected);
        SendRequestTimingFlags(sys, PortSelected);
        sys.ui.showForm("TForm_Outputs");
    });
    OnClick(sys, "SelfSurvey1", [&sys] {
        SendRequestSurveyParams(sys, PortSelected);
        sys.ui.showModal("TForm_Survey");
    });
    OnClick(sys, "AccuratePosition1", [&sys] { sys.ui.showForm("TForm_Position"); });
    OnClick(sys, "PacketBroadcasts1", [&sys] {
        SendRequestPacketMasks(sys, PortSelected);
        SendRequestIoOptions(sys, PortSelected);
        SendRequestDatum(sys, PortSelected);
        sys.ui.showForm("TForm_Packets");
    });
    // Sends one request for each disciplining parameter format from 0 through 4 before the form is
    // shown.
    OnClick(sys, "Disciplining1", [&sys] {
        for (int format = 0; format <= 4; ++format)
            SendRequestDiscParams(sys, PortSelected, static_cast<std::uint8_t>(format));
        // The DAC limit labels and edits are only ever made visible here; nothing in this handler
        // hides them when diagnostics are off.
        if (sys.diagnosticsEnabled)
            for (const char* c : {"Label_DACMin", "Label_DACMax", "Edit_DACMin", "Edit_DACMax"})
                sys.ui.setVisible("TForm_Disc", c, true);
        sys.ui.showForm("TForm_Disc");
    });
    // Saves only after Ok, addressing every segment at once through SegmentNumber::All.
    OnClick(sys, "SaveAllSegments1", [&sys] {
        if (Confirm(sys, kSaveText, "Save All Segments"))
            SendSaveSegment(sys, PortSelected, SegmentNumber::All);
    });
    // Reuses the factory-default warning text under its own caption.
    OnClick(sys, "DefaultAllSegments1", [&sys] {
        if (Confirm(sys, kFactoryText, "Default All Segments"))
            SendDefaultSegment(sys, PortSelected, SegmentNumber::All);
    });
}

// Window menu: Product and Diagnostics send requests before opening their forms, while the entries
// in kShows only open a form.
void InstallWindowMenu(System& sys) {
    OnClick(sys, "Pro1", [&sys] {
        SendRequestVersion(sys, PortSelected);
        SendRequestMfgParams(sys, PortSelected);
        SendRequestProdParams(sys, PortSelected);
        // Both version panels are set to ? after the requests go out and before the form opens.
        sys.ui.setText("TForm_Product", "Panel_App", "?");
        sys.ui.setText("TForm_Product", "Panel_Core", "?");
        sys.ui.showForm("TForm_Product");
    });
    struct Show {
        const char* entry;
        const char* form;
    };
    // Menu entry to form name for the entries that open a form without sending anything.
    static constexpr std::array<Show, 6> kShows = {{{"RawPackets1", "TForm_RawPkts"},
                                                    {"TrackingStatus1", "TForm_Track"},
                                                    {"RawMeasurements1", "TForm_Meas"},
                                                    {"Solutions1", "TForm_Solutions"},
                                                    {"TestModes1", "TForm_Test"},
                                                    {"Logging1", "TForm_Log"}}};
    for (const Show& s : kShows)
        OnClick(sys, s.entry, [&sys, form = s.form] { sys.ui.showForm(form); });
    OnClick(sys, "Diagnostics1", [&sys] {
        // Diagnostics mode is set to 1 on the selected port before the manufacturing and
        // production parameter requests.
        SendSetDiagMode(sys, PortSelected, 1);
        SendRequestMfgParams(sys, PortSelected);
        SendRequestProdParams(sys, PortSelected);
        sys.ui.showForm("TForm_Diag");
    });
    OnClick(sys, "About1", [&sys] { sys.ui.showModal("TForm_About"); });
    OnClick(sys, "Custom1", [&sys] { Custom1Click(sys); });
}

// Double-clicks on group boxes and labels toggle status panels, switch the temperature unit and
// request the EEPROM status.
void InstallDoubleClicks(System& sys) {
    // Same as OnClick, but registers a DblClick handler.
    auto dbl = [&sys](const char* control, std::function<void()> action) {
        sys.events.on(kMain, control, Event::DblClick, [action](const EventArgs&) { action(); });
    };
    dbl("GroupBox_Time", [&sys] { ToggleVisible(sys, "Panel_TimeStat"); });
    dbl("GroupBox_Critical", [&sys] { ToggleVisible(sys, "Panel_StatMaj"); });
    // The visibility of Panel_StatMin alone decides the new state of all three panels, so they end
    // up in step even if they differed before.
    dbl("GroupBox_Minor", [&sys] {
        const bool show = !sys.ui.visible(kMain, "Panel_StatMin");
        for (const char* c : {"Panel_StatMin", "Panel_StatSpare1", "Panel_StatSpare2"})
            sys.ui.setVisible(kMain, c, show);
    });
    // Flips the unit flag held on the System and relabels Label_Temp; the label and the panel
    // share this one toggle.
    auto toggleTemp = [&sys] {
        sys.useCelsius = !sys.useCelsius;
        sys.ui.setText(kMain, "Label_Temp", sys.useCelsius ? "Temp (deg C)" : "Temp (deg F)");
    };
    dbl("Label_Temp", toggleTemp);
    dbl("Panel_Temp", toggleTemp);
    auto eeprom = [&sys] { SendRequestEepromStatus(sys, PortSelected); };
    dbl("Label21", eeprom);
    dbl("Label30", eeprom);
    // A single click, not a double-click, opens the log form.
    OnClick(sys, "Panel_LogStatus", [&sys] { sys.ui.showForm("TForm_Log"); });
}

// Each port i gets a select button and a monitor button; only a left mouse-down reaches the
// handlers, and other buttons are ignored.
void InstallPortControls(System& sys) {
    for (int i = 0; i < kPortCount; ++i) {
        const std::string select = SelectButton(i);
        const std::string monitor = MonitorButton(i);
        sys.events.on(kMain, select, Event::MouseDown, [&sys, i](const EventArgs& a) {
            if (a.button == MouseButton::Left) Panel1MouseDown(sys, i);
        });
        sys.events.on(kMain, monitor, Event::MouseDown, [&sys, i](const EventArgs& a) {
            if (a.button == MouseButton::Left) Panel17MouseDown(sys, i);
        });
    }
    // Panel_TxAll passes -1 to the same port-select handler instead of a port index.
    sys.events.on(kMain, "Panel_TxAll", Event::MouseDown, [&sys](const EventArgs& a) {
        if (a.button == MouseButton::Left) Panel1MouseDown(sys, -1);
    });
    OnClick(sys, "Panel_TxAll", [&sys] { Panel_TxAllClick(sys); });
    OnClick(sys, "OpenAllPorts1", [&sys] { OpenAllPorts1Click(sys); });
    OnClick(sys, "AutoFindAll1", [&sys] { AutoFindAll1Click(sys); });
    OnClick(sys, "SendBreakToAll1", [&sys] { SendBreakToAll1Click(sys); });
    OnClick(sys, "CloseQuietPorts1", [&sys] { CloseQuietPorts1Click(sys); });
    OnClick(sys, "CloseAllPorts1", [&sys] { CloseAllPorts1Click(sys); });
    OnClick(sys, "SendBreak1", [&sys] { SendBreak1Click(sys); });
    // Panel names count from 1 and port indexes from 0: Panel3 gives n = 3 and port index 2. atoi
    // gives 0 when no digits follow, and the range check rejects it.
    sys.events.on(kMain, "PopupMenu1", Event::Popup, [&sys](const EventArgs& a) {
        // The sender is one of Panel1..Panel16.
        if (a.sender.rfind("Panel", 0) != 0) return;
        const int n = std::atoi(a.sender.c_str() + 5);
        if (n >= 1 && n <= kPortCount) PopupMenu1Popup(sys, n - 1);
    });
    sys.events.on(kMain, "Timer_ZPAK", Event::Timer,
                  [&sys](const EventArgs&) { Timer_ZPAKTimer(sys); });
    // Application hint text is shown in the main window's Panel_Stuff.
    sys.events.on("Application", "Application", Event::Hint,
                  [&sys](const EventArgs& a) { sys.ui.setText(kMain, "Panel_Stuff", a.text); });
}

// The five serial codes that return a variant unit to its own protocol, by Custom caption.
struct VariantSerial {
    // Holds up to seven captions; shorter entries leave empty views, which the lookup skips.
    std::array<std::string_view, 7> captions;
    PortConfig codes;
};

// Searches the table linearly and returns the first entry listing the caption, or nullptr when no
// entry does; captions are compared with their & marker, exactly as stored.
const VariantSerial* VariantSerialFor(std::string_view caption) {
    static const std::array<VariantSerial, 4> kTable = {{
        {{"&Tarvik"}, {8, 3, 0, 0, 0x20}},
        {{"&Vessa", "&VessaWR", "&Quillon", "&VessaC", "&Orlin", "&Raskel", "&Pellin"},
         {8, 2, 1, 0, 0x20}},
        {{"&Olvenna"}, {8, 3, 0, 0, 0x02}},
        {{"F&ennick", "&Gorvan"}, {7, 3, 0, 0, 0x20}},
    }};
    for (const VariantSerial& v : kTable)
        for (std::string_view c : v.captions)
            if (!c.empty() && c == caption) return &v;
    return nullptr;
}

}  // namespace

// Requests the manufacturing parameters, sets the diagnostics log item to index 0, then opens the
// form for the Custom1 caption; a caption not listed opens nothing.
void Custom1Click(System& sys) {
    SendRequestMfgParams(sys, PortSelected);
    sys.ui.setItemIndex("TForm_Diag", "ComboBox_LogItem", 0);
    const std::string caption = sys.ui.text(kMain, "Custom1");
    // Exact comparison against each listed name, & marker included.
    auto is = [&caption](std::initializer_list<std::string_view> names) {
        for (std::string_view n : names)
            if (caption == n) return true;
        return false;
    };
    if (is({"&Orlin"})) {
        sys.ui.showForm("TForm_Orlin");
    } else if (is({"&Vessa", "&VessaWR", "&Quillon", "&VessaC"})) {
        sys.ui.showForm("TForm_Vessa");
    } else if (is({"&Pellin"})) {
        sys.ui.showForm("TForm_Pellin");
    } else if (is({"&Tarvik"})) {
        sys.ui.showForm("TForm_Tarvik");
    } else if (is({"&Olvenna"})) {
        sys.ui.showForm("TForm_Olvenna");
    } else if (is({"&Dravo"})) {
        SendDravoRequestDelay(sys, PortSelected);
        sys.ui.showForm("TForm_Dravo");
    } else if (is({"&ZentrikES"})) {
        SendSetDiagMode(sys, PortSelected, 1);
        sys.ui.showForm("TForm_ZentrikES");
    } else if (is({"&Raskel", "F&ennick", "&Gorvan"})) {
        sys.ui.showForm("TForm_Lumetta");
    }
}

// Codes are sent only when Custom1 is visible and its caption has a table entry, so &Dravo and
// &ZentrikES send nothing. BusyDelay runs between that send and closing the ports, and every open
// port is then closed whatever the caption.
void MainFormClose(System& sys) {
    if (sys.ui.visible(kMain, "Custom1")) {
        if (const VariantSerial* v = VariantSerialFor(sys.ui.text(kMain, "Custom1"))) {
            SendSetPortConfig(sys, PortSelected, v->codes);
            BusyDelay(sys);
        }
    }
    // Ports that are not open are skipped.
    for (PortContext& ctx : sys.ports.ports)
        if (ctx.isOpen) ClosePort(ctx);
}

// Runs every installer, then binds the close box and the OK buttons of the port selection and
// About dialogs.
void InstallMainWindow(System& sys) {
    InstallControlMenu(sys);
    InstallSetupMenu(sys);
    InstallWindowMenu(sys);
    InstallDoubleClicks(sys);
    InstallPortControls(sys);
    // MainFormClose runs before quit(0), so the variant codes are sent while the ports are still
    // open.
    sys.events.on(kMain, kMain, Event::Close, [&sys](const EventArgs&) {
        MainFormClose(sys);
        sys.ui.quit(0);
    });
    sys.events.on("TForm_Comsel", "Button_OK", Event::Click,
                  [&sys](const EventArgs&) { sys.ui.closeForm("TForm_Comsel", ModalResult::Ok); });
    sys.events.on("TForm_About", "Button_OK", Event::Click,
                  [&sys](const EventArgs&) { sys.ui.closeForm("TForm_About", ModalResult::Ok); });
}

}  // namespace zm
