// The window tables become widgets: names, kinds, places, captions and menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "qt/qt_test_support.h"
#include "ui/qt/qt_ui.h"

namespace zm::test {
namespace {

class QtForms : public ::testing::Test {
  protected:
    // createForms runs in the constructor body, after every member below is initialised, so forms
    // already holds TestForms() when it is handed over.
    QtForms() { ui.createForms(forms); }
    // Declared before ui so that the router exists when ui is constructed from it; members are
    // built in declaration order, not in the order of their initialisers.
    EventRouter router;
    QtUi ui{router};
    std::vector<FormDef> forms = TestForms();
};

// Checks the lookup rule that the rest of the tests rely on. controlObject finds a control by form
// name plus control name, and it returns the very object that Qt's own findChild returns under
// that window. So each widget's objectName is set to its table name.
TEST_F(QtForms, EveryControlResolvesByObjectNameInsideItsWindow) {
    for (const FormDef& f : forms) {
        QWidget* window = ui.formWidget(f.name);
        ASSERT_NE(window, nullptr) << f.name;
        EXPECT_EQ(window->objectName().toStdString(), f.name);
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->isVisible()) << "forms are created hidden";
        for (const ControlDef& c : f.controls) {
            QObject* o = ui.controlObject(f.name, c.name);
            ASSERT_NE(o, nullptr) << f.name << " " << c.name;
            EXPECT_EQ(o->objectName().toStdString(), c.name);
            // findChild searches recursively, so this also holds for controls nested in group
            // boxes and tab pages, not only for direct children of the window.
            EXPECT_EQ(window->findChild<QObject*>(c.name), o) << c.name;
        }
    }
    // Unknown control and form names give nullptr rather than a fallback object.
    EXPECT_EQ(ui.controlObject(kTestForm, "Panel_Nope"), nullptr);
    EXPECT_EQ(ui.formWidget("TForm_Nope"), nullptr);
}

TEST_F(QtForms, EachKindBecomesItsWidget) {
    // The lambda answers false when the control is missing, so a failed lookup shows up as the
    // same failed expectation as a wrong class. inherits goes by class name through Qt's
    // meta-object system, so subclasses of the named class pass too.
    auto is = [&](const char* name, const char* className) {
        QObject* o = ui.controlObject(kTestForm, name);
        return o && o->inherits(className);
    };
    EXPECT_TRUE(is("Panel_Time", "QLabel"));
    EXPECT_TRUE(is("Label_Temp", "QLabel"));
    EXPECT_TRUE(is("Button_Set", "QPushButton"));
    EXPECT_TRUE(is("Edit_DAC", "QLineEdit"));
    EXPECT_TRUE(is("Memo_Raw", "QPlainTextEdit"));
    EXPECT_TRUE(is("ComboBox_Baud", "QComboBox"));
    EXPECT_TRUE(is("CheckBox_Tx", "QCheckBox"));
    EXPECT_TRUE(is("RadioButton_A", "QRadioButton"));
    // Radio groups and plain group boxes both become QGroupBox; the radio group's grid of buttons
    // is checked in RadioGroupFillsItsColumnsTopToBottom.
    EXPECT_TRUE(is("RadioGroup_Com", "QGroupBox"));
    EXPECT_TRUE(is("GroupBox_Time", "QGroupBox"));
    EXPECT_TRUE(is("PageControl_Pages", "QTabWidget"));
    // Menu bars, menus, menu entries and timers resolve through controlObject like widgets do, so
    // lookups also cover non-widget objects such as QAction and QTimer.
    EXPECT_TRUE(is("MainMenu_Main", "QMenuBar"));
    EXPECT_TRUE(is("File1", "QMenu"));
    EXPECT_TRUE(is("PopupMenu_Port", "QMenu"));
    EXPECT_TRUE(is("Open1", "QAction"));
    EXPECT_TRUE(is("Timer_Poll", "QTimer"));
}

TEST_F(QtForms, ControlsSitAtTheirPlaceInsideTheirParent) {
    auto* panel = qobject_cast<QLabel*>(ui.controlObject(kTestForm, "Panel_Time"));
    ASSERT_NE(panel, nullptr);
    // Geometry is relative to the parent: Panel_Time sits at (60, 16) inside GroupBox_Time, not
    // inside the window.
    EXPECT_EQ(panel->geometry(), QRect(60, 16, 80, 17));
    EXPECT_EQ(panel->parentWidget(), ui.controlObject(kTestForm, "GroupBox_Time"));
    // A panel's bevel is kept as the label's frame shadow: Sunken here, Raised for Panel1 below.
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(panel->alignment(), Qt::AlignCenter);

    auto* raised = qobject_cast<QLabel*>(ui.controlObject(kTestForm, "Panel1"));
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->frameShadow(), QFrame::Raised);

    auto* onPage = qobject_cast<QWidget*>(ui.controlObject(kTestForm, "Edit_OnPage"));
    ASSERT_NE(onPage, nullptr);
    // A control placed on a tab page is parented to the page widget registered under the tab
    // sheet's name, not to the QTabWidget.
    EXPECT_EQ(onPage->parentWidget(), ui.controlObject(kTestForm, "TabSheet_Two"));
    EXPECT_EQ(onPage->geometry(), QRect(4, 4, 60, 21));
}

TEST_F(QtForms, WindowsTakeTheirCaptionAndFixedClientSize) {
    QWidget* test = ui.formWidget(kTestForm);
    EXPECT_EQ(test->windowTitle(), "Test &Window");
    auto* bar = qobject_cast<QMenuBar*>(ui.controlObject(kTestForm, "MainMenu_Main"));
    ASSERT_NE(bar, nullptr);
    // adjustSize lets the layout settle first, so that the size read next includes the menu bar.
    test->adjustSize();
    // The table's 400 by 300 is the client area, and the menu bar's height from the window layout
    // is added on top. For example, a 21-pixel bar gives 400 by 321.
    EXPECT_EQ(test->size(), QSize(400, 300 + test->layout()->menuBar()->sizeHint().height()));
    // Equal minimum and maximum sizes leave the window with no room to resize.
    EXPECT_EQ(test->minimumSize(), test->maximumSize()) << "single border: not resizable";

    QWidget* dialog = ui.formWidget(kDialogForm);
    // The dialog form carries Qt::Dialog and no minimise button. Its size is compared directly
    // with the table's 200 by 100, with no bar height added.
    EXPECT_TRUE(dialog->windowFlags() & Qt::Dialog);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(dialog->size(), QSize(200, 100));
}

TEST_F(QtForms, MenusKeepCaptionsSeparatorsShortcutsAndState) {
    auto* file = qobject_cast<QMenu*>(ui.controlObject(kTestForm, "File1"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&File");
    // actions() lists the entries in table order, and separators are separator actions, so the
    // indices below follow the table.
    QList<QAction*> entries = file->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), "&Open...");
    // The table's shortcut becomes a QKeySequence, and the entry's hint becomes its tool tip.
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(entries[0]->toolTip(), "Open a file");
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_TRUE(entries[2]->isCheckable());
    EXPECT_TRUE(entries[2]->isChecked());
    // Visibility is kept on the QAction, so a hidden entry stays in actions() and still counts
    // toward the four.
    EXPECT_FALSE(entries[3]->isVisible());

    // A top-level entry without entries of its own is an action on the bar.
    auto* bar = qobject_cast<QMenuBar*>(ui.controlObject(kTestForm, "MainMenu_Main"));
    QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 2);
    // A submenu appears on the bar as its menuAction. Custom1 has no entries of its own, so it is
    // itself the QAction registered under that name.
    EXPECT_EQ(top[0], file->menuAction());
    EXPECT_EQ(top[1], ui.controlObject(kTestForm, "Custom1"));
}

TEST_F(QtForms, RadioGroupFillsItsColumnsTopToBottom) {
    auto* group = qobject_cast<QGroupBox*>(ui.controlObject(kTestForm, "RadioGroup_Com"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Port");
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    ASSERT_NE(grid, nullptr);
    // Each cell pairs an item index with its grid position. With two rows, items 0 and 1 fill
    // column 0 top to bottom, then items 2 and 3 fill column 1; item 2, for example, lands at row
    // 0, column 1.
    const struct { int item, row, column; } cells[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
    for (const auto& cell : cells) {
        auto* r =
            qobject_cast<QRadioButton*>(grid->itemAtPosition(cell.row, cell.column)->widget());
        ASSERT_NE(r, nullptr);
        // Captions number the items from one, so item 0 reads "COM 1".
        EXPECT_EQ(r->text().toStdString(), "COM " + std::to_string(cell.item + 1));
        // Only the first item starts checked.
        EXPECT_EQ(r->isChecked(), cell.item == 0);
    }
}

TEST_F(QtForms, InitialStateComesFromTheTable) {
    auto* tabs = qobject_cast<QTabWidget*>(ui.controlObject(kTestForm, "PageControl_Pages"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Two");
    auto* combo = qobject_cast<QComboBox*>(ui.controlObject(kTestForm, "ComboBox_Baud"));
    EXPECT_EQ(combo->count(), 3);
    // With no item selected, currentIndex is -1 and the table's text appears only as placeholder
    // text, so "9600" shows without any item being chosen.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->placeholderText(), "9600");
    EXPECT_FALSE(qobject_cast<QWidget*>(ui.controlObject(kTestForm, "Button_Off"))->isEnabled());
    EXPECT_TRUE(
        qobject_cast<QPlainTextEdit*>(ui.controlObject(kTestForm, "Memo_Raw"))->isReadOnly());
    auto* poll = qobject_cast<QTimer*>(ui.controlObject(kTestForm, "Timer_Poll"));
    // The interval comes from the table. Timer_Poll starts stopped while the dialog's Timer_Tick
    // starts running, so each timer's starting state comes from its own table entry.
    EXPECT_EQ(poll->interval(), 10);
    EXPECT_FALSE(poll->isActive());
    EXPECT_TRUE(qobject_cast<QTimer*>(ui.controlObject(kDialogForm, "Timer_Tick"))->isActive());
    EXPECT_TRUE(
        qobject_cast<QPushButton*>(ui.controlObject(kDialogForm, "Button_OK"))->isDefault());
}

TEST_F(QtForms, DestroyingAFormForgetsItAndRecreatingReplacesIt) {
    ui.destroyForm(kDialogForm);
    // Once destroyed, both the window and all of its controls are forgotten by the lookups.
    EXPECT_EQ(ui.formWidget(kDialogForm), nullptr);
    EXPECT_EQ(ui.controlObject(kDialogForm, "Button_OK"), nullptr);
    // The destroyed widgets are freed through deferred deletion, so posted DeferredDelete events
    // are flushed here before the form is built again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // forms[1] is the dialog's definition, which is why kDialogForm resolves again after this
    // call.
    ui.createForm(forms[1]);
    ASSERT_NE(ui.formWidget(kDialogForm), nullptr);
    QWidget* before = ui.formWidget(kDialogForm);
    // Creating a form whose name is already registered replaces it with a new window instead of
    // keeping the old one. The old one is left to the deferred deletion flushed at the end.
    ui.createForm(forms[1]);
    EXPECT_NE(ui.formWidget(kDialogForm), before);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace zm::test
