// The program's own windows on real widgets, wired to its handlers: what a user does to the main
// window reaches the logic and comes back on screen and on the wire.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "core/system.h"
#include "qt/qt_test_support.h"
#include "serial/port_selection.h"
#include "support/fake_serial.h"
#include "support/test_system.h"
#include "ui/forms/forms.h"
#include "ui/install.h"
#include "ui/qt/qt_ui.h"

namespace zm::test {
namespace {

// The fixture wires the program's real handlers and forms to Qt widgets over sixteen fake serial
// lines. It then creates and shows the main window with port 1 selected.
class QtMainWindow : public ::testing::Test {
  protected:
    QtMainWindow() {
        // COM n maps to /dev/ttyS(n-1): COM1 is /dev/ttyS0 and COM4 is /dev/ttyS3.
        for (int com = 1; com <= 16; ++com) serial.add("/dev/ttyS" + std::to_string(com - 1));
        ui.setEvents(sys.events);
        InstallHandlers(sys);
        ui.createForms(ApplicationForms());
        sys.selectedPort = 1;
        MainFormCreate(sys);
        sys.ui.showForm("TForm_Main");
        // Bytes written during start-up are discarded, so that sent() in each test sees only what
        // that test caused.
        serial.line("/dev/ttyS0").tx.clear();
    }
    QWidget* widget(const char* control) {
        return qobject_cast<QWidget*>(ui.controlObject("TForm_Main", control));
    }
    // Sends a synthetic left-button event straight to the widget at (3, 3). Releases report no
    // buttons held, while presses and double clicks report the left button, as Qt reports real
    // clicks.
    static void press(QWidget* w, QEvent::Type type) {
        const QPointF at(3, 3);
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // Returns what was written to /dev/ttyS0, split into messages by Unframe.
    std::vector<Bytes> sent() { return Unframe(serial.line("/dev/ttyS0").tx); }

    FakeSerialSystem serial;
    QtUi ui;
    // Declared last because it is built from ui's registry and from the fake serial system, which
    // must already exist.
    System sys{ui.registry(), serial};
};

TEST_F(QtMainWindow, MenuEntriesSendTheirCommands) {
    auto* enable = qobject_cast<QAction*>(ui.controlObject("TForm_Main", "EnableDisciplining1"));
    ASSERT_NE(enable, nullptr);
    enable->trigger();
    EXPECT_EQ(sent(), std::vector<Bytes>{Hex("8E A3 05")});
    EXPECT_EQ(sys.ui.colour("TForm_Main", "Shape_TxLED"), kGreen);
}

TEST_F(QtMainWindow, DoubleClickOnMinorAlarmsShowsTheHiddenWords) {
    QWidget* group = widget("GroupBox_Minor");
    ASSERT_NE(group, nullptr);
    // A double click is delivered as press, release, double click, release, the order in which Qt
    // reports one.
    press(group, QEvent::MouseButtonPress);
    press(group, QEvent::MouseButtonRelease);
    press(group, QEvent::MouseButtonDblClick);
    press(group, QEvent::MouseButtonRelease);
    EXPECT_TRUE(sys.ui.visible("TForm_Main", "Panel_StatMin"));
    // isVisibleTo judges visibility relative to the group box, so the check does not depend on the
    // window being mapped on screen.
    EXPECT_TRUE(widget("Panel_StatSpare2")->isVisibleTo(widget("GroupBox_Minor")));
}

TEST_F(QtMainWindow, MonitorButtonOpensItsPortAndRepaints) {
    QWidget* monitor = widget("Panel20");  // COM4
    ASSERT_NE(monitor, nullptr);
    press(monitor, QEvent::MouseButtonPress);
    press(monitor, QEvent::MouseButtonRelease);
    // sys.ports is zero-based, so index 3 is COM4.
    EXPECT_TRUE(sys.ports[3].isOpen);
    EXPECT_TRUE(sys.ports[3].monitored);
    EXPECT_EQ(sys.ui.colour("TForm_Main", "Panel20"), kYellow);
}

TEST_F(QtMainWindow, WarmResetBlanksTheRealPanels) {
    sys.ui.setText("TForm_Main", "Panel_Tow", "1234");
    qobject_cast<QAction*>(ui.controlObject("TForm_Main", "WarmReset1"))->trigger();
    EXPECT_EQ(sys.ui.text("TForm_Main", "Panel_Tow"), "?");
    EXPECT_EQ(sent(), std::vector<Bytes>{Hex("25")});
    EXPECT_EQ(sys.displayHoldOff, 8);
}

}  // namespace
}  // namespace zm::test
