/*
 * Carries out scripted user actions on the Qt forms. Each method finds the control in the form
 * store and then either drives the real widget, so that its own signals fire, or hands the act to
 * the event binding or event sink when the widget has no matching input. Failures come back as
 * short error strings and success as an empty string. Dialog queries and answers are passed
 * through to the dialog host.
 */
#include "ui/qt/automation_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

#include "ui/qt/control_widgets.h"
#include "ui/qt/dialog_host.h"
#include "ui/qt/event_binding.h"
#include "ui/qt/event_sink.h"
#include "ui/qt/form_store.h"
#include "ui/qt/form_window.h"
#include "ui/qt/qt_registry.h"

namespace zm {

QtAutomationTarget::QtAutomationTarget(FormStore& store, QtRegistry& registry,
                                       EventBinding& binding, EventSink& sink, DialogHost& dialogs)
    : store_(store), registry_(registry), binding_(binding), sink_(sink), dialogs_(dialogs) {}

Registry& QtAutomationTarget::registry() {
    return registry_;
}

bool QtAutomationTarget::hasForm(std::string_view form) const {
    return store_.form(form) != nullptr;
}

std::optional<Kind> QtAutomationTarget::kindOf(std::string_view form,
                                               std::string_view control) const {
    const QtControl* c = store_.control(form, control);
    if (!c) return std::nullopt;
    return c->kind;
}

int QtAutomationTarget::itemCount(std::string_view form, std::string_view control) const {
    const QtControl* c = store_.control(form, control);
    if (!c) return 0;
    // A page control counts its tabs, other kinds count their items, and an unknown control counts
    // 0.
    if (c->kind == Kind::PageControl && c->tabs) return c->tabs->count();
    return static_cast<int>(c->items.size());
}

std::vector<std::string> QtAutomationTarget::visibleForms() const {
    std::vector<std::string> out;
    // Follows store_.order(), skipping names that have no form or whose window is hidden.
    for (const std::string& name : store_.order())
        if (const QtForm* f = store_.form(name); f && f->window->isVisible()) out.push_back(name);
    return out;
}

std::string QtAutomationTarget::type(std::string_view form, std::string_view control,
                                     std::string_view text) {
    // The binding handles the typed text, and success is always reported.
    binding_.typed(std::string(form), std::string(control), std::string(text));
    return {};
}

std::string QtAutomationTarget::click(std::string_view form, std::string_view control) {
    QtControl* c = store_.control(form, control);
    if (!c) return "unknown control";
    const std::string f(form), n(control);
    switch (c->kind) {
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::RadioButton:
            // Clicking the Qt button emits its signals just as a user click does, including
            // toggling a check box.
            if (auto* b = qobject_cast<QAbstractButton*>(c->widget)) b->click();
            return {};
        case Kind::MenuItem:
            // An item with a sub-menu fires Click through the sink, a plain action is triggered,
            // and a separator or an item with neither cannot be clicked.
            if (c->menu)
                sink_.fire(f, n, Event::Click);  // opening its sub-menu
            else if (c->action && !c->action->isSeparator())
                c->action->trigger();
            else
                return "not clickable";
            return {};
        case Kind::Panel:
        case Kind::Label:
        case Kind::Shape:
        case Kind::Image:
        case Kind::GroupBox:
            // These controls have no click signal of their own, so the binding delivers the mouse
            // click.
            binding_.mouseClick(f, n);
            return {};
        case Kind::TabSheet:
            // Selecting a tab sheet makes its page current in the tab widget.
            if (c->tabs) c->tabs->setCurrentWidget(c->widget);
            return {};
        case Kind::UpDown:
            sink_.fire(f, n, Event::Click);
            return {};
        default:
            return "not clickable";
    }
}

std::string QtAutomationTarget::dblClick(std::string_view form, std::string_view control) {
    const QtControl* c = store_.control(form, control);
    // The control needs a widget; the double-click then goes straight to the sink.
    if (!c || !c->widget) return "not clickable";
    sink_.fire(form, control, Event::DblClick);
    return {};
}

std::string QtAutomationTarget::check(std::string_view form, std::string_view control, bool on) {
    QtControl* c = store_.control(form, control);
    auto* b = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    if (!b) return "not a check box";
    // When it is already in the wanted state nothing is clicked, so no event fires.
    if (b->isChecked() == on) return {};
    if (!on && c->kind == Kind::RadioButton)
        return "a radio button is unchecked by checking another";
    // Toggling by click runs the same handlers as a user's click.
    b->click();
    return {};
}

std::string QtAutomationTarget::select(std::string_view form, std::string_view control, int index) {
    QtControl* c = store_.control(form, control);
    if (!c) return "unknown control";
    const std::string f(form), n(control);
    switch (c->kind) {
        case Kind::ComboBox:
            // The index is checked against the items before the binding reports the choice.
            if (index < 0 || index >= static_cast<int>(c->items.size())) return "bad index";
            binding_.comboChosen(f, n, index);
            return {};
        case Kind::RadioGroup:
            if (index < 0 || index >= static_cast<int>(c->radios.size())) return "bad index";
            c->radios[static_cast<std::size_t>(index)]->click();
            return {};
        case Kind::PageControl:
            if (!c->tabs || index < 0 || index >= c->tabs->count()) return "bad index";
            c->tabs->setCurrentIndex(index);
            return {};
        case Kind::UpDown:
            // Stepping the arrows to the position, as the user would.
            if (auto* u = dynamic_cast<UpDownWidget*>(c->widget)) {
                if (index < u->minimum() || index > u->maximum()) return "bad index";
                u->setPosition(index);
                // itemIndex is stored before Click fires, so a handler reading it sees the new
                // position.
                c->itemIndex = index;
                sink_.fire(f, n, Event::Click);
                return {};
            }
            return "not a list";
        default:
            return "not a list";
    }
}

// The key code travels in EventArgs.key, and success is always reported.
std::string QtAutomationTarget::key(std::string_view form, std::string_view control, int code) {
    EventArgs args;
    args.key = code;
    sink_.fire(form, control, Event::Key, args);
    return {};
}

std::string QtAutomationTarget::popup(std::string_view form, std::string_view control) {
    // The menu pops up at the current cursor position; an empty menu name means the control has no
    // pop-up menu.
    const std::string menu =
        binding_.popup(std::string(form), std::string(control), QCursor::pos(), false);
    return menu.empty() ? "no pop-up menu" : std::string();
}

// Acts as the user pressing the window's close box, through the binding.
std::string QtAutomationTarget::closeBox(std::string_view form) {
    binding_.closeBox(std::string(form));
    return {};
}

std::optional<DialogInfo> QtAutomationTarget::dialog() const {
    return dialogs_.current();
}

std::string QtAutomationTarget::answer(std::string_view reply) {
    return dialogs_.answer(reply);
}

}  // namespace zm
