// Feeds arbitrary bytes to a selected port, a monitored port and a line-mode port and runs the
// poll tick over them: nothing may crash or read outside a buffer.
#include <cstddef>
#include <cstdint>

#include "core/system.h"
#include "serial/poll_timer.h"
#include "serial/port_selection.h"
#include "serial/transport.h"
#include "support/fake_serial.h"
#include "ui/forms/forms.h"
#include "ui/install.h"
#include "ui/memory_registry.h"

namespace {

struct Rig {
    Rig() : ui(zm::AllForms()), sys(ui, serial) {
        for (int com = 1; com <= 3; ++com) serial.add("/dev/ttyS" + std::to_string(com - 1));
        zm::InstallHandlers(sys);
        sys.selectedPort = 1;
        zm::MainFormCreate(sys);
        zm::OpenPort(sys, sys.ports[1], zm::ComDeviceName(2), 1);
        sys.ports[1].monitored = true;
        zm::OpenPort(sys, sys.ports[2], zm::ComDeviceName(3), 2);
        sys.ports[2].lineMode = true;
        ui.showForm("TForm_RawPkts");
    }
    zm::MemoryRegistry ui;
    zm::test::FakeSerialSystem serial;
    zm::System sys;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig rig;
    // The first byte picks the port; the rest arrive on it in one read.
    if (size == 0) return 0;
    const int com = 1 + data[0] % 3;
    rig.serial.line("/dev/ttyS" + std::to_string(com - 1))
        .feed(std::vector<std::uint8_t>(data + 1, data + size));
    zm::Timer_ZPAKTimer(rig.sys);
    rig.ui.clear("TForm_RawPkts", "Memo_RawPkts");
    return 0;
}
