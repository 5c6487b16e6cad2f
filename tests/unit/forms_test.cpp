// The window tables: structure that the Qt binding and the registry rely on, the creation order,
// and the names and initial states that the window logic reads.
#include "ui/forms/forms.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ui/memory_registry.h"

namespace zm {
namespace {

// Linear search by name that returns the first match or nullptr, so a repeated name would hide its
// later entries; uniqueness is tested separately.
const ControlDef* FindControl(const FormDef& form, std::string_view name) {
    for (const ControlDef& c : form.controls)
        if (name == c.name) return &c;
    return nullptr;
}

// Throws instead of returning null, so a missing main table ends the test with an exception rather
// than a null dereference.
const FormDef& MainForm() {
    const FormDef* f = FindForm("TForm_Main");
    if (f == nullptr) throw std::logic_error("no TForm_Main table");
    return *f;
}

// The kinds accepted as the parent of a menu item.
bool IsMenuKind(Kind k) {
    return k == Kind::MainMenu || k == Kind::PopupMenu || k == Kind::MenuItem;
}

// The kinds accepted as the parent of an ordinary visible control.
bool IsContainer(Kind k) {
    return k == Kind::GroupBox || k == Kind::Panel || k == Kind::TabSheet ||
           k == Kind::PageControl || k == Kind::RadioGroup;
}

// Names from prefix+first through prefix+last, both ends included. For example, ("Panel_SV", 1, 8)
// gives Panel_SV1 to Panel_SV8. If first > last, the result is empty.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// --- Structure of every table ---------------------------------------------------------------

TEST(FormsStructure, FormNamesAreUniqueAndFindable) {
    // Form names must be unique across every table; insert().second is false on a repeat.
    std::set<std::string> seen;
    for (const FormDef& f : AllForms()) {
        EXPECT_TRUE(seen.insert(f.name).second) << "duplicate form " << f.name;
        // Looking a form up by its own name must reach a table with the same caption.
        const FormDef* found = FindForm(f.name);
        ASSERT_NE(found, nullptr) << f.name;
        EXPECT_STREQ(found->caption, f.caption);
        EXPECT_GT(f.width, 0) << f.name;
        EXPECT_GT(f.height, 0) << f.name;
    }
    // Unknown names and the empty name must match no form.
    EXPECT_EQ(FindForm("TForm_Nowhere"), nullptr);
    EXPECT_EQ(FindForm(""), nullptr);
}

// Names need only be unique within one form; Button_OK, for example, appears on both TForm_Comsel
// and TForm_About.
TEST(FormsStructure, ControlNamesAreUniquePerForm) {
    for (const FormDef& f : AllForms()) {
        std::set<std::string> seen;
        for (const ControlDef& c : f.controls) {
            // An empty parent string means "the form itself", so a control with an empty name
            // could be mistaken for it.
            EXPECT_STRNE(c.name, "") << f.name;
            EXPECT_TRUE(seen.insert(c.name).second) << f.name << " repeats " << c.name;
        }
    }
    // The registry refuses duplicates too; building it over every table must not throw.
    EXPECT_NO_THROW(MemoryRegistry{AllForms()});
}

// Parent rules by kind. Menus, popups and timers have an empty parent. A menu item hangs under a
// menu or another menu item. A tab sheet sits on a page control. Any other control sits on the
// form or on a container of the same form.
TEST(FormsStructure, ParentsNameAFittingControlOfTheSameForm) {
    for (const FormDef& f : AllForms()) {
        for (const ControlDef& c : f.controls) {
            SCOPED_TRACE(std::string(f.name) + " " + c.name);
            if (c.kind == Kind::MainMenu || c.kind == Kind::PopupMenu || c.kind == Kind::Timer) {
                EXPECT_STREQ(c.parent, "") << "non-visual components belong to the form";
                continue;
            }
            if (c.kind == Kind::MenuItem) {
                const ControlDef* p = FindControl(f, c.parent);
                ASSERT_NE(p, nullptr) << "menu entry without a menu";
                EXPECT_TRUE(IsMenuKind(p->kind));
                continue;
            }
            // An empty parent places the control directly on the form, which needs no further
            // check.
            if (*c.parent == '\0') continue;
            const ControlDef* p = FindControl(f, c.parent);
            ASSERT_NE(p, nullptr) << "unknown parent " << c.parent;
            // Only direct self-reference is rejected here; longer parent cycles are not looked
            // for.
            EXPECT_NE(p, &c);
            if (c.kind == Kind::TabSheet) {
                EXPECT_EQ(p->kind, Kind::PageControl);
            } else {
                EXPECT_TRUE(IsContainer(p->kind)) << "parent " << c.parent << " holds nothing";
            }
        }
    }
}

// Each visible control has a positive size and lies inside its parent's width and height, or the
// form's if it has no parent. For example, GroupBox_COM at left 498 with width 50 ends at 548,
// within the main width of 550.
TEST(FormsStructure, VisibleControlsLieInsideTheirParent) {
    for (const FormDef& f : AllForms()) {
        for (const ControlDef& c : f.controls) {
            // Menus and timers have no place on screen, so they are skipped.
            if (IsMenuKind(c.kind) || c.kind == Kind::Timer) continue;
            SCOPED_TRACE(std::string(f.name) + " " + c.name);
            // Coordinates are relative to the parent, so only the parent's size bounds them, not
            // its position.
            int width = f.width, height = f.height;
            if (*c.parent != '\0') {
                const ControlDef* p = FindControl(f, c.parent);
                ASSERT_NE(p, nullptr);
                width = p->width;
                height = p->height;
            }
            EXPECT_GT(c.width, 0);
            EXPECT_GT(c.height, 0);
            EXPECT_GE(c.left, 0);
            EXPECT_GE(c.top, 0);
            EXPECT_LE(c.left + c.width, width);
            EXPECT_LE(c.top + c.height, height);
        }
    }
}

// Popup references, timer intervals and list contents for every form.
TEST(FormsStructure, TimersListsAndPopupsAreUsable) {
    for (const FormDef& f : AllForms()) {
        // A popup reference must name a PopupMenu control on the same form, not one on another
        // form.
        auto isPopup = [&](const char* name) {
            const ControlDef* p = FindControl(f, name);
            return p != nullptr && p->kind == Kind::PopupMenu;
        };
        if (*f.popup != '\0') {
            EXPECT_TRUE(isPopup(f.popup)) << f.name << " popup " << f.popup;
        }
        for (const ControlDef& c : f.controls) {
            SCOPED_TRACE(std::string(f.name) + " " + c.name);
            if (c.kind == Kind::Timer) {
                // A timer needs a positive interval.
                EXPECT_GT(c.interval, 0);
            }
            if (*c.popup != '\0') {
                EXPECT_TRUE(isPopup(c.popup)) << "popup " << c.popup;
            }
            if (c.kind == Kind::ComboBox || c.kind == Kind::RadioGroup) {
                // A one-form registry is built to read the item list it derives from this table;
                // it is rebuilt for each list control.
                MemoryRegistry reg({f});
                const auto& items = reg.control(f.name, c.name).items;
                EXPECT_FALSE(items.empty());
                // -1 means nothing is selected; any other index must address an existing item.
                EXPECT_GE(c.itemIndex, -1);
                EXPECT_LT(c.itemIndex, static_cast<int>(items.size()));
                // A combo box shows its selected item as its text.
                if (c.kind == Kind::ComboBox && c.itemIndex >= 0) {
                    // The combo box caption must equal the selected item.
                    EXPECT_EQ(c.caption, items[static_cast<std::size_t>(c.itemIndex)]);
                }
            }
        }
    }
}

// --- Creation order -------------------------------------------------------------------------

TEST(FormsCreation, ApplicationFormsInCreationOrder) {
    // The expected name and caption of each application form, in the order ApplicationForms
    // returns them.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"TForm_Main", "Zentrik Monitor"},
        {"TForm_Survey", "Self-Survey Parameters"},
        {"TForm_About", "About Zentrik Monitor"},
        {"TForm_RawPkts", "Raw Packet Monitor"},
        {"TForm_DAC", "Set Control Voltage"},
        {"TForm_Outputs", "Timing Outputs"},
        {"TForm_Diag", "Diagnostics"},
        {"TForm_Serial", "Serial Configuration"},
        {"TForm_GPS", "Receiver Configuration"},
        {"TForm_Product", "Product Information"},
        {"TForm_Track", "Tracking Status"},
        {"TForm_Test", "Timing Tests"},
        {"TForm_Position", "Position"},
        {"TForm_Packets", "Packet Masks and Options"},
        {"TForm_Solutions", "Individual Satellite Solutions"},
        {"TForm_Disc", "Disciplining Parameters"},
        {"TForm_Log", "Logging Setup and Status"},
        {"TForm_Orlin", "Orlin Monitor"},
        {"TForm_Vessa", "Vessa/VessaC/Quillon Monitor"},
        {"TForm_Tarvik", "Tarvik Monitor"},
        {"TForm_Olvenna", "Olvenna GPS Receiver/Synch Card Monitor"},
        {"TForm_Message", "Message"},
        {"TForm_Meas", "Raw Measurements"},
        {"TForm_Pellin", "Pellin Monitor"},
        {"TForm_Dravo", "Dravo Monitor"},
        {"TForm_SCPIChat", "SCPIChat"},
        {"TForm_ZentrikES", "ZentrikES Monitor"},
        {"TForm_PwrLog", "Power-Up Log Data"},
        {"TForm_Lumetta", "Raskel/Fennick Monitor"},
    };
    const std::vector<FormDef>& forms = ApplicationForms();
    // The count is checked first so that indexing expected and forms stays in range.
    ASSERT_EQ(forms.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The failure message gives the position counted from 1.
        EXPECT_EQ(forms[i].name, expected[i].first) << "position " << i + 1;
        EXPECT_EQ(forms[i].caption, expected[i].second) << forms[i].name;
    }
}

// AllForms puts the port selection dialog first and then the application forms in order, so index
// i+1 of AllForms matches index i of ApplicationForms.
TEST(FormsCreation, AllFormsIsTheDialogThenTheApplicationForms) {
    std::vector<FormDef> all = AllForms();
    ASSERT_EQ(all.size(), ApplicationForms().size() + 1);
    EXPECT_STREQ(all[0].name, "TForm_Comsel");
    for (std::size_t i = 0; i < ApplicationForms().size(); ++i)
        EXPECT_STREQ(all[i + 1].name, ApplicationForms()[i].name);
    // Tables are built once: repeated calls hand out the same objects.
    EXPECT_EQ(&ApplicationForms(), &ApplicationForms());
    // FindForm returns pointers into those same tables rather than copies, so TForm_Main is
    // element 0 and TForm_Comsel is ComselForm.
    EXPECT_EQ(FindForm("TForm_Main"), &ApplicationForms()[0]);
    EXPECT_EQ(FindForm("TForm_Comsel"), &ComselForm());
}

// --- Names the window logic uses ------------------------------------------------------------

TEST(FormsNames, MainWindowNamesResolveWithTheirKind) {
    // Kind mapped to expected names; add appends, so one kind can collect several lists.
    std::map<Kind, std::vector<std::string>> expected;
    auto add = [&](Kind k, const std::vector<std::string>& names) {
        expected[k].insert(expected[k].end(), names.begin(), names.end());
    };
    add(Kind::Panel, {"Panel_Time",       "Panel_Date",       "Panel_Week",    "Panel_Tow",
                      "Panel_UTCOffset",  "Panel_TimeStat",   "Panel_LatDec",  "Panel_LonDec",
                      "Panel_Alt",        "Panel_Survey",     "Panel_RMode",   "Panel_Stat2",
                      "Panel_PPS",        "Panel_10MHZ",      "Panel_StatMaj", "Panel_StatMin",
                      "Panel_StatSpare1", "Panel_StatSpare2", "Panel_Loop",    "Panel_DMode",
                      "Panel_Holdover",   "Panel_DACVolt",    "Panel_DACVal",  "Panel_Temp",
                      "Panel_TxAll",      "Panel_LogStatus",  "Panel_TxRx",    "Panel_Stuff",
                      "Panel_Serial"});
    // Numbered lists: SV1–8, AMU1–8, and Panel1–32, the port buttons that sit in GroupBox_COM.
    add(Kind::Panel, Numbered("Panel_SV", 1, 8));
    add(Kind::Panel, Numbered("Panel_AMU", 1, 8));
    add(Kind::Panel, Numbered("Panel", 1, 32));
    add(Kind::Shape, {"Shape_MajB0", "Shape_MajB1", "Shape_MajB2", "Shape_MajB3", "Shape_MajB4",
                      "Shape_MajB6", "Shape_TxLED", "Shape_RxLED"});
    add(Kind::Shape, Numbered("Shape_MinB", 0, 11));
    add(Kind::Label,
        {"Label_TMode1", "Label_PPS", "Label_UTC", "Label_Temp", "Label21", "Label30"});
    add(Kind::GroupBox,
        {"GroupBox_Time", "GroupBox_Position", "GroupBox_Timing", "GroupBox_Critical",
         "GroupBox_Minor", "GroupBox_Disciplining", "GroupBox_Levels", "GroupBox_COM"});
    add(Kind::Timer, {"Timer_ZPAK"});
    add(Kind::MainMenu, {"MainMenu_Main"});
    add(Kind::PopupMenu, {"PopupMenu1", "PopupMenu2"});
    add(Kind::MenuItem, {"Control1",
                         "EnableDisciplining1",
                         "DisableDisciplining1",
                         "OscillatorControlVoltage1",
                         "PlacePPS1",
                         "FastRecovery1",
                         "EnterManualHoldover1",
                         "LeaveManualHoldover1",
                         "RestartSelfSurvey1",
                         "WarmReset1",
                         "ColdReset1",
                         "FactoryReset1",
                         "Help1",
                         "GPSReceiver1",
                         "SerialCommunications1",
                         "TimingOutputs1",
                         "SelfSurvey1",
                         "AccuratePosition1",
                         "PacketBroadcasts1",
                         "Disciplining1",
                         "SaveAllSegments1",
                         "DefaultAllSegments1",
                         "Show1",
                         "Pro1",
                         "RawPackets1",
                         "TrackingStatus1",
                         "RawMeasurements1",
                         "Solutions1",
                         "TestModes1",
                         "Logging1",
                         "Diagnostics1",
                         "Help2",
                         "About1",
                         "Custom1",
                         "SendBreak1",
                         "OpenAllPorts1",
                         "AutoFindAll1",
                         "SendBreakToAll1",
                         "CloseQuietPorts1",
                         "CloseAllPorts1"});

    // Presence is checked with ASSERT before control() is called, so a missing name stops here
    // rather than reaching the kind check.
    MemoryRegistry reg(AllForms());
    for (const auto& [kind, names] : expected) {
        for (const std::string& name : names) {
            ASSERT_TRUE(reg.hasControl("TForm_Main", name)) << name;
            EXPECT_EQ(reg.control("TForm_Main", name).kind, kind) << name;
        }
    }
}

TEST(FormsNames, OtherWindowsNamesResolve) {
    // Spot checks on other windows; only that each name exists, not its kind.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"TForm_Comsel", {"RadioGroup_Com", "Button_OK"}},
        {"TForm_About", {"Image1", "Button_OK"}},
        {"TForm_RawPkts",
         {"Memo_RawPkts", "Button_Pause", "Button_Clear", "CheckBox_Tx", "CheckBox_Rx",
          "CheckBox_IDs", "CheckBox_Main", "CheckBox_8FAE", "CheckBox_8FAF"}},
        {"TForm_Diag",
         {"Panel_RFType", "Panel_PPSStatus", "Panel_PPSRetries", "Panel_PPSerror",
          "ComboBox_LogItem"}},
        {"TForm_Disc", {"Label_DACMin", "Label_DACMax", "Edit_DACMin", "Edit_DACMax"}},
        {"TForm_Product", {"Panel_App", "Panel_Core"}},
    };
    MemoryRegistry reg(AllForms());
    for (const auto& [form, names] : expected)
        for (const std::string& name : names)
            EXPECT_TRUE(reg.hasControl(form, name)) << form << " " << name;
}

// --- Main window initial state --------------------------------------------------------------

TEST(FormsMainWindow, WindowFrameAndTimer) {
    // Main window frame 550 by 388 with PopupMenu2 as the form's popup; Timer_ZPAK is enabled with
    // interval 200.
    const FormDef& f = MainForm();
    EXPECT_EQ(f.width, 550);
    EXPECT_EQ(f.height, 388);
    EXPECT_STREQ(f.popup, "PopupMenu2");
    const ControlDef* timer = FindControl(f, "Timer_ZPAK");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval, 200);
    EXPECT_TRUE(timer->enabled);
}

// The top-level groups and status bar panels: empty parent, caption, hint, position and size.
TEST(FormsMainWindow, GroupsHaveTheirCaptionsHintsAndPlaces) {
    struct Expected {
        const char* name;
        const char* caption;
        const char* hint;
        int left, top, width, height;
    };
    // Layout: the x=2 column stacks Time (0–121), Position (124–297) and Timing (300–365). At
    // x=208, Critical takes 0–90 and Minor 92–273. The status panels sit at top 369, ending at the
    // form height of 388.
    const Expected groups[] = {
        {"GroupBox_Time", "Time", "Time: Packet 8F-AB", 2, 0, 199, 121},
        {"GroupBox_Position", "Position", "Position: Packet 8F-AC", 2, 124, 199, 173},
        {"GroupBox_Timing", "Timing Outputs", "Timing Outputs: Packet 8F-AC", 2, 300, 199, 65},
        {"GroupBox_Critical", "Critical Alarms", "Critical Alarms: Packet 8F-AC", 208, 0, 185, 90},
        {"GroupBox_Minor", "Minor Alarms", "Minor Alarms: Packet 8F-AC", 208, 92, 185, 181},
        {"GroupBox_Disciplining", "Disciplining Status", "Disciplining Status: Packet 8F-AC", 208,
         276, 284, 89},
        {"GroupBox_Levels", "Signal Levels",
         "Signal Levels: Packets 27, 47; Satellite Selection: Packets 24, 6D", 400, 0, 92, 241},
        {"GroupBox_COM", "COM", "", 498, 0, 50, 387},
        {"Panel_LogStatus", "Logging Off",
         "When green, logging is active; when yellow, data logged that second", 407, 251, 78, 17},
        {"Panel_TxRx", "", "Serial Activity Monitor", 2, 369, 65, 19},
        {"Panel_Stuff", "", "", 64, 369, 336, 19},
        {"Panel_Serial", "", "Serial Port Configuration", 384, 369, 109, 19},
    };
    for (const Expected& e : groups) {
        const ControlDef* c = FindControl(MainForm(), e.name);
        ASSERT_NE(c, nullptr) << e.name;
        EXPECT_STREQ(c->parent, "") << e.name;
        EXPECT_STREQ(c->caption, e.caption) << e.name;
        EXPECT_STREQ(c->hint, e.hint) << e.name;
        EXPECT_EQ(c->left, e.left) << e.name;
        EXPECT_EQ(c->top, e.top) << e.name;
        EXPECT_EQ(c->width, e.width) << e.name;
        EXPECT_EQ(c->height, e.height) << e.name;
    }
}

// The display reset blanks exactly the Tag-1 components; they must all be value panels or lamps
// in their blank state, and everything that must survive a reset must carry Tag 0.
TEST(FormsMainWindow, DisplayResetTouchesOnlyValuePanelsAndLamps) {
    // Counts controls with a nonzero Tag, split into panels and lamps.
    int panels = 0, lamps = 0;
    for (const ControlDef& c : MainForm().controls) {
        if (c.tag == 0) continue;
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::Panel) {
            ++panels;
            // A blank value panel shows "?" on white and is lowered.
            EXPECT_STREQ(c.caption, "?");
            EXPECT_EQ(c.colour, kWhite);
            EXPECT_TRUE(c.lowered);
        } else {
            // ASSERT stops at the first tagged control that is neither panel nor lamp.
            ASSERT_EQ(c.kind, Kind::Shape) << "only panels and lamps carry Tag 1";
            ++lamps;
            // A blank lamp is a grey 10 by 10 shape.
            EXPECT_EQ(c.colour, kGrey);
            EXPECT_EQ(c.width, 10);
            EXPECT_EQ(c.height, 10);
        }
    }
    // 24 value panels of the groups plus 16 signal-level panels; 6 critical and 12 minor lamps.
    EXPECT_EQ(panels, 40);
    EXPECT_EQ(lamps, 18);

    // Controls that must keep their state across a display reset: the Tx/Rx LEDs, the status bar
    // panels, Tx All and the 32 port buttons.
    std::vector<std::string> survivors = {"Shape_TxLED",     "Shape_RxLED", "Panel_TxAll",
                                          "Panel_LogStatus", "Panel_TxRx",  "Panel_Stuff",
                                          "Panel_Serial"};
    for (const std::string& n : Numbered("Panel", 1, 32)) survivors.push_back(n);
    for (const std::string& n : survivors) {
        const ControlDef* c = FindControl(MainForm(), n);
        ASSERT_NE(c, nullptr) << n;
        EXPECT_EQ(c->tag, 0) << n;
    }
}

// Controls that must start hidden, read through a registry built over every table.
TEST(FormsMainWindow, HiddenAtStart) {
    const std::vector<std::pair<std::string, std::string>> hidden = {
        {"TForm_Main", "Panel_TimeStat"},   {"TForm_Main", "Panel_StatMaj"},
        {"TForm_Main", "Panel_StatMin"},    {"TForm_Main", "Panel_StatSpare1"},
        {"TForm_Main", "Panel_StatSpare2"}, {"TForm_Main", "Shape_MajB1"},
        {"TForm_Main", "Diagnostics1"},     {"TForm_Main", "Custom1"},
        {"TForm_Disc", "Label_DACMin"},     {"TForm_Disc", "Label_DACMax"},
        {"TForm_Disc", "Edit_DACMin"},      {"TForm_Disc", "Edit_DACMax"},
    };
    MemoryRegistry reg(AllForms());
    for (const auto& [form, name] : hidden) EXPECT_FALSE(reg.visible(form, name)) << name;
    // The rest of the display is there from the start.
    for (const char* name : {"Panel_Time", "Shape_MajB0", "Shape_MinB11", "Panel_SV8", "Control1",
                             "About1", "Panel_TxAll"})
        EXPECT_TRUE(reg.visible("TForm_Main", name)) << name;
}

// Two label hints and two label texts are fixed. Then each Tag-1 lamp must be followed directly,
// in table order, by its label.
TEST(FormsMainWindow, LampLabelsSayWhatTheColourMeans) {
    MemoryRegistry reg(AllForms());
    EXPECT_EQ(reg.hint("TForm_Main", "Label_MajB6"), "When red, the RF PLL is unlocked");
    EXPECT_EQ(reg.hint("TForm_Main", "Label_MinB1"), "When yellow, the antenna input is open");
    EXPECT_EQ(reg.text("TForm_Main", "Label21"), "EEPROM Invalid");
    EXPECT_EQ(reg.text("TForm_Main", "Label30"), "Almanac");

    // Each lamp has a label in its group whose hint starts with its alarm colour.
    const FormDef& f = MainForm();
    // Indexes are used because the label is found by position i+1, not by name.
    for (std::size_t i = 0; i < f.controls.size(); ++i) {
        const ControlDef& lamp = f.controls[i];
        if (lamp.kind != Kind::Shape || lamp.tag != 1) continue;
        SCOPED_TRACE(lamp.name);
        // A lamp that came last in the table would have no label; this fails before reading past
        // the end.
        ASSERT_LT(i + 1, f.controls.size());
        const ControlDef& label = f.controls[i + 1];
        EXPECT_EQ(label.kind, Kind::Label);
        // Label and lamp share a parent and the same starting visibility, so they hide and show
        // together.
        EXPECT_STREQ(label.parent, lamp.parent);
        EXPECT_EQ(label.visible, lamp.visible);
        // Labels of lamps in GroupBox_Critical start "When red, "; those in every other group
        // start "When yellow, ".
        std::string prefix =
            std::string(lamp.parent) == "GroupBox_Critical" ? "When red, " : "When yellow, ";
        // rfind(prefix, 0) searches only at position 0, so a result of 0 means the hint starts
        // with the prefix.
        EXPECT_EQ(std::string(label.hint).rfind(prefix, 0), 0u) << label.hint;
    }
}

// The starting caption and hint of main window controls, each read through the registry's text and
// hint.
TEST(FormsMainWindow, TextsTheLogicStartsFrom) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        // control, caption, hint
        {"Label_Temp", "Temp (deg C)", "Double-click to toggle Celcius/Farenheit"},
        {"Panel_Temp", "?", "Double-click to toggle Celcius/Farenheit"},
        {"Label_UTC", "seconds", ""},
        {"Label_PPS", "ns", ""},
        {"Label_TMode1", "", "Timing Mode: GPS or UTC when time is known"},
        {"Panel_Week", "?", "Week 0 started on Jan 6, 1980 at 00:00:00 UT"},
        {"Panel_Tow", "?", "Time Of Week: Seconds since Sunday at 00:00:00 GPS"},
        {"Panel_LatDec", "?", "+ is North; - is South"},
        {"Panel_LonDec", "?", "+ is East; - is West"},
        {"Panel_Alt", "?", "WGS-84"},
        {"Panel_SV1", "?", "When green, SV is used for fixes; when yellow, TRAIM reject"},
        {"Panel_SV8", "?", "When green, SV is used for fixes; when yellow, TRAIM reject"},
        {"Panel_TxAll", "Tx All", ""},
        {"Panel1", "1", ""},
        {"Panel16", "16", ""},
    };
    MemoryRegistry reg(AllForms());
    for (const auto& [name, caption, hint] : cases) {
        EXPECT_EQ(reg.text("TForm_Main", name), caption) << name;
        EXPECT_EQ(reg.hint("TForm_Main", name), hint) << name;
    }
}

// The 32 port buttons start raised, in button face colour, inside GroupBox_COM. Panel1–16 carry
// PopupMenu1 and Panel17–32 carry no popup. Panel_TxAll carries PopupMenu2.
TEST(FormsMainWindow, PortButtonsStartOffWithTheirMenus) {
    for (int i = 1; i <= 32; ++i) {
        std::string name = "Panel" + std::to_string(i);
        const ControlDef* c = FindControl(MainForm(), name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_STREQ(c->parent, "GroupBox_COM") << name;
        EXPECT_EQ(c->colour, kButtonFace) << name;
        EXPECT_FALSE(c->lowered) << name;
        EXPECT_STREQ(c->popup, i <= 16 ? "PopupMenu1" : "") << name;
    }
    const ControlDef* txAll = FindControl(MainForm(), "Panel_TxAll");
    ASSERT_NE(txAll, nullptr);
    EXPECT_STREQ(txAll->parent, "GroupBox_COM");
    EXPECT_EQ(txAll->colour, kButtonFace);
    EXPECT_STREQ(txAll->popup, "PopupMenu2");
}

// --- Main window menus ----------------------------------------------------------------------

struct MenuRow {
    // One expected menu entry: name, caption and hint.
    const char* name;
    const char* caption;
    const char* hint;
};

// The entries under one menu, in table order.
std::vector<const ControlDef*> EntriesOf(const char* parent) {
    // Only direct children match on parent, so entries of a submenu are not listed under the bar.
    std::vector<const ControlDef*> out;
    for (const ControlDef& c : MainForm().controls)
        if (c.kind == Kind::MenuItem && std::string_view(c.parent) == parent) out.push_back(&c);
    return out;
}

// Compares the entries under parent with rows, in table order. Rows with caption "-" are
// separators: only the caption is checked, since their names are left empty in rows.
void ExpectMenu(const char* parent, const std::vector<MenuRow>& rows) {
    SCOPED_TRACE(parent);
    std::vector<const ControlDef*> entries = EntriesOf(parent);
    // The count must match exactly, and ASSERT keeps the index loop in range.
    ASSERT_EQ(entries.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (std::string_view(rows[i].caption) == "-") {
            EXPECT_STREQ(entries[i]->caption, "-") << "separator expected at " << i;
            continue;
        }
        EXPECT_STREQ(entries[i]->name, rows[i].name);
        EXPECT_STREQ(entries[i]->caption, rows[i].caption) << rows[i].name;
        EXPECT_STREQ(entries[i]->hint, rows[i].hint) << rows[i].name;
    }
}

// Entries are matched by name, so Help1 holds the Setup menu and Show1 the Window menu; & marks
// the accelerator letter.
TEST(FormsMainMenu, BarInMenuOrder) {
    ExpectMenu("MainMenu_Main", {{"Control1", "&Control", ""},
                                 {"Help1", "&Setup", ""},
                                 {"Show1", "&Window", ""},
                                 {"Help2", "&Help", ""},
                                 {"Custom1", "C&ustom", ""}});
}

// The Control menu: fifteen entries, including four separators, with hints compared as literal
// strings.
TEST(FormsMainMenu, ControlMenu) {
    ExpectMenu("Control1",
               {{"EnableDisciplining1", "&Enable Disciplining", "Packet 8E-A3"},
                {"DisableDisciplining1", "&Disable Disciplining", "Packet 8E-A3"},
                {"OscillatorControlVoltage1", "Oscillator &Control Voltage...", "Packet 8E-A0"},
                {"", "-", ""},
                {"PlacePPS1", "&Place PPS", "Packet 8E-A3"},
                {"FastRecovery1", "&Fast Recovery", "Packet 8E-A3"},
                {"", "-", ""},
                {"EnterManualHoldover1", "Enter &Manual Holdover", "Packet 8E-A3"},
                {"LeaveManualHoldover1", "&Leave Manual Holdover", "Packet 8E-A3"},
                {"", "-", ""},
                {"RestartSelfSurvey1", "Restart &Self-Survey", "Packet 8E-A6"},
                {"", "-", ""},
                {"WarmReset1", "&Warm Reset", "Packet 25"},
                {"ColdReset1", "Cold &Reset", "Packet 1E"},
                {"FactoryReset1", "Fac&tory Reset", "Packet 1E"}});
}

// The Setup menu: eight commands and one separator before the two segment commands.
TEST(FormsMainMenu, SetupMenu) {
    ExpectMenu("Help1", {{"GPSReceiver1", "GPS &Receiver...", "Packet BB"},
                         {"SerialCommunications1", "Serial &Communications...", "Packet BC"},
                         {"TimingOutputs1", "&Timing Outputs...", "Packets 8E/8F-4B, A1, A2"},
                         {"SelfSurvey1", "&Self-Survey...", "Packet 8E/8F-A9"},
                         {"AccuratePosition1", "&Position...", "Packet 32"},
                         {"PacketBroadcasts1", "Packet &Masks and Options...",
                          "Packets 8E/8F-A5 and 35, 55"},
                         {"Disciplining1", "&Disciplining...", "Packet 8E/8F-A8"},
                         {"", "-", ""},
                         {"SaveAllSegments1", "Save &All Segments", "Packet 8E-4C"},
                         {"DefaultAllSegments1", "De&fault All Segments", "Packet 8E-45"}});
}

// The Window menu has eight entries and the Help menu one; none has a hint.
TEST(FormsMainMenu, WindowAndHelpMenus) {
    ExpectMenu("Show1", {{"Pro1", "&Product Info...", ""},
                         {"RawPackets1", "&Raw Packets...", ""},
                         {"TrackingStatus1", "&Tracking Status...", ""},
                         {"RawMeasurements1", "Ra&w Measurements...", ""},
                         {"Solutions1", "&Solutions...", ""},
                         {"TestModes1", "Test &Modes...", ""},
                         {"Logging1", "&Logging...", ""},
                         {"Diagnostics1", "&Diagnostics...", ""}});
    ExpectMenu("Help2", {{"About1", "&About Zentrik Mon...", ""}});
}

// PopupMenu1 holds only Send Break. PopupMenu2 holds the all-port commands in three separated
// groups, with Ctrl+B on Send Break To All.
TEST(FormsMainMenu, PortPopupMenus) {
    ExpectMenu("PopupMenu1", {{"SendBreak1", "Send Break", ""}});
    ExpectMenu("PopupMenu2", {{"OpenAllPorts1", "Open All Ports", ""},
                              {"AutoFindAll1", "Auto Find All", ""},
                              {"", "-", ""},
                              {"SendBreakToAll1", "Send Break To All", ""},
                              {"", "-", ""},
                              {"CloseQuietPorts1", "Close Quiet Ports", ""},
                              {"CloseAllPorts1", "Close All Ports", ""}});
    const ControlDef* breakAll = FindControl(MainForm(), "SendBreakToAll1");
    ASSERT_NE(breakAll, nullptr);
    EXPECT_STREQ(breakAll->shortcut, "Ctrl+B");
}

// --- The other windows' starting state ------------------------------------------------------

TEST(FormsDialogs, PortSelectionOffersSixteenPortsOnTwoColumns) {
    // Port selection dialog: dialog border and centred. The registry shows the radio group caption
    // as its text, with 16 items over two columns and item 0 selected. OK is the default button.
    const FormDef& f = ComselForm();
    EXPECT_STREQ(f.caption, "Serial Port Selection");
    EXPECT_EQ(f.border, Border::Dialog);
    EXPECT_TRUE(f.centred);
    MemoryRegistry reg({f});
    const auto& ports = reg.control("TForm_Comsel", "RadioGroup_Com");
    EXPECT_EQ(ports.text, "Serial Port Selection");
    ASSERT_EQ(ports.items.size(), 16u);
    // Item i reads "COM " plus i+1, so item 0 is "COM 1" and item 15 is "COM 16".
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(ports.items[i], "COM " + std::to_string(i + 1));
    EXPECT_EQ(ports.itemIndex, 0);
    const ControlDef* group = FindControl(f, "RadioGroup_Com");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->columns, 2);
    const ControlDef* ok = FindControl(f, "Button_OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(ok->caption, "OK");
    EXPECT_TRUE(ok->isDefault);
}

// Raw packet window: 522 by 289, centred, single border with a minimise box, and a read-only memo
// that starts empty. Every filter box starts checked except Display IDs Only.
TEST(FormsDialogs, RawPacketMonitorStartsShowingEverything) {
    const FormDef* f = FindForm("TForm_RawPkts");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width, 522);
    EXPECT_EQ(f->height, 289);
    EXPECT_TRUE(f->centred);
    EXPECT_TRUE(f->minimiseBox);
    EXPECT_EQ(f->border, Border::Single);
    const ControlDef* memo = FindControl(*f, "Memo_RawPkts");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->readOnly);
    EXPECT_STREQ(memo->caption, "");

    const std::vector<std::tuple<std::string, std::string, bool>> boxes = {
        {"CheckBox_Tx", "Tx Packets", true},         {"CheckBox_Rx", "Rx Packets", true},
        {"CheckBox_IDs", "Display IDs Only", false}, {"CheckBox_Main", "Main Packets", true},
        {"CheckBox_8FAE", "8F-AE Cust", true},       {"CheckBox_8FAF", "8F-AF Internal", true},
    };
    MemoryRegistry reg({*f});
    for (const auto& [name, caption, checked] : boxes) {
        EXPECT_EQ(reg.text("TForm_RawPkts", name), caption) << name;
        EXPECT_EQ(reg.checked("TForm_RawPkts", name), checked) << name;
    }
    EXPECT_EQ(reg.text("TForm_RawPkts", "Button_Pause"), "Pause");
    EXPECT_EQ(reg.text("TForm_RawPkts", "Button_Clear"), "Clear");
}

// About box: dialog border, centred, an Image1 of kind Image, and some label carrying the version
// caption.
TEST(FormsDialogs, AboutBoxShowsTheVersion) {
    const FormDef* f = FindForm("TForm_About");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->border, Border::Dialog);
    EXPECT_TRUE(f->centred);
    bool versionShown = false;
    // Any label with exactly this caption passes; its position is not checked.
    for (const ControlDef& c : f->controls)
        if (c.kind == Kind::Label && std::string_view(c.caption) == "Version: 3.16 - 5/29/2007")
            versionShown = true;
    EXPECT_TRUE(versionShown);
    const ControlDef* image = FindControl(*f, "Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->kind, Kind::Image);
}

// Diagnostics log-item list and the value panels of the diagnostics and product windows.
TEST(FormsDialogs, DiagnosticsEventLogItems) {
    MemoryRegistry reg(AllForms());
    const auto& combo = reg.control("TForm_Diag", "ComboBox_LogItem");
    // The item index is the code sent to the unit: the ends and a middle entry pin the order.
    ASSERT_EQ(combo.items.size(), 37u);
    EXPECT_EQ(combo.items[0], "Log cleared");
    EXPECT_EQ(combo.items[20], "10MHz OCXO frequecy fault");
    EXPECT_EQ(combo.items[36], "Bogus Log Item (Invalid)");
    EXPECT_EQ(combo.itemIndex, 0);
    // These panels start showing the blank "?".
    for (const char* panel :
         {"Panel_RFType", "Panel_PPSStatus", "Panel_PPSRetries", "Panel_PPSerror"})
        EXPECT_EQ(reg.text("TForm_Diag", panel), "?") << panel;
    EXPECT_EQ(reg.text("TForm_Product", "Panel_App"), "?");
    EXPECT_EQ(reg.text("TForm_Product", "Panel_Core"), "?");
}

}  // namespace
}  // namespace zm
