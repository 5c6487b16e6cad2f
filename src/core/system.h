#pragma once
// The process-wide state of the monitor, gathered in one place so that a test can build a whole
// system around an in-memory registry and in-memory serial devices.
#include <array>
#include <cstdint>

#include "commands/raw_meas_rows.h"
#include "platform/serial_device.h"
#include "reports/unit_records.h"
#include "serial/com_map.h"
#include "serial/port_table.h"
#include "ui/events.h"
#include "ui/registry.h"

namespace zm {

struct PollState {
    int tickPhase = 0;
    bool txLedLit = false;  // the LED was green on the previous tick
    bool rxLedLit = false;
    int closeQuietCountdown = 0;
    int breakAllCountdown = 0;
    int popupPort = -1;  // port whose select button opened the port pop-up menu
};

struct RawMonitorState {
    bool paused = false;
};

struct System {
    System(Registry& registry, SerialSystem& serialSystem) : ui(registry), serial(serialSystem) {}
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    Registry& ui;
    SerialSystem& serial;
    EventRouter events;
    ComMap comMap;
    PortTable ports;

    // Start-up options and the selected port (COM number 1..16).
    int selectedPort = 0;
    bool diagnosticsEnabled = false;
    bool optOddParity = false;
    bool opt19200 = false;
    int displayHoldOff = 0;
    bool customMenuSet = false;
    bool variantSeen = false;
    bool scpiMode = false;
    bool useCelsius = true;
    // Receive capture to rx.dat: on while the time-of-day log runs with its Rx box ticked.
    bool captureRx = false;
    std::uint16_t ppsSyncFlags = 0;

    std::array<UnitTime, kPortCount> unitTime{};
    std::array<UnitStatus, kPortCount> unitStatus{};
    // Satellite numbers of the last all-in-view selection report, per port.
    std::array<std::array<std::uint8_t, 8>, kPortCount> svSelectionList{};

    PollState poll;
    RawMonitorState raw;
    RawMeasRows rawMeasRows;

    PortContext& selected() { return ports[selectedPort - 1]; }
    bool isSelected(const PortContext& ctx) const { return ctx.portIndex == selectedPort - 1; }
};

}  // namespace zm
