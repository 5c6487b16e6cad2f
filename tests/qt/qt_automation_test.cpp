// The automation channel end to end: a client on a real Unix-domain socket, in its own thread,
// talks to the program's user-interface thread.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "qt/qt_test_support.h"
#include "ui/qt/automation_text.h"
#include "ui/qt/qt_ui.h"

namespace zm::test {
namespace {

// A blocking client: one request line out, one answer line back (without its LF).
class Client {
  public:
    // Opens a Unix stream socket and connects at once; failure is kept in connected_ rather than
    // thrown, so tests check connected() first.
    explicit Client(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // Copies at most sizeof sun_path - 1 bytes into the zeroed address, so the path stays
        // NUL-terminated.
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        // A 5 second receive timeout makes a missing answer end recv with an error instead of
        // hanging the client thread.
        timeval tv{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Client() { ::close(fd_); }
    bool connected() const { return connected_; }

    void sendRaw(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE,
        // which would end the test process; a short write also fails the expectation.
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        EXPECT_EQ(n, static_cast<ssize_t>(bytes.size()));
    }
    // Returns the first complete line already buffered, keeping any later bytes for the next call,
    // so several answers arriving in one recv are split correctly.
    std::string readLine() {
        while (true) {
            std::size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            char chunk[512];
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            // Timeout, close or error yields a sentinel that no expected answer equals, so the
            // test fails instead of blocking.
            if (n <= 0) return "<no answer>";
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    std::string request(const std::string& line) {
        sendRaw(line + "\n");
        return readLine();
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
};

// A request and the answer it must get.
struct Exchange {
    std::string request;
    std::string answer;
};

class QtAutomation : public ::testing::Test {
  protected:
    // Builds the forms, shows the test form and starts the socket, then clears the log so events
    // raised during set-up are not counted.
    QtAutomation() {
        char pattern[] = "/tmp/zmqt-XXXXXX";
        dir = ::mkdtemp(pattern);
        path = dir + "/auto.sock";
        ui.createForms(forms);
        ui.registry().showForm(kTestForm);
        std::string error;
        started = ui.startAutomation(path, error);
        EXPECT_TRUE(started) << error;
        log.clear();
    }
    // Stops the channel before removing the socket file and then the directory, which rmdir
    // removes only once it is empty.
    ~QtAutomation() override {
        ui.stopAutomation();
        ::unlink(path.c_str());
        ::rmdir(dir.c_str());
    }

    // Runs `script` in a client thread while this thread serves the user interface; `during`
    // runs on this thread once the script has started (for a modal dialog shown from here).
    void run(const std::function<void()>& script, const std::function<void()>& during = {}) {
        std::atomic<bool> done{false};
        std::thread client([&] {
            script();
            done = true;
        });
        // `during` runs before the wait, so a modal dialog it opens keeps this thread serving
        // requests while the script runs.
        if (during) during();
        // Waiting by SpinUntil rather than joining at once keeps this thread serving the client,
        // whose requests are answered on it; the client is joined either way, and `finished`
        // records whether it ended in time.
        const bool finished = SpinUntil([&] { return done.load(); }, 20000);
        client.join();
        EXPECT_TRUE(finished) << "the client script did not finish";
    }

    // Runs the exchanges in order over one connection.
    void converse(const std::vector<Exchange>& exchanges) {
        run([&] {
            Client c(path);
            // A failed ASSERT only returns from this lambda; run still sees done set and joins.
            ASSERT_TRUE(c.connected());
            for (const Exchange& e : exchanges)
                EXPECT_EQ(c.request(e.request), e.answer) << e.request;
        });
    }

    // Members are built in declaration order: forms and router exist before log and ui use them,
    // and reg refers into ui.
    std::string dir, path;
    bool started = false;
    std::vector<FormDef> forms = TestForms();
    EventRouter router;
    EventLog log{router, forms};
    QtUi ui{router};
    Registry& reg = ui.registry();
};

// Values come back escaped, backslashes doubled and CR and LF written as backslash-r and
// backslash-n, so the hint and memo set here read back longer than they went in; a panel never
// given a colour reads as face.
TEST_F(QtAutomation, ReadsWhatTheRegistryHolds) {
    reg.setColour(kTestForm, "Panel_Time", kGreen);
    reg.setHint(kTestForm, "Panel1", "Port \\ 1");
    reg.appendText(kTestForm, "Memo_Raw", "a\\b\r\nc");
    reg.setText(kTestForm, "Custom1", "&Vessa");
    converse({
        {"forms", "ok TForm_Test"},
        {"get TForm_Test Panel_Time", "ok ?"},
        {"get TForm_Test Panel_Time text", "ok ?"},
        {"get TForm_Test Panel_Time colour", "ok 0x00FF00"},
        {"get TForm_Test Shape_TxLED colour", "ok 0x808080"},
        {"get TForm_Test Panel1 colour", "ok face"},
        {"get TForm_Test Panel1 hint", "ok Port \\\\ 1"},
        {"get TForm_Test Memo_Raw", "ok a\\\\b\\r\\nc"},
        {"get TForm_Test Memo_Raw lines", "ok 2"},
        {"get TForm_Test Custom1", "ok &Vessa"},
        {"get TForm_Test Diagnostics1 visible", "ok 0"},
        {"get TForm_Test Button_Off enabled", "ok 0"},
        {"get TForm_Test RadioButton_A checked", "ok 1"},
        {"get TForm_Test RadioGroup_Com index", "ok 0"},
        {"get TForm_Test ComboBox_Baud index", "ok -1"},
        {"get TForm_Test ComboBox_Baud", "ok 9600"},
        {"get TForm_Test Edit_OnPage", "ok "},
        {"get TForm_Test TForm_Test", "ok Test &Window"},
        {"get TForm_Test TForm_Test visible", "ok 1"},
        {"get TForm_Dialog TForm_Dialog visible", "ok 0"},
    });
}

// The handler registered here takes the place of the log's for Button_Set, which is why the log
// has no Button_Set entry.
TEST_F(QtAutomation, ActsAsTheUserWould) {
    router.on(kTestForm, "Button_Set", Event::Click, [&](const EventArgs&) {
        reg.setText(kTestForm, "Panel_Time", reg.text(kTestForm, "Edit_DAC"));
    });
    // Set takes the escaped form and get returns it unchanged; the second check of an already
    // checked box is accepted but logs nothing.
    converse({
        {"set TForm_Test Edit_DAC 1.25 V\\r\\n\\\\", "ok"},
        {"get TForm_Test Edit_DAC", "ok 1.25 V\\r\\n\\\\"},
        {"set TForm_Test Edit_DAC 1.25", "ok"},
        {"click TForm_Test Button_Set", "ok"},
        {"get TForm_Test Panel_Time", "ok 1.25"},
        {"check TForm_Test CheckBox_Tx 1", "ok"},
        {"check TForm_Test CheckBox_Tx 1", "ok"},  // no change, no click
        {"get TForm_Test CheckBox_Tx checked", "ok 1"},
        {"check TForm_Test RadioButton_B 1", "ok"},
        {"get TForm_Test RadioButton_A checked", "ok 0"},
        {"select TForm_Test ComboBox_Baud 2", "ok"},
        {"get TForm_Test ComboBox_Baud", "ok 9600"},
        {"select TForm_Test RadioGroup_Com 3", "ok"},
        {"get TForm_Test RadioGroup_Com index", "ok 3"},
        {"select TForm_Test UpDown_Level 4", "ok"},
        {"click TForm_Test Panel1", "ok"},
        {"click TForm_Test Open1", "ok"},
        {"click TForm_Test File1", "ok"},
        {"dblclick TForm_Test GroupBox_Time", "ok"},
        {"key TForm_Test Edit_DAC 13", "ok"},
        {"popup TForm_Test Panel_Stuff", "ok"},
        {"click TForm_Test MonitorPort1", "ok"},
        {"click TForm_Test TabSheet_Two", "ok"},
        {"close TForm_Test", "ok"},
        {"forms", "ok"},
    });
    // One entry per effective action, in order: a radio group selection logs Change then Click,
    // clicking a panel logs MouseDown Left then Click, the tab sheet reports as its page control,
    // and close hides the form, so forms then answers ok alone.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{
                  "Edit_DAC Change", "Edit_DAC Change", "CheckBox_Tx Click", "RadioButton_B Click",
                  "ComboBox_Baud Change", "RadioGroup_Com Change", "RadioGroup_Com Click",
                  "UpDown_Level Click", "Panel1 MouseDown Left", "Panel1 Click", "Open1 Click",
                  "File1 Click", "GroupBox_Time DblClick", "Edit_DAC Key 13",
                  "PopupMenu_Port Popup Panel_Stuff", "MonitorPort1 Click",
                  "PageControl_Pages Change", "TForm_Test Close"}));
    // Selecting the up-down sets its index as well as firing its Click.
    EXPECT_EQ(reg.itemIndex(kTestForm, "UpDown_Level"), 4);
    EXPECT_FALSE(reg.formVisible(kTestForm));
}

// Each request is refused with its own message; the closing gets read back the starting values,
// and afterwards the log is empty and the form still shown.
TEST_F(QtAutomation, BadRequestsAreRefusedAndChangeNothing) {
    converse({
        {"", "error unknown request"},
        {"frobnicate", "error unknown request"},
        {"forms now", "error too many arguments"},
        {"get", "error missing control"},
        {"get TForm_X Panel1", "error unknown form TForm_X"},
        {"get TForm_Test Panel_Nope", "error unknown control TForm_Test Panel_Nope"},
        {"get TForm_Test Panel1 size", "error unknown property size"},
        {"get TForm_Test Panel1 lines", "error not a memo"},
        {"get TForm_Test TForm_Test colour", "error unknown property colour for a form"},
        {"set TForm_Test Panel1 x", "error not an edit"},
        {"set TForm_Test Edit_DAC bad\\q", "error bad escape"},
        {"set TForm_Test Edit_DAC trailing\\", "error bad escape"},
        {"check TForm_Test CheckBox_Tx 2", "error bad value"},
        {"check TForm_Test Edit_DAC 1", "error not a check box"},
        {"check TForm_Test RadioButton_A 0",
         "error a radio button is unchecked by checking another"},
        {"select TForm_Test ComboBox_Baud 3", "error bad index"},
        {"select TForm_Test ComboBox_Baud -1", "error bad index"},
        {"select TForm_Test ComboBox_Baud x", "error bad index"},
        {"select TForm_Test Edit_DAC 0", "error not a list"},
        {"click TForm_Test Button_Off", "error disabled"},
        {"click TForm_Test Diagnostics1", "error hidden"},
        {"click TForm_Test Edit_DAC", "error not clickable"},
        {"click TForm_Test Timer_Poll", "error not clickable"},
        {"key TForm_Test Edit_DAC 0", "error bad key code"},
        {"key TForm_Test Timer_Poll 13", "error not a window control"},
        {"popup TForm_Test Edit_DAC", "error no pop-up menu"},
        {"close TForm_X", "error unknown form TForm_X"},
        {"dialog", "ok none"},
        {"answer ok", "error no dialog"},
        {"get TForm_Test Edit_DAC", "ok 0.5"},
        {"get TForm_Test ComboBox_Baud index", "ok -1"},
        {"get TForm_Test RadioButton_A checked", "ok 1"},
    });
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_TRUE(reg.formVisible(kTestForm));
}

// The first request ends in CRLF and the second is split across two writes; the server holds the
// partial line and answers each once complete, CR dropped.
TEST_F(QtAutomation, LinesMayEndInCrLfAndArriveInPieces) {
    run([&] {
        Client c(path);
        c.sendRaw("get TForm_Test Panel1\r\nget TForm_Test Pan");
        EXPECT_EQ(c.readLine(), "ok 1");
        c.sendRaw("el_Time\r\n");
        EXPECT_EQ(c.readLine(), "ok ?");
    });
}

// Answers are read in the reverse order of the requests; each connection still receives only its
// own.
TEST_F(QtAutomation, SeveralClientsEachGetTheirOwnAnswers) {
    run([&] {
        Client a(path), b(path);
        a.sendRaw("get TForm_Test Panel1\n");
        b.sendRaw("get TForm_Test Panel_Time\n");
        EXPECT_EQ(b.readLine(), "ok ?");
        EXPECT_EQ(a.readLine(), "ok 1");
    });
}

// The click answers ok dialog because the handler is blocked in its message box; the box's text is
// listed escaped and its result decides Panel_Stuff.
TEST_F(QtAutomation, MessageBoxOpenedByAHandlerIsSeenAndAnswered) {
    router.on(kTestForm, "Button_Ask", Event::Click, [&](const EventArgs&) {
        MsgResult r = reg.messageBox("This operation will save all segments.\r\nSure?",
                                     "Save All Segments", MsgButtons::OkCancel);
        reg.setText(kTestForm, "Panel_Stuff", r == MsgResult::Ok ? "Ok" : "Cancel");
    });
    // answer maybe is refused and leaves the box open; cancel makes messageBox return something
    // other than Ok, so the panel reads Cancel.
    converse({
        {"click TForm_Test Button_Ask", "ok dialog"},
        {"dialog",
         "ok message|Save All Segments|This operation will save all segments.\\r\\nSure?"},
        {"get TForm_Test Panel_Time", "ok ?"},  // the channel keeps serving under the dialog
        {"answer maybe", "error bad answer"},
        {"answer cancel", "ok"},
        {"dialog", "ok none"},
        {"get TForm_Test Panel_Stuff", "ok Cancel"},
        {"click TForm_Test Button_Ask", "ok dialog"},
        {"answer ok", "ok"},
        {"get TForm_Test Panel_Stuff", "ok Ok"},
    });
}

// The handler opens two boxes in a row and sets the panel text between and after them.
TEST_F(QtAutomation, RequestsSentRightAfterAnAnswerSeeTheHandlerRunOn) {
    router.on(kTestForm, "Button_Ask", Event::Click, [&](const EventArgs&) {
        reg.messageBox("First", "One", MsgButtons::Ok);
        reg.setText(kTestForm, "Panel_Stuff", "between");
        reg.messageBox("Second", "Two", MsgButtons::Ok);
        reg.setText(kTestForm, "Panel_Stuff", "after");
    });
    run([&] {
        Client c(path);
        EXPECT_EQ(c.request("click TForm_Test Button_Ask"), "ok dialog");
        // All in one write: each must wait until the handler has moved on from the box answered.
        c.sendRaw(
            "answer ok\ndialog\nget TForm_Test Panel_Stuff\nanswer ok\ndialog\n"
            "get TForm_Test Panel_Stuff\n");
        // After the first answer, dialog already names the second box and the panel reads between;
        // after the second, no dialog remains and the panel reads after.
        for (const char* expected :
             {"ok", "ok message|Two|Second", "ok between", "ok", "ok none", "ok after"})
            EXPECT_EQ(c.readLine(), expected);
    });
}

// Dialogs form a stack: answers go to the newest, and when it closes the one beneath becomes
// current again.
TEST_F(QtAutomation, NestedDialogsAreAnsweredMostRecentFirst) {
    router.on(kTestForm, "Button_Ask", Event::Click, [&](const EventArgs&) {
        std::string trace;
        reg.messageBox("First", "One", MsgButtons::Ok);
        trace += reg.showModal(kDialogForm) == ModalResult::Ok ? "form ok" : "form cancel";
        auto file = reg.chooseFile("Open Log", false);
        trace += file ? ", file " + *file : ", no file";
        reg.setText(kTestForm, "Panel_Stuff", trace);
    });
    router.on(kTestForm, "Button_Set", Event::Click,
              [&](const EventArgs&) { reg.messageBox("Inner", "Two", MsgButtons::Ok); });
    // cancel is refused for an Ok-only box; chooseFile with false is listed as open, and the rest
    // of the answer line, space included, becomes the chosen file.
    converse({
        {"click TForm_Test Button_Ask", "ok dialog"},
        {"dialog", "ok message|One|First"},
        {"answer cancel", "error no cancel button"},
        {"answer ok", "ok"},
        {"dialog", "ok form|Dialog Caption|TForm_Dialog"},
        {"forms", "ok TForm_Test TForm_Dialog"},
        // A second action under the modal form opens a box of its own, above it.
        {"click TForm_Test Button_Set", "ok dialog"},
        {"dialog", "ok message|Two|Inner"},
        {"answer ok", "ok"},
        {"dialog", "ok form|Dialog Caption|TForm_Dialog"},
        {"answer ok", "ok"},
        {"dialog", "ok file|Open Log|open"},
        {"answer /tmp/a log.txt", "ok"},
        {"dialog", "ok none"},
        {"get TForm_Test Panel_Stuff", "ok form ok, file /tmp/a log.txt"},
    });
}

TEST_F(QtAutomation, FileDialogCancelled) {
    router.on(kTestForm, "Button_Ask", Event::Click, [&](const EventArgs&) {
        // chooseFile with true is listed as save; cancel makes it return no value, so the panel
        // reads none.
        reg.setText(kTestForm, "Panel_Stuff", reg.chooseFile("Save", true) ? "file" : "none");
    });
    converse({
        {"click TForm_Test Button_Ask", "ok dialog"},
        {"dialog", "ok file|Save|save"},
        {"answer cancel", "ok"},
        {"get TForm_Test Panel_Stuff", "ok none"},
    });
}

// The modal form is shown from `during` before the wait begins, so requests must be served from
// inside showModal.
TEST_F(QtAutomation, StartUpDialogIsAnsweredBeforeTheMainLoopRuns) {
    ModalResult result = ModalResult::None;
    run(
        [&] {
            Client c(path);
            std::string answer;
            // The client may connect before showModal is entered, so it polls up to 200 times,
            // sleeping 10 ms after each ok none.
            for (int i = 0; i < 200 && answer != "ok form|Dialog Caption|TForm_Dialog"; ++i) {
                answer = c.request("dialog");
                if (answer == "ok none") ::usleep(10000);
            }
            EXPECT_EQ(answer, "ok form|Dialog Caption|TForm_Dialog");
            EXPECT_EQ(c.request("click TForm_Dialog Button_OK"), "ok");
            EXPECT_EQ(c.request("dialog"), "ok none");
        },
        [&] {
            // Button_OK closes the form with Ok, which showModal then returns.
            router.on(kDialogForm, "Button_OK", Event::Click,
                      [&](const EventArgs&) { reg.closeForm(kDialogForm, ModalResult::Ok); });
            result = reg.showModal(kDialogForm);
        });
    EXPECT_EQ(result, ModalResult::Ok);
}

TEST_F(QtAutomation, SocketIsPrivateAndRemovedWhenStopped) {
    struct stat st {};
    // Set-up left a socket at path, readable and writable by the owner only.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ui.stopAutomation();
    // stopAutomation removes the file, so stat fails with ENOENT.
    EXPECT_NE(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(QtAutomation, APathInUseIsRefusedAndAStaleOneReplaced) {
    // A second QtUi cannot take a path the fixture's channel still listens on.
    QtUi second{router};
    std::string error;
    EXPECT_FALSE(second.startAutomation(path, error));
    EXPECT_EQ(error, "automation socket is already in use: " + path);

    // A socket file nobody listens on any more.
    const std::string stale = dir + "/stale.sock";
    // Binding and closing without listen leaves a socket file that refuses connections, which
    // startAutomation replaces.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, stale.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    error.clear();
    EXPECT_TRUE(second.startAutomation(stale, error)) << error;
    second.stopAutomation();

    const std::string plain = dir + "/plain";
    std::FILE* f = std::fopen(plain.c_str(), "w");
    std::fclose(f);
    // A regular file at the path is refused rather than removed.
    EXPECT_FALSE(second.startAutomation(plain, error));
    EXPECT_EQ(error, "automation socket path exists and is not a socket: " + plain);
    ::unlink(plain.c_str());
}

// Each raw value escapes to its pair and back; an unknown escape or a trailing backslash unescapes
// to nothing, and FormatColour writes 0x with six uppercase hex digits in these cases and face for
// kButtonFace.
TEST(QtAutomationText, EscapesRoundTrip) {
    const struct {
        std::string raw, escaped;
    } cases[] = {
        {"plain", "plain"}, {"a\\b", "a\\\\b"}, {"l1\r\nl2", "l1\\r\\nl2"},
        {"\\n", "\\\\n"},   {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeValue(c.raw), c.escaped);
        EXPECT_EQ(UnescapeValue(c.escaped), c.raw);
    }
    EXPECT_EQ(UnescapeValue("\\t"), std::nullopt);
    EXPECT_EQ(UnescapeValue("end\\"), std::nullopt);
    EXPECT_EQ(FormatColour(0x0000FF), "0x0000FF");
    EXPECT_EQ(FormatColour(0xFFFF00), "0xFFFF00");
    EXPECT_EQ(FormatColour(kButtonFace), "face");
}

}  // namespace
}  // namespace zm::test
