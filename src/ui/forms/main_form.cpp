// TForm_Main: the status display of the selected unit, the port buttons and the bottom strip.
// Component order is table order; the display reset walks it and blanks every Tag-1 panel and
// lamp, so every value panel and lamp below carries Tag 1 and nothing else does.
#include <array>
#include <vector>

#include "ui/forms/control_builders.h"
#include "ui/forms/form_tables.h"
#include "ui/forms/main_menus.h"

namespace zm::forms {

namespace {

using Controls = std::vector<ControlDef>;

// Rows of label + value panel (+ optional unit label) share one column layout per group.
constexpr int kLabelLeft = 8;
// Panels start just past the 60-wide labels at left 8 (8 + 60 = 68), which leaves a 4-pixel gap.
constexpr int kPanelLeft = 72;
constexpr int kPanelWidth = 80;
// Unit labels start 4 pixels right of the panels' right edge (72 + 80 = 152).
constexpr int kUnitLeft = 156;
constexpr int kPanelHeight = 17;
constexpr int kLabelHeight = 13;

// Five rows are placed 20 apart at tops 16, 36, 56, 76 and 96. The last panel ends at 113, inside
// the group's 121 height. Each label sits 2 pixels lower than its panel so that the text lines up
// with the panel's middle.
void AddTimeGroup(Controls& out) {
    const char* g = "GroupBox_Time";
    out.push_back(Group(g, "Time", {2, 0, 199, 121}, "Time: Packet 8F-AB"));
    struct Row {
        const char* label;
        const char* caption;
        const char* panel;
        const char* hint;
    };
    const Row rows[] = {
        {"Label_Time", "Time", "Panel_Time", ""},
        {"Label_Date", "Date", "Panel_Date", ""},
        {"Label_Week", "Week", "Panel_Week", "Week 0 started on Jan 6, 1980 at 00:00:00 UT"},
        {"Label_Tow", "TOW", "Panel_Tow", "Time Of Week: Seconds since Sunday at 00:00:00 GPS"},
        {"Label_UTCOffset", "UTC Offset", "Panel_UTCOffset", ""},
    };
    int top = 16;
    for (const Row& r : rows) {
        out.push_back(Text(r.label, g, r.caption, {kLabelLeft, top + 2, 60, kLabelHeight}));
        out.push_back(ValuePanel(r.panel, g, {kPanelLeft, top, kPanelWidth, kPanelHeight}, r.hint));
        top += 20;
    }
    // Top 98 puts "seconds" beside the fifth row, UTC Offset, whose panel top is 96.
    out.push_back(Text("Label_UTC", g, "seconds", {kUnitLeft, 98, 40, kLabelHeight}));
    // Empty until the first time report says which time scale the unit keeps.
    out.push_back(Text("Label_TMode1", g, "", {kUnitLeft, 18, 40, kLabelHeight},
                       "Timing Mode: GPS or UTC when time is known"));
    // Top 36 puts this hidden panel in the unit column beside the Date row.
    out.push_back(Hidden(ValuePanel("Panel_TimeStat", g, {kUnitLeft, 36, 32, kPanelHeight})));
}

// Three coordinate rows are placed 25 apart at 16, 41 and 66. They are followed by the survey row
// at 91, the receiver mode row at 116 and the GPS status row at 141. The last panel ends at 158,
// inside the 173-high group.
void AddPositionGroup(Controls& out) {
    const char* g = "GroupBox_Position";
    out.push_back(Group(g, "Position", {2, 124, 199, 173}, "Position: Packet 8F-AC"));
    struct Row {
        const char* label;
        const char* caption;
        const char* panel;
        const char* hint;
        const char* unitLabel;
        const char* unit;
    };
    const Row rows[] = {
        {"Label_Lat", "Latitude", "Panel_LatDec", "+ is North; - is South", "Label_LatUnit",
         "degrees"},
        {"Label_Lon", "Longitude", "Panel_LonDec", "+ is East; - is West", "Label_LonUnit",
         "degrees"},
        {"Label_Alt", "Altitude", "Panel_Alt", "WGS-84", "Label_AltUnit", "meters"},
    };
    int top = 16;
    for (const Row& r : rows) {
        out.push_back(Text(r.label, g, r.caption, {kLabelLeft, top + 2, 60, kLabelHeight}));
        out.push_back(ValuePanel(r.panel, g, {kPanelLeft, top, kPanelWidth, kPanelHeight}, r.hint));
        // Unlike the time rows, each position row carries its own unit label, at the same top + 2
        // as its caption.
        out.push_back(Text(r.unitLabel, g, r.unit, {kUnitLeft, top + 2, 40, kLabelHeight}));
        top += 25;
    }
    out.push_back(
        Text("Label_Survey", g, "Self-Survey Progress", {kLabelLeft, top + 2, 104, kLabelHeight}));
    // Left 116 clears the 104-wide survey label, which runs from 8 to 112.
    out.push_back(ValuePanel("Panel_Survey", g, {116, top, 48, kPanelHeight}));
    top += 25;
    // Mode and status texts run to twenty-odd characters: wide panels.
    out.push_back(Text("Label_RMode", g, "Rcvr Mode", {kLabelLeft, top + 2, 58, kLabelHeight}));
    // The 58-wide label ends at 66, where this panel starts. Its 127 width ends at 193, inside the
    // group's 199 width.
    out.push_back(ValuePanel("Panel_RMode", g, {66, top, 127, kPanelHeight}));
    top += 25;
    out.push_back(Text("Label_Stat2", g, "GPS Status", {kLabelLeft, top + 2, 58, kLabelHeight}));
    out.push_back(ValuePanel("Panel_Stat2", g, {66, top, 127, kPanelHeight}));
}

// Two rows are placed 24 apart, at tops 16 and 40. Each row follows the shared label, panel and
// unit columns.
void AddTimingGroup(Controls& out) {
    const char* g = "GroupBox_Timing";
    out.push_back(Group(g, "Timing Outputs", {2, 300, 199, 65}, "Timing Outputs: Packet 8F-AC"));
    out.push_back(Text("Label_PPSOffset", g, "PPS", {kLabelLeft, 18, 60, kLabelHeight}));
    out.push_back(ValuePanel("Panel_PPS", g, {kPanelLeft, 16, kPanelWidth, kPanelHeight}));
    // The time report rewrites this to "ns GPS" or "ns UTC".
    out.push_back(Text("Label_PPS", g, "ns", {kUnitLeft, 18, 40, kLabelHeight}));
    out.push_back(Text("Label_10MHZOffset", g, "10 MHz", {kLabelLeft, 42, 60, kLabelHeight}));
    out.push_back(ValuePanel("Panel_10MHZ", g, {kPanelLeft, 40, kPanelWidth, kPanelHeight}));
    out.push_back(Text("Label_10MHZUnit", g, "ppb", {kUnitLeft, 42, 40, kLabelHeight}));
}

// One alarm line: the names of its lamp and its label, the label's caption, and a hint that both
// share.
struct AlarmRow {
    const char* shape;
    const char* label;
    const char* caption;
    const char* hint;
};

// A lamp with its label; the hint goes on both so that it shows wherever the mouse rests.
void AddAlarmRow(Controls& out, const char* group, const AlarmRow& r, int top) {
    // The lamp sits 1 pixel lower than its label at left 8, and the label starts at 24, to the
    // right of the lamp.
    out.push_back(Lamp(r.shape, group, kLabelLeft, top + 1, r.hint));
    out.push_back(Text(r.label, group, r.caption, {24, top, 150, kLabelHeight}, r.hint));
}

// Five rows are placed 14 apart at tops 16 to 72. They appear in array order, whatever the name
// suffixes say, so reordering the array moves the lamps on screen.
void AddCriticalGroup(Controls& out) {
    const char* g = "GroupBox_Critical";
    out.push_back(Group(g, "Critical Alarms", {208, 0, 185, 90}, "Critical Alarms: Packet 8F-AC"));
    const AlarmRow rows[] = {
        {"Shape_MajB0", "Label_MajB0", "ROM/RAM Memory",
         "When red, a ROM or RAM memory check failed"},
        {"Shape_MajB6", "Label_MajB6", "RF PLL Lock", "When red, the RF PLL is unlocked"},
        {"Shape_MajB2", "Label_MajB2", "Power Supply",
         "When red, a power supply voltage is out of range"},
        {"Shape_MajB3", "Label_MajB3", "FPGA Check", "When red, the FPGA check failed"},
        {"Shape_MajB4", "Label_MajB4", "Oscillator Control Voltage",
         "When red, the oscillator control voltage is at a rail"},
    };
    int top = 16;
    for (const AlarmRow& r : rows) {
        AddAlarmRow(out, g, r, top);
        top += 14;
    }
    const char* ramHint = "When red, the RAM check failed";
    // The hidden RAM lamp, its label and the status panel go in a right-hand column at left 140.
    // They are not laid out by the row loop.
    out.push_back(Hidden(Lamp("Shape_MajB1", g, 140, 17, ramHint)));
    out.push_back(Hidden(Text("Label_MajB1", g, "RAM", {154, 16, 28, kLabelHeight}, ramHint)));
    out.push_back(Hidden(ValuePanel("Panel_StatMaj", g, {140, 40, 40, kPanelHeight})));
}

// Twelve rows are placed 13 apart at tops 16 to 159. The last label ends at 172, inside the
// 181-high group.
void AddMinorGroup(Controls& out) {
    const char* g = "GroupBox_Minor";
    out.push_back(Group(g, "Minor Alarms", {208, 92, 185, 181}, "Minor Alarms: Packet 8F-AC"));
    const AlarmRow rows[] = {
        {"Shape_MinB0", "Label_MinB0", "Oscillator Control Voltage",
         "When yellow, the oscillator control voltage is near a rail"},
        {"Shape_MinB1", "Label_MinB1", "Antenna Open", "When yellow, the antenna input is open"},
        {"Shape_MinB2", "Label_MinB2", "Antenna Short",
         "When yellow, the antenna input is shorted"},
        {"Shape_MinB3", "Label_MinB3", "Satellite Tracking",
         "When yellow, no usable satellites are being tracked"},
        {"Shape_MinB4", "Label_MinB4", "Oscillator Disciplining",
         "When yellow, the oscillator is not being disciplined"},
        {"Shape_MinB5", "Label_MinB5", "Self-Survey Activity",
         "When yellow, a self-survey is in progress"},
        {"Shape_MinB6", "Label_MinB6", "Stored Position", "When yellow, no position is stored"},
        {"Shape_MinB7", "Label_MinB7", "Leap Second Pending",
         "When yellow, a leap second is pending"},
        {"Shape_MinB8", "Label_MinB8", "Test Mode", "When yellow, the unit is in test mode"},
        {"Shape_MinB9", "Label_MinB9", "Position Questionable",
         "When yellow, the position is questionable"},
        {"Shape_MinB10", "Label21", "EEPROM Invalid",
         "When yellow, the EEPROM contents are invalid"},
        {"Shape_MinB11", "Label30", "Almanac", "When yellow, the almanac is incomplete or stale"},
    };
    // The last two rows keep the label names Label21 and Label30, which do not follow the
    // Label_MinB pattern. Code that finds these labels by name must use exactly those names.
    int top = 16;
    for (const AlarmRow& r : rows) {
        AddAlarmRow(out, g, r, top);
        top += 13;
    }
    // Beside the rows with short labels, so that shown they cover no text.
    out.push_back(Hidden(ValuePanel("Panel_StatMin", g, {140, 29, 40, kPanelHeight})));
    out.push_back(Hidden(ValuePanel("Panel_StatSpare1", g, {140, 94, 40, kPanelHeight})));
    out.push_back(Hidden(ValuePanel("Panel_StatSpare2", g, {140, 146, 40, kPanelHeight})));
}

// Each cell gives only its panel rectangle. The label's place is worked out from that rectangle,
// so moving a panel moves its label with it.
void AddDiscipliningGroup(Controls& out) {
    const char* g = "GroupBox_Disciplining";
    out.push_back(
        Group(g, "Disciplining Status", {208, 276, 284, 89}, "Disciplining Status: Packet 8F-AC"));
    struct Cell {
        const char* label;
        const char* caption;
        const char* panel;
        Rect panelRect;
        const char* hint;
    };
    const char* tempHint = "Double-click to toggle Celcius/Farenheit";
    // Labels above panels, read column by column; the first column is wide for the mode texts.
    const Cell cells[] = {
        {"Label_Loop", "Activity", "Panel_Loop", {6, 27, 112, kPanelHeight}, ""},
        {"Label_DMode", "Mode", "Panel_DMode", {6, 61, 112, kPanelHeight}, ""},
        {"Label_Holdover", "Holdover (sec)", "Panel_Holdover", {124, 27, 76, kPanelHeight}, ""},
        {"Label_DACVolt", "DAC Voltage", "Panel_DACVolt", {124, 61, 76, kPanelHeight}, ""},
        {"Label_DACVal", "DAC Value", "Panel_DACVal", {206, 27, 72, kPanelHeight}, ""},
        {"Label_Temp", "Temp (deg C)", "Panel_Temp", {206, 61, 72, kPanelHeight}, tempHint},
    };
    for (const Cell& c : cells) {
        const Rect& p = c.panelRect;
        // The label sits 13 pixels above its panel and has the panel's width. For example, a panel
        // at top 27 gets its label at 14, and a panel at 61 gets its label at 48.
        out.push_back(
            Text(c.label, g, c.caption, {p.left, p.top - 13, p.width, kLabelHeight}, c.hint));
        // The same hint goes on the label and on the panel, so the temperature hint shows over
        // both.
        out.push_back(ValuePanel(c.panel, g, p, c.hint));
    }
}

// Eight satellite rows are placed 26 apart at tops 30 to 212, with the SV panel at left 8 and the
// AMU panel at left 48. The last panel ends at 229, inside the 241-high group.
void AddLevelsGroup(Controls& out) {
    const char* g = "GroupBox_Levels";
    out.push_back(Group(g, "Signal Levels", {400, 0, 92, 241},
                        "Signal Levels: Packets 27, 47; Satellite Selection: Packets 24, 6D"));
    out.push_back(Text("Label_SV", g, "SV", {8, 14, 34, kLabelHeight}));
    out.push_back(Text("Label_AMU", g, "AMU", {48, 14, 38, kLabelHeight}));
    static constexpr std::array<const char*, 8> kSv = {"Panel_SV1", "Panel_SV2", "Panel_SV3",
                                                       "Panel_SV4", "Panel_SV5", "Panel_SV6",
                                                       "Panel_SV7", "Panel_SV8"};
    static constexpr std::array<const char*, 8> kAmu = {"Panel_AMU1", "Panel_AMU2", "Panel_AMU3",
                                                        "Panel_AMU4", "Panel_AMU5", "Panel_AMU6",
                                                        "Panel_AMU7", "Panel_AMU8"};
    const char* svHint = "When green, SV is used for fixes; when yellow, TRAIM reject";
    // The loop count comes from kSv, so kAmu must have at least as many entries; both hold 8.
    for (std::size_t i = 0; i < kSv.size(); ++i) {
        int top = 30 + static_cast<int>(i) * 26;
        out.push_back(ValuePanel(kSv[i], g, {8, top, 34, kPanelHeight}, svHint));
        out.push_back(ValuePanel(kAmu[i], g, {48, top, 38, kPanelHeight}));
    }
}

void AddLogStatus(Controls& out) {
    // The empty parent puts this panel on the form itself, below the Levels group, which ends at
    // 241.
    ControlDef c = Placed(Kind::Panel, "Panel_LogStatus", "", "Logging Off", {407, 251, 78, 17});
    c.colour = kButtonFace;
    c.hint = "When green, logging is active; when yellow, data logged that second";
    out.push_back(c);
}

// Port buttons are panels, not button controls. Each takes the button-face colour, sits in
// GroupBox_COM, and gets an optional pop-up menu; an empty name gives no menu.
ControlDef PortButton(const char* name, const char* caption, Rect r, const char* popup) {
    ControlDef c = Placed(Kind::Panel, name, "GroupBox_COM", caption, r);
    c.colour = kButtonFace;
    c.popup = popup;
    return c;
}

// Sixteen rows are placed 21 apart at tops 14 to 329, so the last 20-high button ends at 349. Tx
// All follows at 352. Select buttons sit at left 4 and monitor buttons at left 26.
void AddPortGroup(Controls& out) {
    out.push_back(Group("GroupBox_COM", "COM", {498, 0, 50, 387}));
    // Select buttons Panel1..Panel16 (port index 0..15) and monitor buttons Panel17..Panel32.
    static constexpr std::array<const char*, 16> kSelect = {
        "Panel1", "Panel2",  "Panel3",  "Panel4",  "Panel5",  "Panel6",  "Panel7",  "Panel8",
        "Panel9", "Panel10", "Panel11", "Panel12", "Panel13", "Panel14", "Panel15", "Panel16"};
    static constexpr std::array<const char*, 16> kCaptions = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};
    static constexpr std::array<const char*, 16> kMonitor = {
        "Panel17", "Panel18", "Panel19", "Panel20", "Panel21", "Panel22", "Panel23", "Panel24",
        "Panel25", "Panel26", "Panel27", "Panel28", "Panel29", "Panel30", "Panel31", "Panel32"};
    // kSelect, kCaptions and kMonitor are parallel arrays. Index i gives a row's select name, its
    // caption and its monitor name, and all three must stay 16 long.
    for (std::size_t i = 0; i < kSelect.size(); ++i) {
        int top = 14 + static_cast<int>(i) * 21;
        // Only the select buttons get PopupMenu1; the monitor buttons get no menu.
        out.push_back(PortButton(kSelect[i], kCaptions[i], {4, top, 20, 20}, "PopupMenu1"));
        out.push_back(PortButton(kMonitor[i], "", {26, top, 20, 20}, ""));
    }
    // Tx All uses the same PopupMenu2 as the form.
    out.push_back(PortButton("Panel_TxAll", "Tx All", {4, 352, 42, 24}, "PopupMenu2"));
}

// Every strip panel sits on the form at top 369 and is 19 high, below all the groups, and is drawn
// lowered.
ControlDef StripPanel(const char* name, int left, int width, const char* hint) {
    ControlDef c = Placed(Kind::Panel, name, "", "", {left, 369, width, 19});
    c.lowered = true;
    c.hint = hint;
    return c;
}

ControlDef Led(const char* name, int left) {
    // Each LED is parented to Panel_TxRx, so its left and top place it on the strip's Tx/Rx panel.
    ControlDef c = Placed(Kind::Shape, name, "Panel_TxRx", "", {left, 4, 10, 10});
    c.colour = kGrey;  // Tag 0: the poll timer greys it, not the display reset
    return c;
}

void AddBottomStrip(Controls& out) {
    // The strip runs left to right: the Tx/Rx panel from 2, Panel_Stuff from 64, and Panel_Serial
    // from 384.
    out.push_back(StripPanel("Panel_TxRx", 2, 65, "Serial Activity Monitor"));
    out.push_back(Led("Shape_TxLED", 4));
    out.push_back(Text("Label_Tx", "Panel_TxRx", "Tx", {16, 3, 14, kLabelHeight}));
    out.push_back(Led("Shape_RxLED", 34));
    out.push_back(Text("Label_Rx", "Panel_TxRx", "Rx", {46, 3, 14, kLabelHeight}));
    out.push_back(StripPanel("Panel_Stuff", 64, 336, ""));
    out.push_back(StripPanel("Panel_Serial", 384, 109, "Serial Port Configuration"));
}

void AddPollTimer(Controls& out) {
    // Only the kind, the name and the 200 interval are set; every other field keeps its ControlDef
    // default.
    ControlDef t;
    t.kind = Kind::Timer;
    t.name = "Timer_ZPAK";
    t.interval = 200;
    out.push_back(t);
}

}  // namespace

// The order of the Add calls is the component order of the table. Adding a group in a different
// place changes the order in which the display reset meets its controls.
FormDef MakeMainForm() {
    FormDef f;
    f.name = "TForm_Main";
    f.caption = "Zentrik Monitor";
    f.width = 550;
    f.height = 388;
    f.border = Border::Single;
    f.minimiseBox = true;
    // This name, like the buttons' pop-up names, must match a menu that AddPortPopupMenus appends
    // later in the same table.
    f.popup = "PopupMenu2";
    Controls& c = f.controls;
    AddTimeGroup(c);
    AddPositionGroup(c);
    AddTimingGroup(c);
    AddCriticalGroup(c);
    AddMinorGroup(c);
    AddDiscipliningGroup(c);
    AddLevelsGroup(c);
    AddLogStatus(c);
    AddPortGroup(c);
    AddBottomStrip(c);
    AddPollTimer(c);
    AddMainMenu(c);
    AddPortPopupMenus(c);
    return f;
}

}  // namespace zm::forms
