// What the user does to the widgets reaches the window logic's handlers, one event each.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <stdexcept>

#include "qt/qt_test_support.h"
#include "ui/qt/qt_ui.h"

namespace zm::test {
namespace {

using Log = std::vector<std::string>;

class QtEvents : public ::testing::Test {
  protected:
    // Shows the test form, then clears the log so its Show event is not counted.
    QtEvents() {
        ui.createForms(forms);
        ui.registry().showForm(kTestForm);
        log.clear();
    }
    QWidget* widget(const char* form, const char* control) {
        // Null for controls that are not widgets, such as menu entries, which tests fetch as
        // QAction instead.
        return qobject_cast<QWidget*>(ui.controlObject(form, control));
    }
    QWidget* widget(const char* control) { return widget(kTestForm, control); }

    // Sends a synthetic mouse event at local point (2, 2), delivered synchronously; a release
    // carries no held buttons, while a press or double click carries its own.
    static void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
        const QPointF at(2, 2);
        QMouseEvent e(type, at, w->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static void key(QWidget* w, int code, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &e);
    }
    // Right-clicks `w`; the pop-up menu that opens is closed at once.
    static void rightClick(QWidget* w) {
        // Queued before the event so it is pending while the menu is open; it closes whichever
        // pop-up is active.
        QTimer::singleShot(20, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(w, &e);
    }

    std::vector<FormDef> forms = TestForms();
    EventRouter router;
    EventLog log{router, forms};
    QtUi ui{router};
    // Context for single-shot timers: a timer still pending when the fixture ends is dropped with
    // this object.
    QObject scope;  // timers of a test die with it
};

TEST_F(QtEvents, ButtonsCheckBoxesRadioButtonsAndMenuEntriesClick) {
    qobject_cast<QAbstractButton*>(widget("Button_Set"))->click();
    qobject_cast<QAbstractButton*>(widget("CheckBox_Tx"))->click();
    qobject_cast<QAbstractButton*>(widget("RadioButton_B"))->click();
    qobject_cast<QAction*>(ui.controlObject(kTestForm, "Open1"))->trigger();
    qobject_cast<QAction*>(ui.controlObject(kTestForm, "Custom1"))->trigger();
    // Each activation logs exactly one Click, and the registry reports the toggled check state
    // afterwards.
    EXPECT_EQ(log.entries, (Log{"Button_Set Click", "CheckBox_Tx Click", "RadioButton_B Click",
                                "Open1 Click", "Custom1 Click"}));
    EXPECT_TRUE(ui.registry().checked(kTestForm, "CheckBox_Tx"));
    EXPECT_TRUE(ui.registry().checked(kTestForm, "RadioButton_B"));
}

TEST_F(QtEvents, ASharedHandlerLearnsWhichControlFiredIt) {
    std::vector<std::string> senders;
    auto portButton = [&](const EventArgs& a) { senders.push_back(a.sender); };
    router.on(kTestForm, "Panel1", Event::MouseDown, portButton);
    router.on(kTestForm, "Panel_Stuff", Event::MouseDown, portButton);
    mouse(widget("Panel_Stuff"), QEvent::MouseButtonPress, Qt::LeftButton);
    // Both registrations share one handler; sender tells the controls apart, and a right-button
    // press counts as MouseDown too.
    mouse(widget("Panel1"), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(senders, (std::vector<std::string>{"Panel_Stuff", "Panel1"}));
}

TEST_F(QtEvents, ACheckedMenuEntryShowsWhatTheLogicSetNotWhatTheClickToggled) {
    auto* pause = qobject_cast<QAction*>(ui.controlObject(kTestForm, "Pause1"));
    router.on(kTestForm, "Pause1", Event::Click, [&](const EventArgs&) {
        ui.registry().setChecked(kTestForm, "Pause1", !ui.registry().checked(kTestForm, "Pause1"));
    });
    // The handler can only leave false if the registry read true, the click's own toggle, when it
    // ran.
    pause->trigger();
    EXPECT_FALSE(pause->isChecked());
    EXPECT_FALSE(ui.registry().checked(kTestForm, "Pause1"));
    router.on(kTestForm, "Pause1", Event::Click, [](const EventArgs&) {});
    // With a handler that sets nothing, the click's toggle is undone and the entry stays
    // unchecked.
    pause->trigger();
    EXPECT_FALSE(pause->isChecked()) << "a handler that does nothing leaves it as it was";
}

TEST_F(QtEvents, PanelsAndLabelsTakeTheMouse) {
    // A middle-button press logs MouseDown but no Click, and in a double-click sequence the second
    // release adds no second Click.
    const struct {
        const char* control;
        std::vector<std::pair<QEvent::Type, Qt::MouseButton>> events;
        Log expected;
    } cases[] = {
        {"Panel1",
         {{QEvent::MouseButtonPress, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::LeftButton}},
         {"Panel1 MouseDown Left", "Panel1 Click"}},
        {"Panel1",
         {{QEvent::MouseButtonPress, Qt::MiddleButton},
          {QEvent::MouseButtonRelease, Qt::MiddleButton}},
         {"Panel1 MouseDown Middle"}},
        {"Label_Temp",
         {{QEvent::MouseButtonPress, Qt::LeftButton},
          {QEvent::MouseButtonRelease, Qt::LeftButton},
          {QEvent::MouseButtonDblClick, Qt::LeftButton},
          {QEvent::MouseButtonRelease, Qt::LeftButton}},
         {"Label_Temp MouseDown Left", "Label_Temp Click", "Label_Temp DblClick"}},
        {"GroupBox_Time",
         {{QEvent::MouseButtonDblClick, Qt::LeftButton}},
         {"GroupBox_Time DblClick"}},
        // A release without a press on the same control is no click.
        {"Panel_Time", {{QEvent::MouseButtonRelease, Qt::LeftButton}}, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        for (const auto& [type, button] : c.events) mouse(widget(c.control), type, button);
        EXPECT_EQ(log.entries, c.expected) << c.control;
    }
    // The press on the panel does not also reach the group box around it.
    log.clear();
    mouse(widget("Panel_Time"), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(log.entries, (Log{"Panel_Time MouseDown Left"}));
}

TEST_F(QtEvents, RightClickOpensThePopUpMenuNamingTheControlUnderIt) {
    rightClick(widget("Panel1"));       // its own menu
    rightClick(widget("Panel_Stuff"));  // no menu of its own: the form's
    // The form's first direct child widget; its pop-up is named after the form.
    rightClick(
        ui.formWidget(kTestForm)->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    const Log expected{"PopupMenu_Port Popup Panel1", "PopupMenu_Port Popup Panel_Stuff",
                       "PopupMenu_Port Popup TForm_Test"};
    Log popups;
    // Only pop-up entries are compared, so other entries the right-clicks may log do not matter.
    for (const std::string& e : log.entries)
        if (e.find("Popup ") != std::string::npos) popups.push_back(e);
    EXPECT_EQ(popups, expected);
}

TEST_F(QtEvents, EditKeysArriveBeforeTheEditChanges) {
    auto* edit = qobject_cast<QLineEdit*>(widget("Edit_DAC"));
    std::string textAtKey;
    // This handler replaces the log's, so it logs the key itself along with the text the registry
    // held at that moment.
    router.on(kTestForm, "Edit_DAC", Event::Key, [&](const EventArgs& a) {
        log.entries.push_back("Edit_DAC Key " + std::to_string(a.key));
        textAtKey = ui.registry().text(kTestForm, "Edit_DAC");
    });
    edit->setFocus();
    key(edit, Qt::Key_1, "1");
    // Key 49 is the code for '1'; the handler saw 0.5, the text before the key, and Change
    // followed once the text became 0.51.
    EXPECT_EQ(log.entries, (Log{"Edit_DAC Key 49", "Edit_DAC Change"}));
    EXPECT_EQ(textAtKey, "0.5");
    EXPECT_EQ(ui.registry().text(kTestForm, "Edit_DAC"), "0.51");

    log.clear();
    key(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(log.entries, (Log{"Edit_DAC Key 13", "Button_Set Click"}))
        << "Enter reaches the default button after the key handler";
}

TEST_F(QtEvents, SettingTextFromTheLogicIsNoUserChange) {
    // Registry setters change the widgets without firing any event, unlike the same changes made
    // by the user.
    ui.registry().setText(kTestForm, "Edit_DAC", "2");
    ui.registry().setItemIndex(kTestForm, "ComboBox_Baud", 1);
    ui.registry().setItemIndex(kTestForm, "RadioGroup_Com", 2);
    ui.registry().setItemIndex(kTestForm, "PageControl_Pages", 1);
    ui.registry().setChecked(kTestForm, "CheckBox_Tx", true);
    ui.registry().appendText(kTestForm, "Memo_Raw", "x\r\n");
    EXPECT_EQ(log.entries, Log{});
}

TEST_F(QtEvents, UserSelectionsChange) {
    // Emitting activated stands in for a user pick and logs Change; index 1 holds 110.
    emit qobject_cast<QComboBox*>(widget("ComboBox_Baud"))->activated(1);
    EXPECT_EQ(ui.registry().text(kTestForm, "ComboBox_Baud"), "110");
    widget("RadioGroup_Com")->findChild<QRadioButton*>("RadioGroup_Com_3")->click();
    widget("RadioGroup_Com")->findChild<QRadioButton*>("RadioGroup_Com_3")->click();  // no change
    // A tab change made on the widget counts as the user's, unlike setItemIndex in the test above.
    qobject_cast<QTabWidget*>(widget("PageControl_Pages"))->setCurrentIndex(1);
    EXPECT_EQ(log.entries, (Log{"ComboBox_Baud Change", "RadioGroup_Com Change",
                                "RadioGroup_Com Click", "PageControl_Pages Change"}));
    EXPECT_EQ(ui.registry().itemIndex(kTestForm, "RadioGroup_Com"), 3);
}

TEST_F(QtEvents, ClosingAFormFiresCloseAndHidesItExceptTheMainWindow) {
    // The main form is shown first so closing it has something to hide; its Show entry is cleared.
    ui.registry().showForm(kMainForm);
    log.clear();
    ui.formWidget(kTestForm)->close();
    ui.formWidget(kMainForm)->close();
    // Closing either form fires Close; only the test form ends hidden.
    EXPECT_EQ(log.entries, (Log{"TForm_Test Close", "TForm_Main Close"}));
    EXPECT_FALSE(ui.registry().formVisible(kTestForm));
    EXPECT_TRUE(ui.registry().formVisible(kMainForm)) << "the main window's handler decides";
}

TEST_F(QtEvents, ShowingAFormFiresShow) {
    ui.registry().showForm(kMainForm);
    EXPECT_EQ(log.entries, (Log{"TForm_Main Show"}));
}

// Entering a control shows its hint or, lacking one, its group's; leaving the label restores the
// group's hint and leaving the group clears the line.
TEST_F(QtEvents, HintLineFollowsTheMouse) {
    auto send = [](QWidget* w, QEvent::Type type) {
        QEvent e(type);
        QCoreApplication::sendEvent(w, &e);
    };
    send(widget("GroupBox_Time"), QEvent::Enter);
    send(widget("Panel_Time"), QEvent::Enter);  // no hint of its own: its group's
    send(widget("Label_Temp"), QEvent::Enter);
    send(widget("Label_Temp"), QEvent::Leave);
    send(widget("GroupBox_Time"), QEvent::Leave);
    EXPECT_EQ(log.entries, (Log{"hint Time: Packet 8F-AB", "hint Double-click to toggle",
                                "hint Time: Packet 8F-AB", "hint "}));
}

TEST_F(QtEvents, AnExceptionFromAHandlerIsShownAndGoesNoFurther) {
    ui.registry().setAppTitle("Zentrik Monitor");
    router.on(kTestForm, "Button_Set", Event::Click, [](const EventArgs&) {
        throw std::runtime_error("'x' is not a valid floating point value");
    });
    std::string shown;
    // The box is modal, so this timer, queued before the click, finds it and presses Ok to let the
    // click return.
    QTimer::singleShot(10, &scope, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle().toStdString() + ": " + box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        }
    });
    qobject_cast<QAbstractButton*>(widget("Button_Set"))->click();
    // The box title is the app title and its text the exception's message.
    EXPECT_EQ(shown, "Zentrik Monitor: 'x' is not a valid floating point value");
}

TEST_F(QtEvents, UpDownArrowsStepAndClick) {
    // First button child of the up-down; seven clicks stop the index at the bound of 5, yet each
    // one is logged.
    auto* up = widget("UpDown_Level")->findChildren<QAbstractButton*>().value(0);
    ASSERT_NE(up, nullptr);
    for (int i = 0; i < 7; ++i) up->click();
    EXPECT_EQ(ui.registry().itemIndex(kTestForm, "UpDown_Level"), 5);
    EXPECT_EQ(log.entries.size(), 7u) << "a click at the bound still clicks";
}

}  // namespace
}  // namespace zm::test
