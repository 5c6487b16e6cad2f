#pragma once
// Short constructors for the control kinds the window tables use most, so that a table row reads
// as what it is (a value panel, a lamp, a label) rather than as twenty fields.
#include "ui/form_def.h"
#include "ui/registry.h"

namespace zm::forms {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

inline ControlDef Placed(Kind kind, const char* name, const char* parent, const char* caption,
                         Rect r) {
    ControlDef c;
    c.kind = kind;
    c.name = name;
    c.parent = parent;
    c.caption = caption;
    c.left = r.left;
    c.top = r.top;
    c.width = r.width;
    c.height = r.height;
    return c;
}

// A lowered white panel showing "?" until a report fills it; Tag 1 puts it under the display
// reset.
inline ControlDef ValuePanel(const char* name, const char* parent, Rect r, const char* hint = "") {
    ControlDef c = Placed(Kind::Panel, name, parent, "?", r);
    c.lowered = true;
    c.colour = kWhite;
    c.tag = 1;
    c.hint = hint;
    return c;
}

// A 10 x 10 grey indicator lamp under the display reset.
inline ControlDef Lamp(const char* name, const char* parent, int left, int top,
                       const char* hint = "") {
    ControlDef c = Placed(Kind::Shape, name, parent, "", {left, top, 10, 10});
    c.colour = kGrey;
    c.tag = 1;
    c.hint = hint;
    return c;
}

inline ControlDef Text(const char* name, const char* parent, const char* caption, Rect r,
                       const char* hint = "") {
    ControlDef c = Placed(Kind::Label, name, parent, caption, r);
    c.hint = hint;
    return c;
}

inline ControlDef Group(const char* name, const char* caption, Rect r, const char* hint = "",
                        const char* parent = "") {
    ControlDef c = Placed(Kind::GroupBox, name, parent, caption, r);
    c.hint = hint;
    return c;
}

inline ControlDef PushButton(const char* name, const char* parent, const char* caption, Rect r) {
    return Placed(Kind::Button, name, parent, caption, r);
}

inline ControlDef Check(const char* name, const char* parent, const char* caption, Rect r,
                        bool checked) {
    ControlDef c = Placed(Kind::CheckBox, name, parent, caption, r);
    c.checked = checked;
    return c;
}

inline ControlDef EditBox(const char* name, const char* parent, const char* text, Rect r) {
    return Placed(Kind::Edit, name, parent, text, r);
}

inline ControlDef MenuEntry(const char* name, const char* parent, const char* caption,
                            const char* hint = "") {
    ControlDef c = Placed(Kind::MenuItem, name, parent, caption, {});
    c.hint = hint;
    return c;
}

inline ControlDef MenuSeparator(const char* name, const char* parent) {
    return MenuEntry(name, parent, "-");
}

inline ControlDef Hidden(ControlDef c) {
    c.visible = false;
    return c;
}

}  // namespace zm::forms
