/*
 * Writes sent and received packets into the raw monitor memo, filtered by the window's check
 * boxes, and wires the Pause, Clear and close handlers. RecordPacket reads the filters afresh for
 * each packet, FormatRawRecord builds the header and hex text, and the memo is trimmed from the
 * front before each append. Nothing is recorded while paused, while the window is hidden, or for
 * an unknown direction.
 */
#include "ui/raw_packet_monitor.h"

#include <cstdio>

#include "core/system.h"
#include "serial/port_table.h"

namespace zm {

namespace {

constexpr char kForm[] = "TForm_RawPkts";
constexpr char kMemo[] = "Memo_RawPkts";

// Packets counted as main traffic, which are dropped when the Main box is off: four ids always,
// and two more ids only with one of two first payload bytes.
bool IsMainTraffic(int id, int first) {
    if (id == 0x27 || id == 0x47 || id == 0x24 || id == 0x6D) return true;
    return (id == 0x8E || id == 0x8F) && (first == 0xAB || first == 0xAC);
}

// Formats into a 96-byte buffer. Output longer than 95 characters is cut to the 95 that snprintf
// stored, and a formatting error appends nothing.
void AppendF(std::string& out, const char* fmt, auto... args) {
    char buf[96];
    int n = std::snprintf(buf, sizeof buf, fmt, args...);
    if (n > 0) out.append(buf, static_cast<std::size_t>(n < 96 ? n : 95));
}

}  // namespace

std::string FormatRawRecord(const RawFilters& f, int port, int payloadLen,
                            const std::uint8_t* payload, int packetId, int direction) {
    // -1 stands for no payload, so none of the first-byte tests match an empty packet.
    const int first = payloadLen > 0 ? payload[0] : -1;
    if (!f.main && IsMainTraffic(packetId, first)) return {};
    if (!f.cust8fae && packetId == 0x8F && first == 0xAE) return {};
    if (!f.internal8faf && packetId == 0x8F && first == 0xAF) return {};
    std::string out;
    if (direction == kDirTransmit) {
        if (!f.tx) return {};
        out = "\r\nTransmit ";
    } else if (direction == kDirReceive) {
        if (!f.rx) return {};
        out = "\r\nReceive ";
    } else {
        return {};
    }
    // Ports are shown one-based: port 0 prints as "COM 1".
    if (port == PortAllOpen)
        out += "COM ALL ";
    else
        AppendF(out, "COM %d ", port + 1);
    if (packetId == 0x8E || packetId == 0x8F)
        // A packet without payload has no sub-id; show it as 00 rather than reading past it.
        AppendF(out, "Packet ID: %02X-%02X  Data Length: %d", packetId, first < 0 ? 0 : first,
                payloadLen);
    else
        AppendF(out, "Packet ID: %02X  Data Length: %d", packetId, payloadLen);
    if (!f.idsOnly) {
        // The payload goes on its own line as two hex digits and a space per byte, so bytes 0x01
        // 0xAB give "01 AB ". Each record starts with CR LF and, unless only ids are shown, also
        // ends with one.
        if (payloadLen > 0) out += "\r\n";
        out.reserve(out.size() + static_cast<std::size_t>(payloadLen) * 3 + 2);
        for (int i = 0; i < payloadLen; ++i) AppendF(out, "%02X ", payload[i]);
        out += "\r\n";
    }
    return out;
}

void RecordPacket(System& sys, int port, int payloadLen, const std::uint8_t* payload, int packetId,
                  int direction) {
    Registry& ui = sys.ui;
    if (sys.raw.paused || !ui.formVisible(kForm)) return;
    if (direction != kDirTransmit && direction != kDirReceive) return;
    RawFilters f;
    f.tx = ui.checked(kForm, "CheckBox_Tx");
    f.rx = ui.checked(kForm, "CheckBox_Rx");
    f.idsOnly = ui.checked(kForm, "CheckBox_IDs");
    f.main = ui.checked(kForm, "CheckBox_Main");
    f.cust8fae = ui.checked(kForm, "CheckBox_8FAE");
    f.internal8faf = ui.checked(kForm, "CheckBox_8FAF");
    std::string record = FormatRawRecord(f, port, payloadLen, payload, packetId, direction);
    if (record.empty()) return;
    while (ui.lineCount(kForm, kMemo) > kRawMonitorMaxLines) ui.deleteFirstLine(kForm, kMemo);
    ui.appendText(kForm, kMemo, record);
}

void InstallRawPacketMonitor(System& sys) {
    // Each click flips the paused state, and the caption becomes "Resume" while paused and "Pause"
    // otherwise.
    sys.events.on(kForm, "Button_Pause", Event::Click, [&sys](const EventArgs&) {
        if (sys.raw.paused) {
            sys.ui.setText(kForm, "Button_Pause", "Pause");
            sys.raw.paused = false;
        } else {
            sys.ui.setText(kForm, "Button_Pause", "Resume");
            sys.raw.paused = true;
        }
    });
    sys.events.on(kForm, "Button_Clear", Event::Click,
                  [&sys](const EventArgs&) { sys.ui.clear(kForm, kMemo); });
    // Closing empties the memo before hiding the window, with no modal result.
    sys.events.on(kForm, kForm, Event::Close, [&sys](const EventArgs&) {
        sys.ui.clear(kForm, kMemo);
        sys.ui.closeForm(kForm, ModalResult::None);
    });
}

}  // namespace zm
