// The secondary windows. Most hold no controls yet; the few listed here are the ones that
// reports and main-window handlers already write or show.
#include "ui/forms/control_builders.h"
#include "ui/forms/form_tables.h"

namespace zm::forms {

namespace {

// Fixed-size setup dialogs, centred, with no minimise box.
FormDef Dialog(const char* name, const char* caption, int width, int height) {
    // Every field not set here keeps the FormDef default, and the table starts with no controls.
    FormDef f;
    f.name = name;
    f.caption = caption;
    f.width = width;
    f.height = height;
    f.border = Border::Dialog;
    f.centred = true;
    f.minimiseBox = false;
    return f;
}

// Monitor and status windows that stay open beside the main window.
FormDef Monitor(const char* name, const char* caption, int width, int height,
                bool centred = false) {
    // The same as Dialog but with a single border and a minimise box. The default of not centred
    // leaves placement to the window; only the Timing Tests window passes true.
    FormDef f;
    f.name = name;
    f.caption = caption;
    f.width = width;
    f.height = height;
    f.border = Border::Single;
    f.centred = centred;
    f.minimiseBox = true;
    return f;
}

// The unit's event-log items; the index is the item code sent to the unit, so the order and
// the texts (typos included) are the unit's.
constexpr const char* kEventLogItems =
    "Log cleared\n"
    "Power on\n"
    "Re-boot\n"
    "Survey mode started\n"
    "Position hold mode started\n"
    "GPS lock started\n"
    "Holdover started, manual\n"
    "Holdover started, GPS\n"
    "Holdover started, TI error\n"
    "Holdover started, TI limit exceeded\n"
    "Holdover started\n"
    "SYST:PRESET performed\n"
    "System preset\n"
    "EEPROM save failed\n"
    "Antenna feed line fault\n"
    "Module over temperature\n"
    "Module under temperature\n"
    "Self test failure\n"
    "Internal power supplies out of range\n"
    "GPS 1PPS fault\n"
    "10MHz OCXO frequecy fault\n"
    "10MHz OCXO steering voltage fault\n"
    "9.8304MHz PLL circuit unlocked\n"
    "EEPROM check fault\n"
    "RAM check fault\n"
    "FPGA check fault\n"
    "RF high condition (not used)\n"
    "RF low condition (not used)\n"
    "No usable satellites\n"
    "Communication timeout\n"
    "Recovery started\n"
    "Power up started\n"
    "PDOP too high\n"
    "Power up log initiated\n"
    "Comm timeout (serial port reset)\n"
    "Comm resumed\n"
    "Bogus Log Item (Invalid)";

}  // namespace

FormDef MakeSurveyForm() {
    // Each dialog-only window is just the shell from Dialog with its size. Controls added here are
    // appended to f.controls.
    return Dialog("TForm_Survey", "Self-Survey Parameters", 300, 220);
}

FormDef MakeDacForm() {
    return Dialog("TForm_DAC", "Set Control Voltage", 260, 140);
}

FormDef MakeOutputsForm() {
    return Dialog("TForm_Outputs", "Timing Outputs", 480, 240);
}

FormDef MakeDiagForm() {
    // Monitor builds the shell, and the rows and combo box are appended to its controls.
    FormDef f = Monitor("TForm_Diag", "Diagnostics", 640, 480);
    // Filled by the supplemental timing report of the selected port.
    struct Row {
        const char* label;
        const char* caption;
        const char* panel;
    };
    const Row rows[] = {
        {"Label_RFType", "RF Type", "Panel_RFType"},
        {"Label_PPSStatus", "PPS Status", "Panel_PPSStatus"},
        {"Label_PPSRetries", "PPS Retries", "Panel_PPSRetries"},
        {"Label_PPSerror", "PPS Error (ns)", "Panel_PPSerror"},
    };
    // Four rows are placed 22 apart at tops 8, 30, 52 and 74. When the loop ends, top is 96, so
    // the combo box lands at 100.
    int top = 8;
    for (const Row& r : rows) {
        f.controls.push_back(Text(r.label, "", r.caption, {8, top + 2, 84, 13}));
        f.controls.push_back(ValuePanel(r.panel, "", {96, top, 72, 17}));
        top += 22;
    }
    ControlDef logItem =
        Placed(Kind::ComboBox, "ComboBox_LogItem", "", "Log cleared", {8, top + 4, 220, 21});
    // The list has 37 newline-separated items, numbered 0 to 36. There is no newline after the
    // last one, so no empty item comes after it.
    logItem.items = kEventLogItems;
    // Index 0 is "Log cleared", which matches the combo box's starting text.
    logItem.itemIndex = 0;
    f.controls.push_back(logItem);
    return f;
}

FormDef MakeSerialForm() {
    return Dialog("TForm_Serial", "Serial Configuration", 300, 260);
}

FormDef MakeGpsForm() {
    return Dialog("TForm_GPS", "Receiver Configuration", 340, 300);
}

FormDef MakeProductForm() {
    FormDef f = Dialog("TForm_Product", "Product Information", 320, 240);
    // The window menu blanks these two before asking the unit for its versions.
    auto versionPanel = [](const char* name, int top) {
        ControlDef c = Placed(Kind::Panel, name, "", "?", {96, top, 72, 17});
        c.lowered = true;
        return c;
    };
    // Labels sit 2 pixels lower than their panels, at 12 and 34 against panels at 10 and 32.
    f.controls.push_back(Text("Label_App", "", "Application", {8, 12, 84, 13}));
    f.controls.push_back(versionPanel("Panel_App", 10));
    f.controls.push_back(Text("Label_Core", "", "GPS Core", {8, 34, 84, 13}));
    f.controls.push_back(versionPanel("Panel_Core", 32));
    return f;
}

FormDef MakeTrackForm() {
    return Monitor("TForm_Track", "Tracking Status", 520, 260);
}

FormDef MakeTestForm() {
    // This is the only Monitor call that asks for a centred window.
    return Monitor("TForm_Test", "Timing Tests", 400, 300, true);
}

FormDef MakePositionForm() {
    return Dialog("TForm_Position", "Position", 380, 200);
}

FormDef MakePacketsForm() {
    return Dialog("TForm_Packets", "Packet Masks and Options", 460, 360);
}

FormDef MakeSolutionsForm() {
    return Monitor("TForm_Solutions", "Individual Satellite Solutions", 420, 260);
}

FormDef MakeDiscForm() {
    FormDef f = Dialog("TForm_Disc", "Disciplining Parameters", 420, 300);
    // Factory-only limits, shown by the Setup menu when diagnostics are on.
    f.controls.push_back(Hidden(Text("Label_DACMin", "", "DAC Min (V)", {8, 12, 72, 13})));
    f.controls.push_back(Hidden(EditBox("Edit_DACMin", "", "?", {84, 8, 72, 21})));
    f.controls.push_back(Hidden(Text("Label_DACMax", "", "DAC Max (V)", {8, 38, 72, 13})));
    f.controls.push_back(Hidden(EditBox("Edit_DACMax", "", "?", {84, 34, 72, 21})));
    return f;
}

FormDef MakeLogForm() {
    return Monitor("TForm_Log", "Logging Setup and Status", 480, 360);
}

FormDef MakeOrlinForm() {
    return Monitor("TForm_Orlin", "Orlin Monitor", 480, 360);
}

FormDef MakeVessaForm() {
    return Monitor("TForm_Vessa", "Vessa/VessaC/Quillon Monitor", 520, 400);
}

FormDef MakeTarvikForm() {
    return Monitor("TForm_Tarvik", "Tarvik Monitor", 480, 360);
}

FormDef MakeOlvennaForm() {
    return Monitor("TForm_Olvenna", "Olvenna GPS Receiver/Synch Card Monitor", 520, 400);
}

FormDef MakeMessageForm() {
    FormDef f = Monitor("TForm_Message", "Message", 480, 320);
    // Monitor's single border is overwritten here. Border is the only thing that sets this window
    // apart from the other monitors.
    f.border = Border::Sizeable;  // a text window; the user may want it larger
    return f;
}

FormDef MakeMeasForm() {
    return Monitor("TForm_Meas", "Raw Measurements", 560, 260);
}

FormDef MakePellinForm() {
    return Monitor("TForm_Pellin", "Pellin Monitor", 480, 360);
}

FormDef MakeDravoForm() {
    return Monitor("TForm_Dravo", "Dravo Monitor", 480, 360);
}

FormDef MakeScpiChatForm() {
    // This is the one monitor with sizes that are not multiples of 20.
    return Monitor("TForm_SCPIChat", "SCPIChat", 508, 443);
}

FormDef MakeZentrikEsForm() {
    return Monitor("TForm_ZentrikES", "ZentrikES Monitor", 520, 400);
}

FormDef MakePwrLogForm() {
    return Monitor("TForm_PwrLog", "Power-Up Log Data", 400, 300);
}

FormDef MakeLumettaForm() {
    // The last window in the start-up list. Like most monitors here, it is only a sized shell with
    // no controls.
    return Monitor("TForm_Lumetta", "Raskel/Fennick Monitor", 520, 400);
}

}  // namespace zm::forms
