/*
 * Turns what happens on a form's widgets into events fired through the EventSink for a (form,
 * control) pair. bind hooks the window's own callbacks and then each control by its kind. The
 * event filter handles hover hints, right clicks, key presses and the mouse on controls without
 * signals of their own, finding form and control through the widget's properties. Nearly every
 * path checks down_ first and looks the control up again by name, since a handler may have
 * destroyed forms in the meantime. Values cached in QtControl (text, itemIndex) are updated before
 * the event fires, so a handler reads the new value; muted brackets widget changes made from here.
 */
#include "ui/qt/event_binding.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "ui/qt/control_widgets.h"
#include "ui/qt/dialog_host.h"
#include "ui/qt/event_sink.h"
#include "ui/qt/form_window.h"
#include "ui/qt/memo_text.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_factory.h"

namespace zm {

namespace {

constexpr const char* kApplication = "Application";
constexpr const char* kMainForm = "TForm_Main";

// Kinds whose presses, releases and double clicks eventFilter turns into mouse events; all other
// kinds are driven by their widgets' own signals.
bool TakesMouse(Kind k) {
    return k == Kind::Panel || k == Kind::Label || k == Kind::Shape || k == Kind::Image ||
           k == Kind::GroupBox;
}

// Controls with a menu of their own (cut, copy, paste) keep it unless the table gives them one.
bool HasNativeMenu(Kind k) {
    // For these kinds EffectivePopup gives "" unless the control names a popup itself, so popup()
    // finds no menu, the context-menu event is not consumed, and the widget's own menu opens.
    return k == Kind::Edit || k == Kind::Memo || k == Kind::ComboBox;
}

// Every button other than right and middle, extra buttons and NoButton included, maps to Left.
MouseButton ToButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

// The character code a key press types, as the logic's key handlers expect it; 0 for keys that
// type nothing.
int KeyCode(const QKeyEvent* e) {
    // Delete gives 0 whatever text the event carries, so no Key event fires for it.
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Delete:
            return 0;
        default:
            break;
    }
    // Other keys give the first UTF-16 unit of the typed text, e.g. 'a' gives 97; keys that type
    // nothing, such as the arrows, give 0.
    const QString t = e->text();
    return t.isEmpty() ? 0 : static_cast<int>(t.at(0).unicode());
}

}  // namespace

// Climbs parent names at most 64 levels, which also ends a loop in the parent chain; a parent name
// the form lacks ends the walk with "", as does a null control.
std::string EffectiveHint(const QtForm& form, const QtControl* c) {
    for (int depth = 0; c && depth < 64; ++depth) {
        if (!c->hint.empty()) return c->hint;
        c = c->parent.empty() ? nullptr : form.find(c->parent);
    }
    return {};
}

// The control's own popup wins even for kinds with a native menu; the climb starts at the parent,
// and when no container within 64 levels has one the form's popup is returned, which may be "".
std::string EffectivePopup(const QtForm& form, const QtControl& control) {
    if (!control.popup.empty()) return control.popup;
    if (HasNativeMenu(control.kind)) return {};
    const QtControl* c = control.parent.empty() ? nullptr : form.find(control.parent);
    for (int depth = 0; c && depth < 64; ++depth) {
        if (!c->popup.empty()) return c->popup;
        c = c->parent.empty() ? nullptr : form.find(c->parent);
    }
    return form.popup;
}

EventBinding::EventBinding(FormStore& store, EventSink& sink, DialogHost& dialogs)
    : store_(store), sink_(sink), dialogs_(dialogs) {}

// The lambdas capture the form's name rather than the QtForm, so they hold no pointer that could
// dangle. onEnter reports whether a default button was pressed, letting the window handle Enter
// otherwise. The filter on the client brings background right clicks and hover to eventFilter.
void EventBinding::bind(QtForm& form) {
    const std::string f = form.name;
    form.window->onShown = [this, f] {
        if (!down_) sink_.fire(f, f, Event::Show);
    };
    form.window->onCloseBox = [this, f] {
        if (!down_) closeBox(f);
    };
    form.window->onEnter = [this, f] { return !down_ && pressDefault(f); };
    form.client->installEventFilter(this);
    for (const std::string& name : form.order)
        if (QtControl* c = form.find(name)) bindControl(form, *c);
}

// A form without a window has nothing to undo. UpDownWidget's onClick is a plain callback, not a
// Qt signal, so disconnect() does not reach it and it is cleared by hand.
void EventBinding::unbind(QtForm& form) {
    if (!form.window) return;
    form.window->onShown = nullptr;
    form.window->onCloseBox = nullptr;
    form.window->onEnter = nullptr;
    const auto objects = form.window->findChildren<QObject*>();
    for (QObject* o : objects) {
        QObject::disconnect(o, nullptr, this, nullptr);
        o->removeEventFilter(this);
        if (auto* u = dynamic_cast<UpDownWidget*>(o)) u->onClick = nullptr;
    }
}

void EventBinding::bindControl(QtForm& form, QtControl& c) {
    const std::string f = form.name;
    const std::string n = c.name;
    // Every control with a widget is filtered, so that hints, right clicks and keys reach
    // eventFilter whatever the kind.
    if (c.widget) c.widget->installEventFilter(this);
    switch (c.kind) {
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::RadioButton:
            // clicked is also emitted by click(), so pressDefault reaches the logic through this
            // same connection.
            if (auto* b = qobject_cast<QAbstractButton*>(c.widget))
                connect(b, &QAbstractButton::clicked, this,
                        [this, f, n] { sink_.fire(f, n, Event::Click); });
            break;
        case Kind::Edit:
            // textEdited comes only from user edits, never from setText, so text set by the
            // registry does not return as a Change.
            if (auto* e = qobject_cast<QLineEdit*>(c.widget))
                connect(e, &QLineEdit::textEdited, this,
                        [this, f, n](const QString& s) { typed(f, n, FromQString(s)); });
            break;
        case Kind::Memo:
            if (auto* m = qobject_cast<QPlainTextEdit*>(c.widget)) {
                // Right clicks land on the viewport, not on the memo.
                TagWidget(m->viewport(), f, n);
                m->viewport()->installEventFilter(this);
                // textChanged fires for programmatic changes too, which is why memoEdited checks
                // muted.
                connect(m, &QPlainTextEdit::textChanged, this, [this, f, n] { memoEdited(f, n); });
            }
            break;
        case Kind::ComboBox:
            if (auto* cb = qobject_cast<QComboBox*>(c.widget))
                connect(cb, &QComboBox::activated, this,
                        [this, f, n](int i) { comboChosen(f, n, i); });
            break;
        case Kind::RadioGroup:
            if (c.buttons) {
                for (QWidget* r : c.radios) r->installEventFilter(this);
                // idClicked passes the button's id, used as the item index.
                connect(c.buttons, &QButtonGroup::idClicked, this,
                        [this, f, n](int i) { radioChosen(f, n, i); });
            }
            break;
        case Kind::PageControl:
            if (c.tabs)
                connect(c.tabs, &QTabWidget::currentChanged, this, [this, f, n](int i) {
                    // currentChanged also fires when code switches tabs, hence the muted check;
                    // itemIndex is stored before Change fires.
                    QtControl* pc = store_.control(f, n);
                    if (down_ || !pc || pc->muted) return;
                    pc->itemIndex = i;
                    sink_.fire(f, n, Event::Change);
                });
            break;
        case Kind::UpDown:
            if (auto* u = dynamic_cast<UpDownWidget*>(c.widget))
                u->onClick = [this, f, n, u] {
                    QtControl* uc = store_.control(f, n);
                    if (down_ || !uc) return;
                    // The position is read from the widget at the moment of the click, so
                    // itemIndex follows each step.
                    uc->itemIndex = u->position();
                    sink_.fire(f, n, Event::Click);
                };
            break;
        case Kind::Timer:
            if (c.timer)
                connect(c.timer, &QTimer::timeout, this, [this, f, n] {
                    if (!down_) sink_.fire(f, n, Event::Timer);
                });
            break;
        case Kind::MenuItem:
            if (c.menu) {
                // Opening an entry's sub-menu is its click.
                connect(c.menu, &QMenu::aboutToShow, this, [this, f, n] {
                    if (!down_) sink_.fire(f, n, Event::Click);
                });
                hookMenuHints(c.menu);
            } else if (c.action) {
                connect(c.action, &QAction::triggered, this, [this, f, n] { menuTriggered(f, n); });
            }
            break;
        case Kind::PopupMenu:
            if (c.menu) hookMenuHints(c.menu);
            break;
        case Kind::MainMenu:
            if (c.menuBar) hookMenuHints(c.menuBar);
            break;
        default:
            break;
    }
}

void EventBinding::hookMenuHints(QObject* menuOrBar) {
    // Menu actions carry their form and control names as properties; an action without them, or
    // one naming an unknown control, clears the hint.
    auto actionHint = [this](QAction* a) {
        if (down_ || !a) return;
        const std::string f = FromQString(a->property(kFormProperty).toString());
        const std::string n = FromQString(a->property(kControlProperty).toString());
        const QtControl* c = store_.control(f, n);
        setHint(c ? c->hint : std::string());
    };
    if (auto* menu = qobject_cast<QMenu*>(menuOrBar)) {
        connect(menu, &QMenu::hovered, this, actionHint);
        // Closing a menu clears its hint; the menu bar has no such hook.
        connect(menu, &QMenu::aboutToHide, this, [this] {
            if (!down_) setHint({});
        });
    } else if (auto* bar = qobject_cast<QMenuBar*>(menuOrBar)) {
        connect(bar, &QMenuBar::hovered, this, actionHint);
    }
}

// Fires Close before anything else, so the handler sees the form still open. Other forms are then
// hidden and any modal loop they run ends with Cancel; endModal's false for a non-modal form is
// ignored.
void EventBinding::closeBox(const std::string& form) {
    if (down_ || !store_.form(form)) return;
    sink_.fire(form, form, Event::Close);
    // The main window's close handler decides how the program ends.
    if (form == kMainForm) return;
    QtForm* f = store_.form(form);  // the handler may have destroyed it
    if (!f) return;
    f->window->hide();
    dialogs_.endModal(form, ModalResult::Cancel);
}

// Shared by the widget and the automation channel: the text is cached first, and only text that
// differs from the widget's, as from automation, is written back under muted.
void EventBinding::typed(const std::string& form, const std::string& control,
                         const std::string& text) {
    QtControl* c = store_.control(form, control);
    if (down_ || !c) return;
    c->text = text;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget); e && FromQString(e->text()) != text) {
        ++c->muted;
        e->setText(ToQString(text));
        --c->muted;
    }
    sink_.fire(form, control, Event::Change);
}

void EventBinding::memoEdited(const std::string& form, const std::string& control) {
    QtControl* c = store_.control(form, control);
    // The muted check drops textChanged caused by text the registry sets; the widget's text is
    // cached after passing through MemoFromDisplay.
    if (down_ || !c || c->muted) return;
    auto* m = qobject_cast<QPlainTextEdit*>(c->widget);
    if (!m) return;
    c->text = MemoFromDisplay(FromQString(m->toPlainText()));
    sink_.fire(form, control, Event::Change);
}

void EventBinding::comboChosen(const std::string& form, const std::string& control, int index) {
    QtControl* c = store_.control(form, control);
    // Indices outside the item list, -1 included, fire nothing. For items {"A","B","C"} index 2
    // sets itemIndex 2 and text "C".
    if (down_ || !c || index < 0 || index >= static_cast<int>(c->items.size())) return;
    c->itemIndex = index;
    c->text = c->items[static_cast<std::size_t>(index)];
    if (auto* cb = qobject_cast<QComboBox*>(c->widget); cb && cb->currentIndex() != index) {
        ++c->muted;
        cb->setCurrentIndex(index);
        --c->muted;
    }
    sink_.fire(form, control, Event::Change);
}

void EventBinding::radioChosen(const std::string& form, const std::string& control, int index) {
    QtControl* c = store_.control(form, control);
    // Choosing the button already chosen fires nothing; a new choice fires Change, then Click.
    if (down_ || !c || c->itemIndex == index) return;
    c->itemIndex = index;
    sink_.fire(form, control, Event::Change);
    sink_.fire(form, control, Event::Click);
}

// The automation click: MouseDown then Click with the left button, without the down_ check, a
// control lookup or a MouseUp.
void EventBinding::mouseClick(const std::string& form, const std::string& control) {
    EventArgs args;
    args.button = MouseButton::Left;
    sink_.fire(form, control, Event::MouseDown, args);
    sink_.fire(form, control, Event::Click, args);
}

void EventBinding::menuTriggered(const std::string& form, const std::string& control) {
    QtControl* c = store_.control(form, control);
    // down_ and an unknown name both fire nothing.
    if (down_ || !c) return;
    // A checkable entry shows what the logic last set, not what the click toggled it to.
    if (c->action && c->action->isCheckable()) c->action->setChecked(c->checked);
    sink_.fire(form, control, Event::Click);
}

std::string EventBinding::popup(const std::string& form, const std::string& control,
                                const QPoint& at, bool exec) {
    const QtForm* f = store_.form(form);
    if (down_ || !f) return {};
    std::string name;
    if (control == form) {
        name = f->popup;
    } else if (const QtControl* c = f->find(control)) {
        name = EffectivePopup(*f, *c);
    }
    const QtControl* p = name.empty() ? nullptr : f->find(name);
    if (!p || !p->menu) return {};
    QPointer<QMenu> menu = p->menu;
    EventArgs args;
    args.sender = control;
    sink_.fire(form, name, Event::Popup, args);
    if (exec && menu) menu->exec(at);
    return name;
}

// Only a visible, enabled default button is clicked; click() emits clicked and so fires Click
// through bindControl. Any other case returns false and the window handles Enter.
bool EventBinding::pressDefault(const std::string& form) {
    const QtForm* f = store_.form(form);
    if (!f || f->defaultButton.empty()) return false;
    const QtControl* c = f->find(f->defaultButton);
    auto* b = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    b->click();
    return true;
}

// Only a change of hint fires, so moving between controls with the same hint fires nothing; ""
// clears it.
void EventBinding::setHint(const std::string& hint) {
    if (hint == lastHint_) return;
    lastHint_ = hint;
    EventArgs args;
    args.text = hint;
    sink_.fire(kApplication, kApplication, Event::Hint, args);
}

// pressed_ holds the widget pressed with the left button; a release fires Click only on that
// widget with the pointer still inside it, so dragging off cancels. Other presses and double
// clicks clear pressed_, so the release after a double click gives no Click. Every handled type is
// consumed, including releases that fire nothing.
bool EventBinding::mouse(const std::string& form, const std::string& control, QWidget* widget,
                         QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    EventArgs args;
    args.button = ToButton(me->button());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = me->button() == Qt::LeftButton ? widget : nullptr;
            sink_.fire(form, control, Event::MouseDown, args);
            break;
        case QEvent::MouseButtonRelease:
            if (me->button() == Qt::LeftButton && pressed_ == widget &&
                widget->rect().contains(me->position().toPoint())) {
                pressed_ = nullptr;
                sink_.fire(form, control, Event::Click, args);
            }
            break;
        case QEvent::MouseButtonDblClick:
            pressed_ = nullptr;
            sink_.fire(form, control, Event::DblClick, args);
            break;
        default:
            return false;
    }
    return true;
}

bool EventBinding::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only these types are looked at; everything else passes through untouched.
    switch (type) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::ContextMenu:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (down_ || !widget) return false;
    const QVariant formName = widget->property(kFormProperty);
    // Widgets without the form property, such as internals of composite widgets, are not handled.
    if (!formName.isValid()) return false;
    const std::string form = FromQString(formName.toString());
    const std::string control = FromQString(widget->property(kControlProperty).toString());
    const QtForm* f = store_.form(form);
    if (!f) return false;

    if (control.empty()) {  // the form's own background
        // A right click on the background is consumed only when a menu was found.
        if (type == QEvent::ContextMenu)
            return !popup(form, form, static_cast<QContextMenuEvent*>(event)->globalPos(), true)
                        .empty();
        if (type == QEvent::Enter || type == QEvent::Leave) setHint({});
        return false;
    }
    const QtControl* c = f->find(control);
    if (!c) return false;

    switch (type) {
        case QEvent::Enter:
            setHint(EffectiveHint(*f, c));
            return false;
        case QEvent::Leave:
            // Leaving a part of a control (a radio group's button, a memo's viewport) enters the
            // control itself; leaving the control enters its container.
            setHint(widget != c->widget
                        ? EffectiveHint(*f, c)
                        : EffectiveHint(*f, c->parent.empty() ? nullptr : f->find(c->parent)));
            return false;
        case QEvent::ContextMenu:
            return !popup(form, control, static_cast<QContextMenuEvent*>(event)->globalPos(), true)
                        .empty();
        case QEvent::KeyPress:
            // Key events fire only for Edit and Memo, and return false so the widget still types
            // the key.
            if (c->kind == Kind::Edit || c->kind == Kind::Memo) {
                EventArgs args;
                args.key = KeyCode(static_cast<QKeyEvent*>(event));
                if (args.key != 0) sink_.fire(form, control, Event::Key, args);
            }
            return false;
        default:
            // Mouse events are handled only on passive kinds and only on the control's own widget,
            // not on parts such as a memo's viewport.
            if (!TakesMouse(c->kind) || widget != c->widget) return false;
            return mouse(form, control, widget, event);
    }
}

}  // namespace zm
