#pragma once
// Windows are declared as tables of controls. The in-memory registry and the Qt binding are both
// built from these tables, so a name that no table declares does not exist anywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/registry.h"

namespace zm {

enum class Kind {
    Panel,  // caption, colour; value panels are lowered, port buttons raised
    Label,
    Button,
    Edit,
    Memo,      // multi-line text, read-only when readOnly
    ComboBox,  // items, itemIndex
    CheckBox,
    RadioButton,
    RadioGroup,  // caption, items, itemIndex, columns
    GroupBox,
    Shape,  // circular lamp, colour = brush
    Image,
    UpDown,
    PageControl,
    TabSheet,  // parent is its PageControl
    MainMenu,  // the form's menu bar
    MenuItem,  // parent is the MainMenu, a PopupMenu or another MenuItem; caption "-" = separator
    PopupMenu,
    Timer,  // interval in ms, enabled
};

constexpr std::uint32_t kDefaultColour = 0xFFFFFFFF;  // the kind's usual colour

struct ControlDef {
    Kind kind = Kind::Panel;
    const char* name = "";
    const char* parent = "";   // containing control, "" for the form itself
    const char* caption = "";  // caption or initial text; for memos the initial text
    int left = 0, top = 0, width = 0, height = 0;
    int tag = 0;
    const char* hint = "";
    std::uint32_t colour = kDefaultColour;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    const char* items = "";  // items separated by '\n'
    int itemIndex = -1;
    int columns = 1;
    int interval = 0;           // timers, ms
    const char* shortcut = "";  // menu entries, e.g. "Ctrl+B"
    const char* popup = "";     // pop-up menu shown on a right click
    bool lowered = false;       // panels: sunken bevel (value panels)
    bool readOnly = false;      // edits and memos
    bool isDefault = false;     // buttons: Enter presses it
    int min = 0, max = 0;       // up-down range
};

enum class Border { Sizeable, Single, Dialog };

struct FormDef {
    const char* name = "";
    const char* caption = "";
    int width = 0, height = 0;  // client area
    Border border = Border::Single;
    bool centred = false;
    bool minimiseBox = true;
    const char* popup = "";  // pop-up menu of the form's background
    std::vector<ControlDef> controls;
};

}  // namespace zm
