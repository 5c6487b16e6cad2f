// Start-up: the command line, the automation channel, the port selection dialog, the windows,
// the selected port, then the message loop until the main window closes.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "core/system.h"
#include "platform/posix_serial.h"
#include "serial/com_map.h"
#include "serial/command_line.h"
#include "serial/port_selection.h"
#include "ui/forms/forms.h"
#include "ui/install.h"
#include "ui/qt/qt_ui.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
    // A client of the automation channel that goes away must not end the program.
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<std::string> args(argv + 1, argv + argc);
    zm::LongOptions longOptions = zm::ExtractLongOptions(args);
    if (!longOptions.error.empty()) {
        std::fprintf(stderr, "zentrik-monitor: %s\n\n%s", longOptions.error.c_str(),
                     zm::UsageText().c_str());
        return 2;
    }
    if (longOptions.help) {
        std::fputs(zm::UsageText().c_str(), stdout);
        return 0;
    }

    // Qt sees only the program name: the short arguments are ours.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);

    zm::QtUi ui;
    zm::PosixSerialSystem serial;
    zm::System sys(ui.registry(), serial);
    ui.setEvents(sys.events);
    sys.comMap = longOptions.comMap;
    sys.ui.setAppTitle("Zentrik Monitor");

    // SIGTERM and SIGINT close the program as its main window's close box does: ports closed,
    // the automation socket removed.
    QSocketNotifier* terminateNotifier = nullptr;
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        terminateNotifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(terminateNotifier, &QSocketNotifier::activated, [&sys] {
            char buf[16];
            while (::read(gSignalPipe[0], buf, sizeof buf) > 0) {
            }
            if (!sys.events.fire("TForm_Main", "TForm_Main", zm::Event::Close)) sys.ui.quit(0);
        });
        std::signal(SIGTERM, OnTerminate);
        std::signal(SIGINT, OnTerminate);
    }

    if (!longOptions.automationPath.empty()) {
        std::string error;
        if (!ui.startAutomation(longOptions.automationPath, error)) {
            std::fprintf(stderr, "zentrik-monitor: %s\n", error.c_str());
            return 2;
        }
    }

    const zm::CommandLine cl = zm::ParseCommandLine(args);
    sys.diagnosticsEnabled = cl.diagnosticsEnabled;
    sys.optOddParity = cl.optOddParity;
    sys.opt19200 = cl.opt19200;
    sys.selectedPort = cl.selectedPort;
    zm::InstallHandlers(sys);

    if (!cl.portValid()) {
        ui.createForm(zm::ComselForm());
        const zm::ModalResult result = sys.ui.showModal("TForm_Comsel");
        const int index = sys.ui.itemIndex("TForm_Comsel", "RadioGroup_Com");
        ui.destroyForm("TForm_Comsel");
        if (result != zm::ModalResult::Ok) return 0;
        sys.selectedPort = (index < 0 ? 0 : index) + 1;
    }

    ui.createForms(zm::ApplicationForms());
    if (!zm::MainFormCreate(sys)) return ui.exec();
    sys.ui.showForm("TForm_Main");
    const int code = ui.exec();
    zm::MainFormDestroy(sys);
    return code;
}
