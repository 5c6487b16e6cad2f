/*
 * Implements the Registry over the forms in a FormStore: every call names a form and a control,
 * and a control name equal to the form's name addresses the form itself, for its caption, colour,
 * visibility and enabled state. Writes store the value in the QtControl first and then push it to
 * whichever Qt object stands for the control, whether widget, action, tab page or timer, raising
 * the control's muted counter around several widget changes. Reads mostly return the stored
 * fields; the check state of check boxes and radio buttons and the current page of a page control
 * come from the widget. Memo calls go through the memo_text helpers, and dialogs, modal runs and
 * message boxes go to DialogHost.
 */
#include "ui/qt/qt_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "ui/qt/colours.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/dialog_host.h"
#include "ui/qt/form_store.h"
#include "ui/qt/form_window.h"
#include "ui/qt/memo_text.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_factory.h"

namespace zm {

namespace {

// Kinds whose check state lives on a QAbstractButton rather than only in the control.
bool IsButtonKind(Kind k) {
    return k == Kind::CheckBox || k == Kind::RadioButton;
}

// The sheet's position in its tab widget, or -1 when it has no tab widget, no page widget, or is
// not found by indexOf.
int TabIndex(const QtControl& sheet) {
    return sheet.tabs && sheet.widget ? sheet.tabs->indexOf(sheet.widget) : -1;
}

// Shows c.text where each kind displays it; kinds not listed keep the text only in the control. A
// menu entry with a sub-menu takes it as the menu title, and a separator takes none.
void ShowCaption(QtControl& c) {
    const QString t = ToQString(c.text);
    switch (c.kind) {
        case Kind::Panel:
        case Kind::Label:
            if (auto* l = qobject_cast<QLabel*>(c.widget)) l->setText(t);
            break;
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::RadioButton:
            if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) b->setText(t);
            break;
        case Kind::GroupBox:
        case Kind::RadioGroup:
            if (auto* g = qobject_cast<QGroupBox*>(c.widget)) g->setTitle(t);
            break;
        case Kind::TabSheet:
            if (int i = TabIndex(c); i >= 0) c.tabs->setTabText(i, t);
            break;
        case Kind::MenuItem:
            if (c.menu)
                c.menu->setTitle(t);
            else if (c.action && !c.action->isSeparator())
                c.action->setText(t);
            break;
        case Kind::Edit:
            if (auto* e = qobject_cast<QLineEdit*>(c.widget)) {
                ++c.muted;
                e->setText(t);
                --c.muted;
            }
            break;
        case Kind::ComboBox:
            // The text shows while nothing is selected.
            if (auto* cb = qobject_cast<QComboBox*>(c.widget)) cb->setPlaceholderText(t);
            break;
        default:
            break;
    }
}

// The timer runs only while enabled with a positive interval; a running timer is not started
// again, since QTimer::start would restart its countdown.
void ApplyTimer(QtControl& c) {
    if (!c.timer) return;
    if (c.enabled && c.interval > 0) {
        if (!c.timer->isActive()) c.timer->start();
    } else {
        c.timer->stop();
    }
}

}  // namespace

QtRegistry::QtRegistry(FormStore& store, DialogHost& dialogs) : store_(store), dialogs_(dialogs) {}

QtControl* QtRegistry::find(std::string_view form, std::string_view control) const {
    return store_.controlOrReport(form, control);
}

QtForm* QtRegistry::findForm(std::string_view form) const {
    return store_.formOrReport(form);
}

std::string QtRegistry::text(std::string_view form, std::string_view control) const {
    // A control name equal to the form name reads the form's caption.
    if (form == control) {
        const QtForm* f = findForm(form);
        return f ? f->caption : std::string();
    }
    const QtControl* c = find(form, control);
    return c ? c->text : std::string();
}

void QtRegistry::setText(std::string_view form, std::string_view control, std::string_view t) {
    if (form == control) {
        if (QtForm* f = findForm(form)) {
            f->caption = t;
            f->window->setWindowTitle(ToQString(t));
        }
        return;
    }
    QtControl* c = find(form, control);
    if (!c) return;
    if (c->kind == Kind::Memo) {
        MemoSetText(*c, t);
        return;
    }
    c->text = t;
    ShowCaption(*c);
}

std::uint32_t QtRegistry::colour(std::string_view form, std::string_view control) const {
    if (form == control) {
        const QtForm* f = findForm(form);
        return f ? f->colour : kButtonFace;
    }
    const QtControl* c = find(form, control);
    return c ? c->colour : kButtonFace;
}

void QtRegistry::setColour(std::string_view form, std::string_view control, std::uint32_t v) {
    if (form == control) {
        if (QtForm* f = findForm(form)) {
            f->colour = v;
            // The form colour paints the client widget's Window role, and autoFillBackground makes
            // the widget draw that palette background.
            QPalette p = f->client->palette();
            p.setColor(QPalette::Window, ToQColor(v));
            f->client->setPalette(p);
            f->client->setAutoFillBackground(true);
        }
        return;
    }
    QtControl* c = find(form, control);
    // An unchanged colour skips ApplyColour.
    if (!c || c->colour == v) return;
    c->colour = v;
    ApplyColour(*c);
}

bool QtRegistry::visible(std::string_view form, std::string_view control) const {
    if (form == control) return formVisible(form);
    const QtControl* c = find(form, control);
    return c && c->visible;
}

void QtRegistry::setVisible(std::string_view form, std::string_view control, bool on) {
    if (form == control) {
        // Hiding a form goes through closeForm with Cancel, which also ends any modal run of that
        // form.
        if (on)
            showForm(form);
        else
            closeForm(form, ModalResult::Cancel);
        return;
    }
    QtControl* c = find(form, control);
    if (!c || c->visible == on) return;
    c->visible = on;
    // A tab sheet hides its tab in the tab widget rather than the page; an action-backed control
    // hides its action; other controls hide their widget.
    if (c->kind == Kind::TabSheet && TabIndex(*c) >= 0)
        c->tabs->setTabVisible(TabIndex(*c), on);
    else if (c->action)
        c->action->setVisible(on);
    else if (c->widget)
        c->widget->setVisible(on);
}

bool QtRegistry::enabled(std::string_view form, std::string_view control) const {
    if (form == control) {
        const QtForm* f = findForm(form);
        return f && f->window->isEnabled();
    }
    const QtControl* c = find(form, control);
    return c && c->enabled;
}

void QtRegistry::setEnabled(std::string_view form, std::string_view control, bool on) {
    if (form == control) {
        if (QtForm* f = findForm(form)) f->window->setEnabled(on);
        return;
    }
    QtControl* c = find(form, control);
    if (!c) return;
    // The flag is stored even for a control with no Qt object, and a timer control applies it
    // through ApplyTimer.
    c->enabled = on;
    if (c->timer)
        ApplyTimer(*c);
    else if (c->action)
        c->action->setEnabled(on);
    else if (c->widget)
        c->widget->setEnabled(on);
}

bool QtRegistry::checked(std::string_view form, std::string_view control) const {
    const QtControl* c = find(form, control);
    if (!c) return false;
    // For check boxes and radio buttons the widget's state wins, because the user can change it;
    // other kinds return the stored flag.
    if (IsButtonKind(c->kind))
        if (auto* b = qobject_cast<QAbstractButton*>(c->widget)) return b->isChecked();
    return c->checked;
}

void QtRegistry::setChecked(std::string_view form, std::string_view control, bool on) {
    QtControl* c = find(form, control);
    if (!c) return;
    c->checked = on;
    if (IsButtonKind(c->kind)) {
        auto* b = qobject_cast<QAbstractButton*>(c->widget);
        // The stored flag is already updated, so a missing widget or an unchanged state returns
        // with nothing more to do.
        if (!b || b->isChecked() == on) return;
        // A checked radio button refuses to be unchecked while it is exclusive.
        const bool exclusive = b->autoExclusive();
        if (!on) b->setAutoExclusive(false);
        b->setChecked(on);
        // Restores the exclusivity the button had before.
        b->setAutoExclusive(exclusive);
    } else if (c->kind == Kind::MenuItem && c->action) {
        // Unchecking never makes an action checkable; checking does, so that setChecked takes
        // effect.
        if (on) c->action->setCheckable(true);
        c->action->setChecked(on);
    }
}

int QtRegistry::itemIndex(std::string_view form, std::string_view control) const {
    const QtControl* c = find(form, control);
    if (!c) return -1;
    // The current page comes from the tab widget, since the user can switch tabs.
    if (c->kind == Kind::PageControl && c->tabs) return c->tabs->currentIndex();
    return c->itemIndex;
}

void QtRegistry::setItemIndex(std::string_view form, std::string_view control, int index) {
    QtControl* c = find(form, control);
    if (!c) return;
    const int count = static_cast<int>(c->items.size());
    switch (c->kind) {
        case Kind::ComboBox: {
            // An index beyond the list leaves the box without a selection.
            c->itemIndex = index >= 0 && index < count ? index : -1;
            // The chosen item becomes the text and the placeholder: items {"COM1", "COM2"} with
            // index 1 give "COM2"; index 5 gives -1 and "".
            c->text = c->itemIndex >= 0 ? c->items[static_cast<std::size_t>(index)] : std::string();
            if (auto* cb = qobject_cast<QComboBox*>(c->widget)) {
                ++c->muted;
                cb->setPlaceholderText(ToQString(c->text));
                cb->setCurrentIndex(c->itemIndex);
                --c->muted;
            }
            break;
        }
        case Kind::RadioGroup:
            c->itemIndex = index >= 0 && index < count ? index : -1;
            if (c->buttons) {
                // Exclusivity is off while setting, so that with index -1 every radio can be left
                // unchecked; index 2 of three checks only the third.
                c->buttons->setExclusive(false);
                for (int i = 0; i < static_cast<int>(c->radios.size()); ++i)
                    c->radios[static_cast<std::size_t>(i)]->setChecked(i == c->itemIndex);
                c->buttons->setExclusive(true);
            }
            break;
        case Kind::PageControl:
            if (c->tabs) {
                ++c->muted;
                c->tabs->setCurrentIndex(index);
                --c->muted;
                // The index is read back from the tab widget rather than taken from `index`.
                c->itemIndex = c->tabs->currentIndex();
            }
            break;
        case Kind::UpDown:
            if (auto* u = dynamic_cast<UpDownWidget*>(c->widget)) {
                u->setPosition(index);
                // The stored index is the position the widget reports after the set.
                c->itemIndex = u->position();
            }
            break;
        default:
            c->itemIndex = index;
            break;
    }
}

void QtRegistry::setItems(std::string_view form, std::string_view control,
                          const std::vector<std::string>& items) {
    QtControl* c = find(form, control);
    if (!c) return;
    c->items = items;
    // A new list always clears the selection.
    c->itemIndex = -1;
    switch (c->kind) {
        case Kind::ComboBox:
            if (auto* cb = qobject_cast<QComboBox*>(c->widget)) {
                ++c->muted;
                cb->clear();
                for (const std::string& item : items) cb->addItem(ToQString(item));
                // The caption stays as placeholder while no item is selected.
                cb->setPlaceholderText(ToQString(c->text));
                cb->setCurrentIndex(-1);
                --c->muted;
            }
            break;
        case Kind::RadioGroup:
            // The radio buttons are rebuilt from the new items and given radioFilter_, set by the
            // event binding.
            if (const QtForm* f = store_.form(form)) RebuildRadioGroup(*f, *c, radioFilter_);
            break;
        case Kind::UpDown:
            // An up-down paired with a list steps through it.
            if (auto* u = dynamic_cast<UpDownWidget*>(c->widget)) {
                c->min = 0;
                // The range covers the item indexes: four items give 0 to 3, and an empty list
                // gives 0 to 0.
                c->max = std::max(0, static_cast<int>(items.size()) - 1);
                u->setRange(c->min, c->max);
                c->itemIndex = u->position();
            }
            break;
        default:
            break;
    }
}

std::string QtRegistry::hint(std::string_view form, std::string_view control) const {
    const QtControl* c = find(form, control);
    return c ? c->hint : std::string();
}

void QtRegistry::setHint(std::string_view form, std::string_view control, std::string_view h) {
    QtControl* c = find(form, control);
    if (!c) return;
    c->hint = h;
    // An action takes the hint as both tooltip and status tip, as SetUpAction does; a widget takes
    // only the tooltip.
    if (c->action) {
        c->action->setToolTip(ToQString(h));
        c->action->setStatusTip(ToQString(h));
    } else if (c->widget) {
        c->widget->setToolTip(ToQString(h));
    }
}

void QtRegistry::appendText(std::string_view form, std::string_view memo, std::string_view t) {
    if (QtControl* c = find(form, memo)) MemoAppend(*c, t);
}

void QtRegistry::clear(std::string_view form, std::string_view memo) {
    if (QtControl* c = find(form, memo)) MemoSetText(*c, {});
}

int QtRegistry::lineCount(std::string_view form, std::string_view memo) const {
    const QtControl* c = find(form, memo);
    // Counted from the kept text rather than the widget's blocks.
    return c ? MemoLineCount(c->text) : 0;
}

void QtRegistry::deleteFirstLine(std::string_view form, std::string_view memo) {
    if (QtControl* c = find(form, memo)) MemoDeleteFirstLine(*c);
}

void QtRegistry::showForm(std::string_view form) {
    QtForm* f = findForm(form);
    if (!f) return;
    // Shows, raises and activates the window, so an already visible form comes to the front.
    f->window->show();
    f->window->raise();
    f->window->activateWindow();
}

ModalResult QtRegistry::showModal(std::string_view form) {
    QtForm* f = findForm(form);
    // An unknown form gives Cancel without opening anything.
    if (!f) return ModalResult::Cancel;
    return dialogs_.showModal(f->window, f->name, f->caption);
}

void QtRegistry::closeForm(std::string_view form, ModalResult result) {
    QtForm* f = findForm(form);
    if (!f) return;
    // Hides first, then ends any modal run of this form with the given result.
    f->window->hide();
    dialogs_.endModal(form, result);
}

bool QtRegistry::formVisible(std::string_view form) const {
    const QtForm* f = findForm(form);
    return f && f->window->isVisible();
}

MsgResult QtRegistry::messageBox(std::string_view t, std::string_view caption, MsgButtons buttons) {
    return dialogs_.messageBox(t, caption, buttons);
}

std::optional<std::string> QtRegistry::chooseFile(std::string_view title, bool save) {
    return dialogs_.chooseFile(title, save);
}

void QtRegistry::beep() {
    QApplication::beep();
}

void QtRegistry::setAppTitle(std::string_view title) {
    appTitle_ = title;
    QGuiApplication::setApplicationDisplayName(ToQString(title));
}

void QtRegistry::quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
    // The request is recorded as well, because QCoreApplication::exit has no effect before the
    // event loop runs; QtUi::exec then returns the code at once.
    QCoreApplication::exit(exitCode);
}

}  // namespace zm
