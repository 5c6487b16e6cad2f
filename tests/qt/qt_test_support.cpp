/*
 * Supplies the Qt test program with one QApplication and shared helpers. A gtest global
 * environment, registered while statics are initialised, picks the offscreen platform unless the
 * caller set one, installs a message filter and creates the application before the first test; it
 * deletes the application after the last. TestForms() builds the form tables the widget tests
 * load. EventLog subscribes one recording handler per form, control and event on an EventRouter
 * and keeps the entries as strings. SpinUntil and Spin pump the Qt event loop so that queued work
 * and timers get a chance to run.
 */
#include "qt/qt_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zm::test {

namespace {

// One QApplication for the whole test program, offscreen unless the caller chose a platform.
// The offscreen platform says what it cannot do (raise a window...); that is no test's concern.
void QuietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Both kinds of message are dropped without output. Every other message goes to stderr,
    // whatever its type.
    if (message.startsWith("This plugin does not support") || message.contains("XDG_RUNTIME_DIR"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    // The handler takes the place of Qt's default one, so it must end the program itself on a
    // fatal message; the text is printed first so the reason is visible.
    if (type == QtFatalMsg) std::abort();
}

// gtest calls SetUp once before the first test and TearDown once after the last, so every test in
// the program shares this one application.
class QtApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The platform is chosen when QApplication is constructed, so this has to come first. A
        // QT_QPA_PLATFORM that is already set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Installed before the application exists, so messages printed during start-up are
        // filtered too.
        qInstallMessageHandler(QuietOffscreen);
        // QApplication keeps references to argc and argv, so both are members here and live as
        // long as the environment that owns the application.
        app_ = new QApplication(argc_, argv_);
    }
    void TearDown() override {
        // The application is destroyed only after every test has run. Resetting the pointer keeps
        // a second TearDown from deleting it twice.
        delete app_;
        app_ = nullptr;
    }

  private:
    int argc_ = 1;
    // Twelve bytes hold the eleven characters and the terminator. It is a writable array because
    // argv holds non-const char pointers.
    char name_[12] = "zm_qt_tests";
    // argv ends with a null entry after the program name, which matches argc_ of 1.
    char* argv_[2] = {name_, nullptr};
    QApplication* app_ = nullptr;
};

// The initialiser runs during static initialisation, before main, and gtest takes ownership of the
// environment. The variable itself is never read, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

// Three forms are returned in the order test, dialog, main. The test form covers menus with a
// checked item and a hidden item, a popup shared by the form and Panel1, a group box holding a
// panel, label and shape, tab sheets with an edit on the second sheet, a disabled button and a
// disabled timer. The dialog has a default button and an enabled timer.
std::vector<FormDef> TestForms() {
    FormDef test;
    test.name = kTestForm;
    test.caption = "Test &Window";
    test.width = 400;
    test.height = 300;
    test.border = Border::Single;
    test.popup = "PopupMenu_Port";
    // A parent names another entry in this same list. Entries without one have no parent given.
    test.controls = {
        {.kind = Kind::MainMenu, .name = "MainMenu_Main"},
        {.kind = Kind::MenuItem, .name = "File1", .parent = "MainMenu_Main", .caption = "&File"},
        {.kind = Kind::MenuItem,
         .name = "Open1",
         .parent = "File1",
         .caption = "&Open...",
         .hint = "Open a file",
         .shortcut = "Ctrl+O"},
        {.kind = Kind::MenuItem, .name = "N1", .parent = "File1", .caption = "-"},
        {.kind = Kind::MenuItem,
         .name = "Pause1",
         .parent = "File1",
         .caption = "&Pause",
         .checked = true},
        {.kind = Kind::MenuItem,
         .name = "Diagnostics1",
         .parent = "File1",
         .caption = "&Diagnostics...",
         .visible = false},
        {.kind = Kind::MenuItem,
         .name = "Custom1",
         .parent = "MainMenu_Main",
         .caption = "C&ustom"},
        {.kind = Kind::PopupMenu, .name = "PopupMenu_Port"},
        {.kind = Kind::MenuItem,
         .name = "MonitorPort1",
         .parent = "PopupMenu_Port",
         .caption = "&Monitor Port"},
        {.kind = Kind::GroupBox,
         .name = "GroupBox_Time",
         .caption = "Time",
         .left = 2,
         .top = 0,
         .width = 199,
         .height = 121,
         .hint = "Time: Packet 8F-AB"},
        {.kind = Kind::Panel,
         .name = "Panel_Time",
         .parent = "GroupBox_Time",
         .caption = "?",
         .left = 60,
         .top = 16,
         .width = 80,
         .height = 17,
         .tag = 1,
         .colour = kWhite,
         .lowered = true},
        {.kind = Kind::Label,
         .name = "Label_Temp",
         .parent = "GroupBox_Time",
         .caption = "Temp (deg C)",
         .left = 8,
         .top = 40,
         .width = 80,
         .height = 13,
         .hint = "Double-click to toggle"},
        {.kind = Kind::Shape,
         .name = "Shape_TxLED",
         .parent = "GroupBox_Time",
         .left = 8,
         .top = 60,
         .width = 10,
         .height = 10,
         .tag = 1,
         .colour = kGrey},
        {.kind = Kind::Panel,
         .name = "Panel1",
         .caption = "1",
         .left = 210,
         .top = 0,
         .width = 22,
         .height = 17,
         .popup = "PopupMenu_Port"},
        {.kind = Kind::Panel,
         .name = "Panel_Stuff",
         .left = 2,
         .top = 280,
         .width = 300,
         .height = 19,
         .lowered = true},
        {.kind = Kind::Button,
         .name = "Button_Set",
         .caption = "&Set",
         .left = 210,
         .top = 30,
         .width = 75,
         .height = 25,
         .isDefault = true},
        {.kind = Kind::Button,
         .name = "Button_Ask",
         .caption = "Ask",
         .left = 290,
         .top = 30,
         .width = 60,
         .height = 25},
        {.kind = Kind::Edit,
         .name = "Edit_DAC",
         .caption = "0.5",
         .left = 210,
         .top = 60,
         .width = 80,
         .height = 21},
        {.kind = Kind::Memo,
         .name = "Memo_Raw",
         .left = 2,
         .top = 130,
         .width = 199,
         .height = 100,
         .readOnly = true},
        {.kind = Kind::ComboBox,
         .name = "ComboBox_Baud",
         .caption = "9600",
         .left = 210,
         .top = 90,
         .width = 80,
         .height = 21,
         .items = "None\n110\n9600"},
        {.kind = Kind::CheckBox,
         .name = "CheckBox_Tx",
         .caption = "&Tx All",
         .left = 210,
         .top = 120,
         .width = 80,
         .height = 17},
        {.kind = Kind::RadioButton,
         .name = "RadioButton_A",
         .caption = "A",
         .left = 210,
         .top = 140,
         .width = 40,
         .height = 17,
         .checked = true},
        {.kind = Kind::RadioButton,
         .name = "RadioButton_B",
         .caption = "B",
         .left = 250,
         .top = 140,
         .width = 40,
         .height = 17},
        {.kind = Kind::RadioGroup,
         .name = "RadioGroup_Com",
         .caption = "Port",
         .left = 300,
         .top = 60,
         .width = 95,
         .height = 80,
         .items = "COM 1\nCOM 2\nCOM 3\nCOM 4",
         .itemIndex = 0,
         .columns = 2},
        {.kind = Kind::Image,
         .name = "Image_Logo",
         .left = 300,
         .top = 145,
         .width = 32,
         .height = 32},
        {.kind = Kind::UpDown,
         .name = "UpDown_Level",
         .left = 340,
         .top = 145,
         .width = 16,
         .height = 24,
         .min = 0,
         .max = 5},
        {.kind = Kind::PageControl,
         .name = "PageControl_Pages",
         .left = 210,
         .top = 180,
         .width = 185,
         .height = 90},
        {.kind = Kind::TabSheet,
         .name = "TabSheet_One",
         .parent = "PageControl_Pages",
         .caption = "One"},
        {.kind = Kind::TabSheet,
         .name = "TabSheet_Two",
         .parent = "PageControl_Pages",
         .caption = "Two"},
        {.kind = Kind::Edit,
         .name = "Edit_OnPage",
         .parent = "TabSheet_Two",
         .left = 4,
         .top = 4,
         .width = 60,
         .height = 21},
        {.kind = Kind::Button,
         .name = "Button_Off",
         .caption = "Off",
         .left = 2,
         .top = 240,
         .width = 40,
         .height = 20,
         .enabled = false},
        {.kind = Kind::Timer, .name = "Timer_Poll", .enabled = false, .interval = 10},
    };

    // The dialog is centred and uses the dialog border. Its timer is left enabled with a 5 ms
    // interval, so it fires as soon as the dialog is running.
    FormDef dialog;
    dialog.name = kDialogForm;
    dialog.caption = "Dialog Caption";
    dialog.width = 200;
    dialog.height = 100;
    dialog.border = Border::Dialog;
    dialog.centred = true;
    dialog.controls = {
        {.kind = Kind::Button,
         .name = "Button_OK",
         .caption = "OK",
         .left = 60,
         .top = 60,
         .width = 75,
         .height = 25,
         .isDefault = true},
        {.kind = Kind::Timer, .name = "Timer_Tick", .interval = 5},
    };

    // Width, height and one panel are the only layout the main form gets.
    FormDef main;
    main.name = kMainForm;
    main.caption = "Zentrik Monitor";
    main.width = 100;
    main.height = 50;
    main.controls = {{.kind = Kind::Panel, .name = "Panel_Serial", .width = 90, .height = 17}};
    return {test, dialog, main};
}

// Gives the text that EventLog puts after a control's name.
const char* EventName(Event ev) {
    switch (ev) {
        case Event::Click:
            return "Click";
        case Event::DblClick:
            return "DblClick";
        case Event::MouseDown:
            return "MouseDown";
        case Event::Key:
            return "Key";
        case Event::Change:
            return "Change";
        case Event::Close:
            return "Close";
        case Event::Show:
            return "Show";
        case Event::Timer:
            return "Timer";
        case Event::Popup:
            return "Popup";
        case Event::Hint:
            return "Hint";
    }
    // Every enumerator has its own case, so this is reached only by a value outside the
    // enumeration.
    return "?";
}

// Timer and Hint are not in the list below. Timer ticks therefore add no entries, and hints are
// recorded only through the Application handler registered at the end.
EventLog::EventLog(EventRouter& router, const std::vector<FormDef>& forms) {
    const Event all[] = {Event::Click,  Event::DblClick, Event::MouseDown, Event::Key,
                         Event::Change, Event::Close,    Event::Show,      Event::Popup};
    // Each handler captures its own name and event by value and the log by pointer, so the
    // EventLog must outlive every handler it registers. Tests that replace a handler with
    // router.on() stop that one entry from being recorded.
    auto record = [this](std::string name, Event ev) {
        return [this, name, ev](const EventArgs& a) {
            std::string e = name + " " + EventName(ev);
            // Every button other than Left or Right is written as Middle. A right press on Panel1
            // records "Panel1 MouseDown Right", and key 13 on Edit_DAC records "Edit_DAC Key 13".
            if (ev == Event::MouseDown)
                e += a.button == MouseButton::Left    ? " Left"
                     : a.button == MouseButton::Right ? " Right"
                                                      : " Middle";
            if (ev == Event::Key) e += " " + std::to_string(a.key);
            if (ev == Event::Popup) e += " " + a.sender;
            entries.push_back(e);
        };
    };
    for (const FormDef& f : forms) {
        // The form is registered with its own name as both form and control, so the form's events
        // are logged as "TForm_Test Close" and similar.
        for (Event ev : all) router.on(f.name, f.name, ev, record(f.name, ev));
        for (const ControlDef& c : f.controls)
            for (Event ev : all) router.on(f.name, c.name, ev, record(c.name, ev));
    }
    // Hint changes come from the application rather than from a form and are recorded as "hint
    // TEXT".
    router.on("Application", "Application", Event::Hint,
              [this](const EventArgs& a) { entries.push_back("hint " + a.text); });
}

// Only a whole entry matches. "Button_Set" alone does not match "Button_Set Click".
bool EventLog::contains(const std::string& entry) const {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// done() is tested before each pass, and each pass handles events for at most 10 ms. The final
// call returns the state after the last pass, so a condition that became true on the last pass
// still counts. When ms is zero or less, no events are processed and only done() is checked.
bool SpinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Returns false when the time ran out and done() still does not hold.
    return done();
}

// Each pass handles events for up to 5 ms, so the total can run a little past ms. A value of zero
// or less returns at once.
void Spin(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace zm::test
