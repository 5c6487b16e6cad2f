/*
 * Creates the Qt objects for a form's menu controls: a menu bar placed in the window's layout, a
 * free-standing pop-up QMenu, or an entry added under its parent control's bar or menu. An entry
 * gets a QAction, which for an entry holding entries is the action of its own sub-menu, and
 * SetUpAction then applies the definition's shortcut, check state, hint, enabled and visible flags
 * to it. Menus and actions carry the form and control names in the kFormProperty and
 * kControlProperty properties.
 */
#include "ui/qt/menu_factory.h"

#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "ui/qt/form_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_factory.h"

namespace zm {

namespace {

// Sets the object name and both name properties on a menu bar or menu.
void Tag(QObject* o, const QtForm& form, const QtControl& c) {
    o->setObjectName(ToQString(c.name));
    o->setProperty(kFormProperty, ToQString(form.name));
    o->setProperty(kControlProperty, ToQString(c.name));
}

void SetUpAction(QtForm& form, QtControl& c, const ControlDef& d) {
    QAction* a = c.action;
    a->setProperty(kFormProperty, ToQString(form.name));
    a->setProperty(kControlProperty, ToQString(c.name));
    // The shortcut is a C string and an empty one means none; PortableText parses it in Qt's
    // portable form, such as "Ctrl+S".
    if (*d.shortcut) {
        a->setShortcut(
            QKeySequence::fromString(QString::fromLatin1(d.shortcut), QKeySequence::PortableText));
        // Pop-up entries are not in any widget of the window until shown; the window carries them
        // so that their shortcuts work.
        form.window->addAction(a);
    }
    // Only a checked definition makes the action checkable; an unchecked one stays plain until
    // setChecked(true) in the registry.
    if (d.checked) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    if (*d.hint) {
        a->setToolTip(ToQString(d.hint));
        a->setStatusTip(ToQString(d.hint));
    }
    a->setEnabled(d.enabled);
    a->setVisible(d.visible);
}

}  // namespace

void BuildMenuControl(QtForm& form, QtControl& c, const ControlDef& d, bool holdsEntries) {
    if (d.kind == Kind::MainMenu) {
        c.menuBar = new QMenuBar(form.window);
        Tag(c.menuBar, form, c);
        // Needs the window to have a layout; setMenuBar places the bar above the layout's other
        // contents.
        form.window->layout()->setMenuBar(c.menuBar);
        return;
    }
    if (d.kind == Kind::PopupMenu) {
        c.menu = new QMenu(form.window);
        Tag(c.menu, form, c);
        return;
    }

    // A parent that is unknown, or that has neither a bar nor a menu, such as a plain entry,
    // leaves this entry reported and without an action.
    QtControl* p = form.find(c.parent);
    QMenuBar* bar = p ? p->menuBar : nullptr;
    QMenu* into = p ? p->menu : nullptr;
    if (!bar && !into) {
        std::fprintf(stderr, "zentrik-monitor: menu entry %s %s is not in a menu\n",
                     form.name.c_str(), c.name.c_str());
        return;
    }

    // For an entry holding entries, the menu's own action is what appears in the parent, so
    // keeping it as c.action lets caption, enabled, visible and hint reach it like any other
    // entry.
    if (holdsEntries) {
        c.menu = new QMenu(ToQString(c.text), form.window);
        Tag(c.menu, form, c);
        c.action = c.menu->menuAction();
        if (bar)
            bar->addMenu(c.menu);
        else
            into->addMenu(c.menu);
    } else {
        c.action = new QAction(form.window);
        c.action->setObjectName(ToQString(c.name));
        if (c.text == "-")
            c.action->setSeparator(true);
        else
            c.action->setText(ToQString(c.text));
        if (bar)
            bar->addAction(c.action);
        else
            into->addAction(c.action);
    }
    // Reached only by entries; a bar or pop-up returned earlier and gets no action set-up.
    SetUpAction(form, c, d);
}

}  // namespace zm
