// Menus of TForm_Main. Entry hints name the packet an entry sends or asks for; the hint line of
// the main window shows them while the menu is open.
#include "ui/forms/main_menus.h"

#include <initializer_list>

#include "ui/forms/control_builders.h"

namespace zm::forms {

namespace {

// One menu line: its component name, its caption and the hint it shows.
struct Entry {
    const char* name;
    const char* caption;  // "-" makes a separator
    const char* hint;
};

// Appends the entries in list order, and each takes the same parent name.
void AddEntries(std::vector<ControlDef>& out, const char* parent,
                std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) out.push_back(MenuEntry(e.name, parent, e.caption, e.hint));
}

}  // namespace

// The menu bar component comes first. Each top-level item is followed by its own entries, and each
// entry is tied to its menu only by the parent name. Renaming a name such as "Control1" therefore
// means changing every entry that lists it as a parent.
void AddMainMenu(std::vector<ControlDef>& out) {
    out.push_back(Placed(Kind::MainMenu, "MainMenu_Main", "", "", {}));

    // In captions, "&" marks the next letter as the access key, so "&Control" is reached by its C.
    out.push_back(MenuEntry("Control1", "MainMenu_Main", "&Control"));
    AddEntries(out, "Control1",
               {
                   {"EnableDisciplining1", "&Enable Disciplining", "Packet 8E-A3"},
                   {"DisableDisciplining1", "&Disable Disciplining", "Packet 8E-A3"},
                   {"OscillatorControlVoltage1", "Oscillator &Control Voltage...", "Packet 8E-A0"},
                   {"N1", "-", ""},
                   {"PlacePPS1", "&Place PPS", "Packet 8E-A3"},
                   {"FastRecovery1", "&Fast Recovery", "Packet 8E-A3"},
                   {"N2", "-", ""},
                   {"EnterManualHoldover1", "Enter &Manual Holdover", "Packet 8E-A3"},
                   {"LeaveManualHoldover1", "&Leave Manual Holdover", "Packet 8E-A3"},
                   {"N3", "-", ""},
                   {"RestartSelfSurvey1", "Restart &Self-Survey", "Packet 8E-A6"},
                   {"N4", "-", ""},
                   {"WarmReset1", "&Warm Reset", "Packet 25"},
                   {"ColdReset1", "Cold &Reset", "Packet 1E"},
                   {"FactoryReset1", "Fac&tory Reset", "Packet 1E"},
               });

    // The item named "Help1" holds the Setup entries. Names stand as they are, whatever the
    // caption says.
    out.push_back(MenuEntry("Help1", "MainMenu_Main", "&Setup"));
    AddEntries(
        out, "Help1",
        {
            {"GPSReceiver1", "GPS &Receiver...", "Packet BB"},
            {"SerialCommunications1", "Serial &Communications...", "Packet BC"},
            {"TimingOutputs1", "&Timing Outputs...", "Packets 8E/8F-4B, A1, A2"},
            {"SelfSurvey1", "&Self-Survey...", "Packet 8E/8F-A9"},
            {"AccuratePosition1", "&Position...", "Packet 32"},
            {"PacketBroadcasts1", "Packet &Masks and Options...", "Packets 8E/8F-A5 and 35, 55"},
            {"Disciplining1", "&Disciplining...", "Packet 8E/8F-A8"},
            {"N5", "-", ""},
            {"SaveAllSegments1", "Save &All Segments", "Packet 8E-4C"},
            {"DefaultAllSegments1", "De&fault All Segments", "Packet 8E-45"},
        });

    // The Window entries carry empty hints.
    out.push_back(MenuEntry("Show1", "MainMenu_Main", "&Window"));
    AddEntries(out, "Show1",
               {
                   {"Pro1", "&Product Info...", ""},
                   {"RawPackets1", "&Raw Packets...", ""},
                   {"TrackingStatus1", "&Tracking Status...", ""},
                   {"RawMeasurements1", "Ra&w Measurements...", ""},
                   {"Solutions1", "&Solutions...", ""},
                   {"TestModes1", "Test &Modes...", ""},
                   {"Logging1", "&Logging...", ""},
               });
    // Factory-only: start-up shows it when the command line asks for diagnostics.
    out.push_back(Hidden(MenuEntry("Diagnostics1", "Show1", "&Diagnostics...")));

    out.push_back(MenuEntry("Help2", "MainMenu_Main", "&Help"));
    // "Help2" is the parent of About1. It is a different item from "Help1".
    out.push_back(MenuEntry("About1", "Help2", "&About Zentrik Mon..."));

    // Named and shown once a unit identifies its variant.
    out.push_back(Hidden(MenuEntry("Custom1", "MainMenu_Main", "C&ustom")));
}

// PopupMenu1 is the per-port menu named by the 16 select buttons. PopupMenu2 is the menu that the
// form and Tx All name.
void AddPortPopupMenus(std::vector<ControlDef>& out) {
    out.push_back(Placed(Kind::PopupMenu, "PopupMenu1", "", "", {}));
    // The pop-up handler rewrites the caption with the COM number it was opened on.
    out.push_back(MenuEntry("SendBreak1", "PopupMenu1", "Send Break"));

    out.push_back(Placed(Kind::PopupMenu, "PopupMenu2", "", "", {}));
    AddEntries(out, "PopupMenu2",
               {
                   {"OpenAllPorts1", "Open All Ports", ""},
                   {"AutoFindAll1", "Auto Find All", ""},
                   {"N6", "-", ""},
               });
    // This entry is built apart from the rest because Entry has no shortcut field. Splitting
    // PopupMenu2's entries into two AddEntries calls around it keeps their order.
    ControlDef sendBreakAll = MenuEntry("SendBreakToAll1", "PopupMenu2", "Send Break To All");
    sendBreakAll.shortcut = "Ctrl+B";
    out.push_back(sendBreakAll);
    AddEntries(out, "PopupMenu2",
               {
                   {"N7", "-", ""},
                   {"CloseQuietPorts1", "Close Quiet Ports", ""},
                   {"CloseAllPorts1", "Close All Ports", ""},
               });
}

}  // namespace zm::forms
