/*
 * Maps the logic's colour values onto Qt. ToQColor takes red from bits 0–7, green from bits 8–15
 * and blue from bits 16–23. kButtonFace is resolved from the application palette at call time.
 * ResolveColour replaces kDefaultColour with a default chosen by the control's kind. ApplyColour
 * then paints a control by setting the palette role that its kind draws with, or by setting the
 * brush for a lamp.
 */
#include "ui/qt/colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include "ui/qt/control_widgets.h"
#include "ui/qt/form_store.h"

namespace zm {

QColor ToQColor(std::uint32_t colour) {
    if (colour == kButtonFace) return QGuiApplication::palette().color(QPalette::Button);
    // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t DefaultColour(Kind kind) {
    switch (kind) {
        case Kind::Edit:
        case Kind::Memo:
        case Kind::ComboBox:
        case Kind::Shape:
            return kWhite;
        default:
            return kButtonFace;
    }
}

std::uint32_t ResolveColour(Kind kind, std::uint32_t tableColour) {
    return tableColour == kDefaultColour ? DefaultColour(kind) : tableColour;
}

namespace {

// Changes one role on a copy of the widget's palette, so the other roles keep their values. The
// Window role shows only when auto-fill is on.
void SetRole(QWidget* w, QPalette::ColorRole role, const QColor& colour, bool fill) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    if (fill) w->setAutoFillBackground(true);
}

}  // namespace

void ApplyColour(QtControl& c) {
    if (!c.widget) return;
    const QColor colour = ToQColor(c.colour);
    switch (c.kind) {
        case Kind::Shape:
            // A Shape whose widget is not a LampWidget is left unpainted.
            if (auto* lamp = dynamic_cast<LampWidget*>(c.widget)) lamp->setBrush(colour);
            break;
        case Kind::Button:
            SetRole(c.widget, QPalette::Button, colour, false);
            break;
        case Kind::Edit:
        case Kind::Memo:
        case Kind::ComboBox:
            SetRole(c.widget, QPalette::Base, colour, false);
            break;
        case Kind::Label:
            // A label in the face colour shows its parent through it, as most labels do.
            if (c.colour != kButtonFace)
                SetRole(c.widget, QPalette::Window, colour, true);
            else
                c.widget->setAutoFillBackground(false);
            break;
        case Kind::Panel:
        case Kind::GroupBox:
        case Kind::RadioGroup:
        case Kind::CheckBox:
        case Kind::RadioButton:
        case Kind::TabSheet:
            SetRole(c.widget, QPalette::Window, colour, true);
            break;
        // Kinds not listed keep their current palette.
        default:
            break;
    }
}

}  // namespace zm
