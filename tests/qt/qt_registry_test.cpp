// The registry on real widgets answers as the in-memory registry does, and shows what it keeps.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "qt/qt_test_support.h"
#include "ui/memory_registry.h"
#include "ui/qt/automation_text.h"
#include "ui/qt/memo_text.h"
#include "ui/qt/qt_ui.h"

namespace zm::test {
namespace {

// The fixture builds TestForms on real widgets and exposes QtUi's registry as qt, which every test
// drives.
class QtRegistryTest : public ::testing::Test {
  protected:
    QtRegistryTest() { ui.createForms(forms); }
    QWidget* widget(const char* control) {
        return qobject_cast<QWidget*>(ui.controlObject(kTestForm, control));
    }

    std::vector<FormDef> forms = TestForms();
    EventRouter router;
    QtUi ui{router};
    // Bound during construction; it follows ui in declaration order, so ui already exists when
    // registry() is called.
    Registry& qt = ui.registry();
    QObject scope;  // timers of a test die with it
};

// Each step changes both registries the same way and renders what a reader sees afterwards.
struct Step {
    const char* what;
    // Applies the step's changes to the registry it receives and renders what reading back gives,
    // so two registries can be compared by string equality.
    std::function<std::string(Registry&)> run;
};

// Renders a bool as "1" or "0", so that several flags concatenate into one comparable string.
std::string Flag(bool on) {
    return on ? "1" : "0";
}

// The steps run in order on one registry, and later steps read state that earlier steps left
// behind. The combo steps build on the earlier selection, and the memo steps build on earlier
// appends.
const Step kSteps[] = {
    {"panel caption kept exactly",
     [](Registry& r) {
         // The caption mixes '&', quotes and non-ASCII bytes, and it must read back byte for byte.
         r.setText(kTestForm, "Panel_Time", "A&B \"1\" \xC2\xB0");
         return r.text(kTestForm, "Panel_Time");
     }},
    {"button and check box captions keep their '&'",
     [](Registry& r) {
         r.setText(kTestForm, "Button_Set", "&Stop");
         // "&&" reads back as written, not collapsed to one '&'.
         r.setText(kTestForm, "CheckBox_Tx", "Tx &&All");
         return r.text(kTestForm, "Button_Set") + "|" + r.text(kTestForm, "CheckBox_Tx");
     }},
    {"menu entry caption",
     [](Registry& r) {
         r.setText(kTestForm, "Custom1", "&Orlin");
         return r.text(kTestForm, "Custom1");
     }},
    {"form caption through the form's own name",
     [](Registry& r) {
         // Passing the form's own name as the control name addresses the window itself.
         r.setText(kTestForm, kTestForm, "Changed");
         return r.text(kTestForm, kTestForm);
     }},
    {"colours as set",
     [](Registry& r) {
         r.setColour(kTestForm, "Panel_Time", kGreen);
         r.setColour(kTestForm, "Shape_TxLED", kRed);
         r.setColour(kTestForm, "Panel1", kButtonFace);
         return FormatColour(r.colour(kTestForm, "Panel_Time")) +
                FormatColour(r.colour(kTestForm, "Shape_TxLED")) +
                FormatColour(r.colour(kTestForm, "Panel1"));
     }},
    {"visibility of a control and of a menu entry",
     [](Registry& r) {
         r.setVisible(kTestForm, "Panel_Time", false);
         r.setVisible(kTestForm, "Diagnostics1", true);
         return Flag(r.visible(kTestForm, "Panel_Time")) +
                Flag(r.visible(kTestForm, "Diagnostics1"));
     }},
    {"enabled",
     [](Registry& r) {
         r.setEnabled(kTestForm, "Button_Set", false);
         r.setEnabled(kTestForm, "Button_Off", true);
         return Flag(r.enabled(kTestForm, "Button_Set")) + Flag(r.enabled(kTestForm, "Button_Off"));
     }},
    {"check box and menu entry checked",
     [](Registry& r) {
         r.setChecked(kTestForm, "CheckBox_Tx", true);
         r.setChecked(kTestForm, "Pause1", false);
         return Flag(r.checked(kTestForm, "CheckBox_Tx")) + Flag(r.checked(kTestForm, "Pause1"));
     }},
    {"radio button unchecked",
     [](Registry& r) {
         r.setChecked(kTestForm, "RadioButton_A", false);
         return Flag(r.checked(kTestForm, "RadioButton_A"));
     }},
    {"combo box selection sets its text",
     [](Registry& r) {
         // Selecting item 2 also sets the combo's text to that item.
         r.setItemIndex(kTestForm, "ComboBox_Baud", 2);
         return r.text(kTestForm, "ComboBox_Baud") + "|" +
                std::to_string(r.itemIndex(kTestForm, "ComboBox_Baud"));
     }},
    {"new combo items clear the selection and keep the text",
     [](Registry& r) {
         // Replacing the items drops the selection to -1 while the text stays as it was.
         r.setItems(kTestForm, "ComboBox_Baud", {"5", "6", "7", "8"});
         return r.text(kTestForm, "ComboBox_Baud") + "|" +
                std::to_string(r.itemIndex(kTestForm, "ComboBox_Baud"));
     }},
    {"combo text without a selection",
     [](Registry& r) {
         // Text that matches no item still reads back, with no selection made.
         r.setText(kTestForm, "ComboBox_Baud", "Don't Set");
         return r.text(kTestForm, "ComboBox_Baud");
     }},
    {"radio group index",
     [](Registry& r) {
         r.setItemIndex(kTestForm, "RadioGroup_Com", 3);
         return std::to_string(r.itemIndex(kTestForm, "RadioGroup_Com"));
     }},
    {"hint",
     [](Registry& r) {
         r.setHint(kTestForm, "Panel1", "When green, the port is open");
         return r.hint(kTestForm, "Panel1");
     }},
    {"edit text",
     [](Registry& r) {
         r.setText(kTestForm, "Edit_DAC", "1.25");
         return r.text(kTestForm, "Edit_DAC");
     }},
    {"memo keeps CR LF as appended and counts lines",
     [](Registry& r) {
         r.appendText(kTestForm, "Memo_Raw", "10 8F AB\r\n");
         // The second append ends mid-line, so the memo ends in a line with no terminator, and
         // both registries must count it the same way.
         r.appendText(kTestForm, "Memo_Raw", "10 03\r\npartial");
         return EscapeValue(r.text(kTestForm, "Memo_Raw")) + "|" +
                std::to_string(r.lineCount(kTestForm, "Memo_Raw"));
     }},
    {"memo first line deleted",
     [](Registry& r) {
         r.deleteFirstLine(kTestForm, "Memo_Raw");
         return EscapeValue(r.text(kTestForm, "Memo_Raw")) + "|" +
                std::to_string(r.lineCount(kTestForm, "Memo_Raw"));
     }},
    {"memo CR and LF split over two appends",
     [](Registry& r) {
         r.clear(kTestForm, "Memo_Raw");
         r.appendText(kTestForm, "Memo_Raw", "a\r");
         // A CR that ends one append and a LF that starts the next must form a single line end,
         // not two.
         r.appendText(kTestForm, "Memo_Raw", "\nb\rc\n");
         return EscapeValue(r.text(kTestForm, "Memo_Raw")) + "|" +
                std::to_string(r.lineCount(kTestForm, "Memo_Raw"));
     }},
    {"memo last line deleted leaves it empty",
     [](Registry& r) {
         r.clear(kTestForm, "Memo_Raw");
         r.appendText(kTestForm, "Memo_Raw", "only");
         // Deleting the only line leaves the memo empty.
         r.deleteFirstLine(kTestForm, "Memo_Raw");
         return EscapeValue(r.text(kTestForm, "Memo_Raw")) + "|" +
                std::to_string(r.lineCount(kTestForm, "Memo_Raw"));
     }},
    {"memo replaced by setText",
     [](Registry& r) {
         // setText replaces the whole memo rather than appending to it.
         r.setText(kTestForm, "Memo_Raw", "x\r\ny");
         return std::to_string(r.lineCount(kTestForm, "Memo_Raw"));
     }},
    {"tab sheet caption",
     [](Registry& r) {
         r.setText(kTestForm, "TabSheet_Two", "&Second");
         return r.text(kTestForm, "TabSheet_Two");
     }},
    {"form shown and closed",
     [](Registry& r) {
         std::string seen;
         r.showForm(kTestForm);
         // For a form, formVisible and visible under the form's own name must agree.
         seen += Flag(r.formVisible(kTestForm)) + Flag(r.visible(kTestForm, kTestForm));
         // Outside a modal loop, closeForm only hides the form.
         r.closeForm(kTestForm, ModalResult::Ok);
         return seen + Flag(r.formVisible(kTestForm));
     }},
};

// Each step runs first on the Qt registry, then on a MemoryRegistry built from the same tables,
// and the two renderings must match. SCOPED_TRACE names the step that failed.
TEST_F(QtRegistryTest, AnswersAsTheInMemoryRegistryDoes) {
    MemoryRegistry memory(forms);
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.run(qt), step.run(memory));
    }
}

TEST_F(QtRegistryTest, WidgetsShowWhatTheRegistryKeeps) {
    qt.setText(kTestForm, "Panel_Time", "12:34:56");
    EXPECT_EQ(qobject_cast<QLabel*>(widget("Panel_Time"))->text(), "12:34:56");

    qt.setColour(kTestForm, "Panel_Time", kYellow);
    // kYellow shows through the widget's Window palette role as RGB 255, 255, 0.
    EXPECT_EQ(widget("Panel_Time")->palette().color(QPalette::Window), QColor(255, 255, 0));

    qt.appendText(kTestForm, "Memo_Raw", "one\r\ntwo\r");
    // The widget shows every line end as a single LF, even when the CR and the LF arrive in
    // separate appends. The registry keeps CR LF, as the memo steps check.
    qt.appendText(kTestForm, "Memo_Raw", "\nthree");
    auto* memo = qobject_cast<QPlainTextEdit*>(widget("Memo_Raw"));
    EXPECT_EQ(memo->toPlainText(), "one\ntwo\nthree");
    qt.deleteFirstLine(kTestForm, "Memo_Raw");
    EXPECT_EQ(memo->toPlainText(), "two\nthree");
    // After a deletion, the registry's line count still equals the document's block count.
    EXPECT_EQ(memo->document()->blockCount(), qt.lineCount(kTestForm, "Memo_Raw"));

    qt.setItemIndex(kTestForm, "RadioGroup_Com", 2);
    EXPECT_TRUE(
        widget("RadioGroup_Com")->findChild<QRadioButton*>("RadioGroup_Com_2")->isChecked());
    EXPECT_FALSE(
        widget("RadioGroup_Com")->findChild<QRadioButton*>("RadioGroup_Com_0")->isChecked());

    qt.setItemIndex(kTestForm, "PageControl_Pages", 1);
    EXPECT_EQ(qobject_cast<QTabWidget*>(widget("PageControl_Pages"))->currentIndex(), 1);

    qt.setVisible(kTestForm, "TabSheet_Two", false);
    // Hiding a tab sheet hides its tab in the QTabWidget.
    EXPECT_FALSE(qobject_cast<QTabWidget*>(widget("PageControl_Pages"))->isTabVisible(1));

    qt.setVisible(kTestForm, "Diagnostics1", true);
    EXPECT_TRUE(qobject_cast<QAction*>(ui.controlObject(kTestForm, "Diagnostics1"))->isVisible());
}

// Controls never given a colour report the colour they show. Panel_Time reads white from its table
// entry, and Panel1 reads button face as its default.
TEST_F(QtRegistryTest, DefaultColoursResolveToWhatTheControlShows) {
    const struct {
        const char* control;
        std::uint32_t colour;
    } cases[] = {
        {"Panel_Time", kWhite},   // the table's white value panel
        {"Panel1", kButtonFace},  // a panel left at its default
        {"Button_Set", kButtonFace}, {"Edit_DAC", kWhite},
        {"Memo_Raw", kWhite},        {"Shape_TxLED", kGrey},
    };
    for (const auto& c : cases) EXPECT_EQ(qt.colour(kTestForm, c.control), c.colour) << c.control;
}

TEST_F(QtRegistryTest, SelectionsOutsideTheListLeaveNoSelection) {
    qt.setItemIndex(kTestForm, "ComboBox_Baud", 1);
    // An index past the end (12, with three items) clears the selection rather than keeping item
    // 1.
    qt.setItemIndex(kTestForm, "ComboBox_Baud", 12);
    EXPECT_EQ(qt.itemIndex(kTestForm, "ComboBox_Baud"), -1);
    // With no selection the text reads empty, even though the placeholder still shows "9600".
    EXPECT_EQ(qt.text(kTestForm, "ComboBox_Baud"), "");
    EXPECT_EQ(qobject_cast<QComboBox*>(widget("ComboBox_Baud"))->currentIndex(), -1);

    // -1 unchecks every button in the group.
    qt.setItemIndex(kTestForm, "RadioGroup_Com", -1);
    EXPECT_EQ(qt.itemIndex(kTestForm, "RadioGroup_Com"), -1);
    for (QRadioButton* r : widget("RadioGroup_Com")->findChildren<QRadioButton*>())
        EXPECT_FALSE(r->isChecked());

    qt.setItemIndex(kTestForm, "UpDown_Level", 9);
    // An up-down clamps instead of clearing, so 9 becomes its bound of 5.
    EXPECT_EQ(qt.itemIndex(kTestForm, "UpDown_Level"), 5) << "an up-down stops at its bound";
}

TEST_F(QtRegistryTest, RadioButtonsOfOneParentExcludeEachOther) {
    // Checking B unchecks A because both buttons share a parent.
    qt.setChecked(kTestForm, "RadioButton_B", true);
    EXPECT_TRUE(qt.checked(kTestForm, "RadioButton_B"));
    EXPECT_FALSE(qt.checked(kTestForm, "RadioButton_A"));
}

TEST_F(QtRegistryTest, NewRadioGroupItemsAreNewButtons) {
    // setItems rebuilds the buttons: two items leave exactly two buttons and no selection.
    qt.setItems(kTestForm, "RadioGroup_Com", {"x", "y"});
    EXPECT_EQ(widget("RadioGroup_Com")->findChildren<QRadioButton*>().size(), 2);
    EXPECT_EQ(qt.itemIndex(kTestForm, "RadioGroup_Com"), -1);
    qt.setItemIndex(kTestForm, "RadioGroup_Com", 1);
    EXPECT_TRUE(
        widget("RadioGroup_Com")->findChild<QRadioButton*>("RadioGroup_Com_1")->isChecked());
}

TEST_F(QtRegistryTest, TimerRunsOnlyWhileEnabled) {
    int ticks = 0;
    // Timer ticks reach handlers registered on the router as Event::Timer for that control.
    router.on(kTestForm, "Timer_Poll", Event::Timer, [&](const EventArgs&) { ++ticks; });
    Spin(40);
    // Timer_Poll starts stopped, so running the loop produces no ticks.
    EXPECT_EQ(ticks, 0);
    qt.setEnabled(kTestForm, "Timer_Poll", true);
    // Enabling the control starts its QTimer, and reaching two ticks shows it repeats.
    EXPECT_TRUE(SpinUntil([&] { return ticks >= 2; }));
    qt.setEnabled(kTestForm, "Timer_Poll", false);
    const int stopped = ticks;
    Spin(40);
    // After disabling, the count stays where it stopped.
    EXPECT_EQ(ticks, stopped);
}

TEST_F(QtRegistryTest, UnknownNamesAreReportedOnceAndIgnored) {
    testing::internal::CaptureStderr();
    qt.setText(kTestForm, "Panel_Nope", "x");
    qt.setColour(kTestForm, "Panel_Nope", kRed);
    EXPECT_EQ(qt.text(kTestForm, "Panel_Nope"), "");
    // Each unknown name writes one line to stderr, however many calls use it. Calls return empty
    // defaults: "" for text, 0 for a line count and Cancel for a modal. The report names form and
    // control for an unknown control, and only the form for an unknown form.
    EXPECT_EQ(qt.lineCount("TForm_Nope", "Memo"), 0);
    EXPECT_EQ(qt.showModal("TForm_Nope"), ModalResult::Cancel);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "zentrik-monitor: unknown control TForm_Test Panel_Nope\n"
              "zentrik-monitor: unknown form TForm_Nope\n");
}

TEST_F(QtRegistryTest, AppTitleIsKept) {
    // The title becomes the application's display name.
    qt.setAppTitle("3 ZentrikMon");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "3 ZentrikMon");
}

// --- modal windows -------------------------------------------------------------------------

TEST_F(QtRegistryTest, ModalFormReturnsHowItWasClosed) {
    int ticks = 0;
    router.on(kDialogForm, "Timer_Tick", Event::Timer, [&](const EventArgs&) {
        // Timers keep firing while the modal loop runs; the third tick closes it.
        if (++ticks == 3) qt.closeForm(kDialogForm, ModalResult::Ok);
    });
    bool shownModal = false;
    router.on(kDialogForm, kDialogForm, Event::Show,
              [&](const EventArgs&) { shownModal = ui.formWidget(kDialogForm)->isModal(); });
    // showModal blocks in a nested loop until closeForm runs, and it returns the result passed to
    // closeForm.
    EXPECT_EQ(qt.showModal(kDialogForm), ModalResult::Ok);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(qt.formVisible(kDialogForm));
    // Once showModal returns, the window is hidden and no longer modal.
    EXPECT_FALSE(ui.formWidget(kDialogForm)->isModal());
}

TEST_F(QtRegistryTest, ModalFormClosedFromItsTitleBarIsCancelled) {
    bool closeFired = false;
    router.on(kDialogForm, kDialogForm, Event::Close, [&](const EventArgs&) { closeFired = true; });
    // The single shot is parented to scope, so it is dropped with the fixture if it never fires.
    // QWidget::close stands for a close from the title bar.
    QTimer::singleShot(10, &scope, [&] { ui.formWidget(kDialogForm)->close(); });
    // A close without closeForm yields Cancel, and the form's Close event still reaches its
    // handler.
    EXPECT_EQ(qt.showModal(kDialogForm), ModalResult::Cancel);
    EXPECT_TRUE(closeFired);
    EXPECT_FALSE(qt.formVisible(kDialogForm));
}

TEST_F(QtRegistryTest, DefaultButtonTakesEnter) {
    router.on(kDialogForm, "Button_OK", Event::Click,
              [&](const EventArgs&) { qt.closeForm(kDialogForm, ModalResult::Ok); });
    QTimer::singleShot(10, &scope, [&] {
        // Enter is sent to the window, not to the button. The default button takes it, and its
        // Click handler closes the dialog with Ok.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(ui.formWidget(kDialogForm), &enter);
    });
    EXPECT_EQ(qt.showModal(kDialogForm), ModalResult::Ok);
}

TEST_F(QtRegistryTest, MessageBoxReturnsTheButtonPressed) {
    const struct {
        MsgButtons buttons;
        QMessageBox::StandardButton press;
        MsgResult expected;
    } cases[] = {
        {MsgButtons::Ok, QMessageBox::Ok, MsgResult::Ok},
        {MsgButtons::OkCancel, QMessageBox::Ok, MsgResult::Ok},
        {MsgButtons::OkCancel, QMessageBox::Cancel, MsgResult::Cancel},
    };
    for (const auto& c : cases) {
        std::string seenText, seenTitle;
        bool hasCancel = false;
        // The lambda runs inside messageBox's modal loop, finds the box as the active modal
        // widget, records its text, title and Cancel button, and then clicks the chosen button. c
        // is captured by reference, which stays valid because messageBox blocks until the click.
        QTimer::singleShot(10, &scope, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenText = box->text().toStdString();
            seenTitle = box->windowTitle().toStdString();
            hasCancel = box->button(QMessageBox::Cancel) != nullptr;
            box->button(c.press)->click();
        });
        EXPECT_EQ(qt.messageBox("Could not initialize COM3.", "Serial Port Error", c.buttons),
                  c.expected);
        EXPECT_EQ(seenText, "Could not initialize COM3.");
        EXPECT_EQ(seenTitle, "Serial Port Error");
        // The box has a Cancel button only for OkCancel.
        EXPECT_EQ(hasCancel, c.buttons == MsgButtons::OkCancel);
    }
}

TEST_F(QtRegistryTest, QuitBeforeTheLoopRunsReturnsAtOnce) {
    // A quit requested before any loop runs makes exec return that code at once.
    qt.quit(3);
    EXPECT_EQ(ui.exec(), 3);
    // Until an application loop has run, every further loop would end at once: run one, so that
    // the next test starts afresh.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(QtRegistryTest, QuitEndsTheRunningLoopWithItsCode) {
    // A quit while exec is running ends the loop with the given code.
    QTimer::singleShot(10, &scope, [&] { qt.quit(5); });
    EXPECT_EQ(ui.exec(), 5);
}

// --- memo text --------------------------------------------------------------------------------

TEST(QtMemoText, DisplayPiecesTurnEveryLineEndIntoOneLf) {
    // MemoDisplayPiece takes the text before the append and the appended text, and returns what to
    // add to the widget. Each CR, LF or CR LF becomes one LF, and a LF completing a CR already at
    // the end of the earlier text is dropped.
    const struct {
        const char* before;
        const char* appended;
        const char* shown;
    } cases[] = {
        {"", "a\r\nb", "a\nb"},   {"", "a\rb\nc", "a\nb\nc"},
        {"x\r", "\ny", "y"},    // the LF completes a CR already shown
        {"x\r", "\r\n", "\n"},  // a second line end
        {"x\n", "\ny", "\ny"},  // a LF after a LF is an empty line
        {"", "\r\n\r\n", "\n\n"}, {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoDisplayPiece(c.before, c.appended), c.shown) << EscapeValue(c.appended);
    // MemoFromDisplay goes the other way and turns each LF into CR LF.
    EXPECT_EQ(MemoFromDisplay("a\nb\n"), "a\r\nb\r\n");
}

TEST(QtMemoText, LineCountAgreesWithTheInMemorySplit) {
    // The count must match SplitMemoLines for empty text, a trailing line end, lone CRs and LFs,
    // and a CR before CR LF.
    for (const char* text : {"", "a", "a\r\n", "a\r\nb", "\r\n\r\n", "a\rb\nc", "\n\r", "x\r\r\n"})
        EXPECT_EQ(MemoLineCount(text), static_cast<int>(SplitMemoLines(text).size()))
            << EscapeValue(text);
}

}  // namespace
}  // namespace zm::test
