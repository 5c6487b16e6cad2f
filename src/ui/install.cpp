/*
 * Registers the main window's handlers first, then the raw packet monitor's.
 */
#include "ui/install.h"

#include "ui/main_window.h"
#include "ui/raw_packet_monitor.h"

namespace zm {

void InstallHandlers(System& sys) {
    InstallMainWindow(sys);
    InstallRawPacketMonitor(sys);
}

}  // namespace zm
