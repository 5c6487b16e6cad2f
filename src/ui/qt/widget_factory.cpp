/*
 * Builds a Qt window from a form table. BuildForm sets up the window and its client area, then
 * creates each control in passes so that a parent is always built before its children. Duplicate
 * names are skipped, and controls whose parents never appear are put straight on the client area.
 * Each control becomes a QtControl stored in the form under its name, with its widget, timer,
 * button group or tab widget attached, while menu kinds go to BuildMenuControl. Widgets are named
 * and tagged with form and control names, and page selection waits until every tab sheet exists.
 */
#include "ui/qt/widget_factory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <set>

#include "ui/qt/colours.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/form_window.h"
#include "ui/qt/memo_text.h"
#include "ui/qt/menu_factory.h"
#include "ui/qt/qt_text.h"

namespace zm {

// Splits on line feeds only and keeps empty pieces: "a\n\nb" gives "a", "", "b", and "a\n" gives
// "a" and "". An empty input gives no items at all, not one empty item.
std::vector<std::string> SplitItems(std::string_view items) {
    std::vector<std::string> out;
    if (items.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = items.find('\n', start);
        out.emplace_back(
            items.substr(start, nl == std::string_view::npos ? items.npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

void TagWidget(QWidget* widget, std::string_view form, std::string_view control) {
    widget->setProperty(kFormProperty, ToQString(form));
    widget->setProperty(kControlProperty, ToQString(control));
}

namespace {

// Copies the table fields into a fresh control, with the colour resolved for its kind and the
// items split into lines; no widget is made here.
std::unique_ptr<QtControl> ControlFromDef(const ControlDef& d) {
    auto c = std::make_unique<QtControl>();
    c->kind = d.kind;
    c->name = d.name;
    c->parent = d.parent;
    c->text = d.caption;
    c->colour = ResolveColour(d.kind, d.colour);
    c->hint = d.hint;
    c->popup = d.popup;
    c->items = SplitItems(d.items);
    c->visible = d.visible;
    c->enabled = d.enabled;
    c->checked = d.checked;
    c->itemIndex = d.itemIndex;
    c->min = d.min;
    c->max = d.max;
    c->columns = d.columns;
    c->interval = d.interval;
    c->tag = d.tag;
    return c;
}

// A control goes on the client area when it has no parent, when its parent is unknown, or when the
// parent has no widget (a timer or menu, for example).
QWidget* Container(const QtForm& form, const std::string& parent) {
    if (parent.empty()) return form.client;
    const QtControl* p = form.find(parent);
    return p && p->widget ? p->widget : form.client;
}

// A width or height of zero or less takes the widget's own size hint for that side, so a table may
// give only the position.
void Place(QWidget* w, const ControlDef& d) {
    const QSize hint = w->sizeHint();
    w->setGeometry(d.left, d.top, d.width > 0 ? d.width : hint.width(),
                   d.height > 0 ? d.height : hint.height());
}

// Panels are centred framed labels, sunken or raised by `lowered`, and plain labels are left
// aligned. PlainText keeps captions from being read as rich text.
QLabel* MakeLabel(QWidget* parent, const ControlDef& d, bool panel) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(ToQString(d.caption));
    if (panel) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | (d.lowered ? QFrame::Sunken : QFrame::Raised));
        l->setLineWidth(1);
    } else {
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return l;
}

// A valid itemIndex replaces the control's text with that item. An out-of-range one becomes -1, so
// the combo shows no selection and the caption as placeholder. Example: with items "a","b" and
// itemIndex 5, itemIndex becomes -1 and the placeholder is the caption.
QComboBox* MakeCombo(QWidget* parent, QtControl& c) {
    auto* combo = new QComboBox(parent);
    for (const std::string& item : c.items) combo->addItem(ToQString(item));
    if (c.itemIndex >= 0 && c.itemIndex < static_cast<int>(c.items.size())) {
        c.text = c.items[static_cast<std::size_t>(c.itemIndex)];
    } else {
        c.itemIndex = -1;
    }
    combo->setPlaceholderText(ToQString(c.text));
    combo->setCurrentIndex(c.itemIndex);
    return combo;
}

// Returns the widget for a visual kind, parented to its container, or nullptr for kinds that have
// none. Several cases also fill control fields (widget, buttons, tabs, itemIndex, max, text) that
// later steps read.
QWidget* MakeWidget(QtForm& form, QtControl& c, const ControlDef& d) {
    QWidget* parent = Container(form, c.parent);
    switch (d.kind) {
        case Kind::Panel:
            return MakeLabel(parent, d, true);
        case Kind::Label:
            return MakeLabel(parent, d, false);
        case Kind::Button: {
            auto* b = new QPushButton(ToQString(d.caption), parent);
            // With auto-default off, a button never becomes the default just by taking focus. Only
            // a button marked isDefault is one, and its name is recorded on the form.
            b->setAutoDefault(false);
            b->setDefault(d.isDefault);
            if (d.isDefault) form.defaultButton = c.name;
            return b;
        }
        case Kind::Edit: {
            auto* e = new QLineEdit(ToQString(d.caption), parent);
            e->setReadOnly(d.readOnly);
            return e;
        }
        case Kind::Memo: {
            auto* m = new QPlainTextEdit(parent);
            m->setReadOnly(d.readOnly);
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // The widget is stored on the control before MemoSetText, which fills the memo through
            // the control.
            c.widget = m;
            MemoSetText(c, d.caption);
            return m;
        }
        case Kind::ComboBox:
            return MakeCombo(parent, c);
        case Kind::CheckBox: {
            auto* b = new QCheckBox(ToQString(d.caption), parent);
            b->setChecked(d.checked);
            return b;
        }
        case Kind::RadioButton: {
            auto* b = new QRadioButton(ToQString(d.caption), parent);
            b->setChecked(d.checked);
            return b;
        }
        case Kind::RadioGroup: {
            auto* g = new QGroupBox(ToQString(d.caption), parent);
            // The button group belongs to the group box and starts empty. Its buttons come from
            // RebuildRadioGroup once CreateControl has stored the widget.
            c.buttons = new QButtonGroup(g);
            c.buttons->setExclusive(true);
            auto* grid = new QGridLayout(g);
            grid->setContentsMargins(8, 16, 8, 2);
            grid->setVerticalSpacing(0);
            return g;
        }
        case Kind::GroupBox:
            return new QGroupBox(ToQString(d.caption), parent);
        case Kind::Shape:
            return new LampWidget(parent);
        case Kind::Image:
            return new PictureWidget(parent);
        case Kind::UpDown: {
            // An up-down left at its defaults counts 0 to 100.
            int max = d.min == 0 && d.max == 0 ? 100 : d.max;
            c.max = max;
            // The start position is at least min. The control's itemIndex then takes whatever
            // position the widget reports, keeping the two in step.
            auto* u = new UpDownWidget(parent, d.min, max, std::max(d.min, d.itemIndex));
            c.itemIndex = u->position();
            return u;
        }
        case Kind::PageControl: {
            auto* t = new QTabWidget(parent);
            c.tabs = t;
            return t;
        }
        case Kind::TabSheet: {
            const QtControl* pc = form.find(c.parent);
            // The page is made without a parent. A tab sheet under a page control becomes one of
            // its tabs and shares its tab widget, and any other page becomes a plain child of its
            // container.
            auto* page = new QWidget();
            if (pc && pc->tabs) {
                c.tabs = pc->tabs;
                c.tabs->addTab(page, ToQString(d.caption));
            } else {
                page->setParent(parent);
            }
            return page;
        }
        default:
            return nullptr;
    }
}

// Registers the control by name and in creation order before anything else, so lookups find it
// even when no widget is made. Menu kinds and timers return early and skip placement, hint,
// enabled state, visibility and colour.
void CreateControl(QtForm& form, std::unique_ptr<QtControl> owned, const ControlDef& d,
                   bool holdsEntries) {
    QtControl& c = *owned;
    form.order.push_back(c.name);
    form.controls[c.name] = std::move(owned);

    switch (d.kind) {
        case Kind::MainMenu:
        case Kind::MenuItem:
        case Kind::PopupMenu:
            BuildMenuControl(form, c, d, holdsEntries);
            return;
        case Kind::Timer: {
            c.timer = new QTimer(form.window);
            c.timer->setObjectName(ToQString(c.name));
            c.timer->setInterval(d.interval);
            // A disabled timer, or one whose interval is zero or less, is created stopped.
            if (d.enabled && d.interval > 0) c.timer->start();
            return;
        }
        default:
            break;
    }

    QWidget* w = MakeWidget(form, c, d);
    if (!w) return;
    c.widget = w;
    w->setObjectName(ToQString(c.name));
    TagWidget(w, form.name, c.name);
    // Radio buttons are built only after c.widget is set, because RebuildRadioGroup finds the grid
    // through it.
    if (d.kind == Kind::RadioGroup) RebuildRadioGroup(form, c, nullptr);
    // A tab sheet inside a tab widget is sized by that widget, so the table geometry is applied
    // only to a sheet that stands alone.
    if (d.kind != Kind::TabSheet || !c.tabs) Place(w, d);
    if (!c.hint.empty()) w->setToolTip(ToQString(c.hint));
    if (!d.enabled) w->setEnabled(false);
    if (!d.visible) {
        // A hidden tab sheet hides its tab rather than only the page widget.
        if (d.kind == Kind::TabSheet && c.tabs)
            c.tabs->setTabVisible(c.tabs->indexOf(w), false);
        else
            w->setVisible(false);
    }
    ApplyColour(c);
}

void SetUpWindow(QtForm& form, const FormDef& def) {
    auto* window = new FormWindow();
    form.window = window;
    window->setObjectName(ToQString(def.name));
    window->setWindowTitle(ToQString(def.caption));
    TagWidget(window, def.name, "");

    // A Dialog border gives a dialog window and every other border a plain window. For every
    // border except Sizeable, the title bar keeps only title, system menu and close, with minimise
    // added for a Single border with minimiseBox.
    Qt::WindowFlags flags = def.border == Border::Dialog ? Qt::Dialog : Qt::Window;
    if (def.border != Border::Sizeable) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (def.minimiseBox && def.border == Border::Single) flags |= Qt::WindowMinimizeButtonHint;
    }
    window->setWindowFlags(flags);
    // The tables place controls in pixels for an 8-point sans-serif face of Arial's metrics;
    // Liberation Sans has those metrics, and the default sans-serif stands in when it is missing.
    QFont font = window->font();
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("sans-serif")});
    font.setPointSize(8);
    window->setFont(font);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    form.client = new QWidget(window);
    TagWidget(form.client, def.name, "");
    layout->addWidget(form.client);
    // A sizeable window starts at the table size and can be resized. Other windows fix the client
    // at the table size, and the fixed-size constraint makes the window follow it.
    if (def.border == Border::Sizeable) {
        form.client->setMinimumSize(1, 1);
        window->resize(def.width, def.height);
    } else {
        form.client->setFixedSize(def.width, def.height);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
}

// adjustSize comes first so the frame size is final. The frame is then centred on the primary
// screen's available area. Example: for area 0,0 1920x1040 and frame 400x300, the centre is (959,
// 519), so the window moves to (759, 369).
void Centre(QWidget* window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window->adjustSize();
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace

// Does nothing unless the widget is a group box with a grid layout and a button group. Otherwise
// it deletes the old buttons and makes a fresh set. An itemIndex outside -1..count-1 is reset to
// -1, so no button is checked.
void RebuildRadioGroup(const QtForm& form, QtControl& group, QObject* filter) {
    auto* box = qobject_cast<QGroupBox*>(group.widget);
    auto* grid = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
    if (!grid || !group.buttons) return;
    for (QRadioButton* r : group.radios) {
        group.buttons->removeButton(r);
        delete r;
    }
    group.radios.clear();
    if (group.itemIndex < -1 || group.itemIndex >= static_cast<int>(group.items.size()))
        group.itemIndex = -1;

    const int count = static_cast<int>(group.items.size());
    // Columns are clamped to 1..count (1 when there are no items), and rows is count divided by
    // columns, rounded up. Example: 5 items with columns 2 give 2 columns and 3 rows, and with
    // columns 9 give 5 columns and 1 row.
    const int columns = std::max(1, std::min(group.columns, std::max(1, count)));
    const int rows = std::max(1, (count + columns - 1) / columns);
    for (int i = 0; i < count; ++i) {
        auto* r = new QRadioButton(ToQString(group.items[static_cast<std::size_t>(i)]), box);
        // Each button is named after the group plus its index and tagged with the group's control
        // name, so its events route to the group. Its button-group id is the item index.
        r->setObjectName(ToQString(group.name + "_" + std::to_string(i)));
        TagWidget(r, form.name, group.name);
        if (filter) r->installEventFilter(filter);
        group.buttons->addButton(r, i);
        // Items fill the first column top to bottom, then the next.
        grid->addWidget(r, i % rows, i / rows);
        r->setChecked(i == group.itemIndex);
        group.radios.push_back(r);
    }
}

std::unique_ptr<QtForm> BuildForm(const FormDef& def) {
    auto form = std::make_unique<QtForm>();
    form->name = def.name;
    form->caption = def.caption;
    form->popup = def.popup;
    SetUpWindow(*form, def);

    // Names used as a parent by some menu item; a control with such a name is built as one that
    // holds entries.
    std::set<std::string, std::less<>> menuParents;
    for (const ControlDef& d : def.controls)
        if (d.kind == Kind::MenuItem && *d.parent) menuParents.emplace(d.parent);

    // Parents normally precede their children; a table that names a later parent still builds.
    std::vector<const ControlDef*> pending;
    for (const ControlDef& d : def.controls) pending.push_back(&d);
    while (!pending.empty()) {
        std::vector<const ControlDef*> later;
        for (const ControlDef* d : pending) {
            // A name that is already built is reported and skipped, so the first definition wins.
            if (form->find(d->name)) {
                std::fprintf(stderr, "zentrik-monitor: duplicate control %s %s\n", def.name,
                             d->name);
                continue;
            }
            // A control is ready when it has no parent or its parent is already built. Otherwise
            // it waits for the next pass.
            const bool parentReady = !*d->parent || form->find(d->parent);
            if (!parentReady) {
                later.push_back(d);
                continue;
            }
            auto c = ControlFromDef(*d);
            CreateControl(*form, std::move(c), *d, menuParents.count(d->name) != 0);
        }
        // A pass that builds nothing means the remaining parents never appear. Each leftover is
        // reported and built with its parent cleared, so it lands on the client area.
        if (later.size() == pending.size()) {
            for (const ControlDef* d : later) {
                std::fprintf(stderr, "zentrik-monitor: control %s %s has no parent %s\n", def.name,
                             d->name, d->parent);
                auto c = ControlFromDef(*d);
                c->parent.clear();
                CreateControl(*form, std::move(c), *d, menuParents.count(d->name) != 0);
            }
            break;
        }
        pending = std::move(later);
    }

    // Pages exist only now that every tab sheet has been added.
    for (const ControlDef& d : def.controls) {
        // The current page is set only once every sheet has been added as a tab; a negative
        // itemIndex leaves the tab widget's own choice.
        QtControl* c = form->find(d.name);
        if (c && c->kind == Kind::PageControl && c->tabs && d.itemIndex >= 0)
            c->tabs->setCurrentIndex(d.itemIndex);
    }
    // Centring runs last so that the measured size includes every control.
    if (def.centred) Centre(form->window);
    return form;
}

}  // namespace zm
