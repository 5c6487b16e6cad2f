/*
 * Decodes the two once-per-second timing reports into per-port records and, for the selected port,
 * into fields of the main and diagnostics windows, and turns their numeric codes into display
 * text. Each decoder drops a report whose length is not the expected one and stores its values in
 * the port's entry of sys.unitTime or sys.unitStatus. Only after that does it return early, unless
 * the port is selected and has no reset countdown running. The code tables are indexed by the raw
 * code, and CodeText maps any code outside a table to an Unknown text.
 */
#include "reports/timing_reports.h"

#include <array>

#include "core/format.h"
#include "core/system.h"
#include "logging/log_records.h"
#include "reports/codec.h"
#include "ui/diagnostics/diag_cycles.h"

namespace zm {

namespace {

constexpr char kMain[] = "TForm_Main";
constexpr char kDiag[] = "TForm_Diag";
// Multiplying by this turns radians into degrees: 1 radian gives 57.29578.
constexpr double kDegreesPerRadian = 57.29578;

template <std::size_t N>
std::string CodeText(const std::array<const char*, N>& table, int code, bool withNumber) {
    // Codes outside the table show in hex: code 20 gives "Unknown: 0x14".
    if (code < 0 || code >= static_cast<int>(N)) return Sprintf("Unknown: 0x%02X", code);
    // "(%d) %s" of the code and its text.
    if (withNumber) {
        // With the number, receiver mode code 3 gives "(3) Horizontal (2D)".
        std::string out = "(";
        out.append(FormatInt(code)).append(") ").append(table[static_cast<std::size_t>(code)]);
        return out;
    }
    return table[static_cast<std::size_t>(code)];
}

constexpr std::array<const char*, 8> kReceiverModes = {
    "Automatic (2D/3D)",  "Single Sat (Time)", "Unknown",         "Horizontal (2D)",
    "Full Position (3D)", "DGPS Reference",    "Clock Hold (2D)", "Overdet Clock (Time)"};

// These texts carry their own numbers, so DiscModeText asks CodeText for none.
constexpr std::array<const char*, 12> kDiscModes = {
    " (0) Normal",   " (1) Power-up",         " (2) Auto Holdover", " (3) Manual Holdover",
    " (4) Recovery", " (5) Fast Recovery",    " (6) Disabled",      " (7) 5 Minute Recovery",
    " (8) Free Run", " (9) Firmware Restart", " (10) Failed",       " (11) External Sync"};

constexpr std::array<const char*, 14> kActivities = {
    "Phase Locking", "Osc Warm-up", "Freq Locking", "Placing PPS",   "Filter Init",
    "Compensating",  "Inactive",    "Restarting",   "Recovery Loop", "Sync msec",
    "Sync Time",     "Sync Freq",   "Sync Event",   "Sync PPS"};

// Indexed by GPS status code 0 to 16; the entries in parentheses have no name of their own.
constexpr std::array<const char*, 17> kGpsStatus = {"Doing Fixes",
                                                    "No Time",
                                                    "(2)",
                                                    "PDOP Too High",
                                                    "(4)",
                                                    "(5)",
                                                    "(6)",
                                                    "(7)",
                                                    "No Usable SVs",
                                                    "Only 1 SV Usable",
                                                    "Only 2 SVs Usable",
                                                    "Only 3 SVs Usable",
                                                    "Chosen SV Unusable",
                                                    "(D)",
                                                    "(E)",
                                                    "(F)",
                                                    "TRAIM Rejected Fix"};

constexpr std::array<const char*, 13> kMonths = {"???", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Lamp {
    const char* shape;
    std::uint16_t mask;
};

// Each lamp turns red when any bit of its mask is set in the critical alarms; Shape_MajB0 covers
// bits 0 and 1 together.
constexpr std::array<Lamp, 5> kCriticalLamps = {{{"Shape_MajB0", 0x0003},
                                                 {"Shape_MajB2", 0x0004},
                                                 {"Shape_MajB3", 0x0008},
                                                 {"Shape_MajB4", 0x0010},
                                                 {"Shape_MajB6", 0x0040}}};

// The position in this array is the minor alarm bit the lamp shows.
constexpr std::array<const char*, 12> kMinorLamps = {
    "Shape_MinB0", "Shape_MinB1", "Shape_MinB2", "Shape_MinB3", "Shape_MinB4",  "Shape_MinB5",
    "Shape_MinB6", "Shape_MinB7", "Shape_MinB8", "Shape_MinB9", "Shape_MinB10", "Shape_MinB11"};

}  // namespace

std::string ReceiverModeText(int code) {
    return CodeText(kReceiverModes, code, true);
}
std::string DiscModeText(int code) {
    return CodeText(kDiscModes, code, false);
}
std::string DiscActivityText(int code) {
    return CodeText(kActivities, code, true);
}
std::string GpsStatusText(int code) {
    return CodeText(kGpsStatus, code, true);
}

std::string TimingModeText(int flags) {
    // Bit 0x10 is tested first, then 0x04, and bit 0x01 picks UTC over GPS: flags 0x11 give "User
    // UTC", 0x05 give "Not Set", and 0x01 give "UTC".
    if (flags & 0x10) return (flags & 0x01) ? "User UTC" : "User GPS";
    if (flags & 0x04) return "Not Set";
    return (flags & 0x01) ? "UTC" : "GPS";
}

std::string DateText(int month, int day, int year) {
    const char* name = month >= 0 && month <= 12 ? kMonths[static_cast<std::size_t>(month)] : "???";
    // "%s " of the month name, then "%d, %d" of day and year.
    std::string out = name;
    out.append(" ").append(FormatInt(day)).append(", ").append(FormatInt(year));
    return out;
}

// "%02d:%02d:%02d" for values 0..99; wider values (not a valid time) fall back to the format.
std::string ClockText(int h, int m, int s) {
    // Negative or three-digit parts would not fit the two-digit path below.
    if (h < 0 || h > 99 || m < 0 || m > 99 || s < 0 || s > 99)
        return Sprintf("%02d:%02d:%02d", h, m, s);
    // Two digits per part and no terminator, hence the explicit length below: 7, 5, 9 give
    // "07:05:09".
    const char text[] = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
                         static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), ':',
                         static_cast<char>('0' + s / 10), static_cast<char>('0' + s % 10)};
    return std::string(text, sizeof text);
}

void DecodePrimaryTiming(System& sys, PortContext& ctx) {
    // Any other length is ignored whole, so a short or long report changes neither the record nor
    // the display.
    if (ctx.packetLen != 17) return;
    const Payload p(ctx.assembly.data(), ctx.packetLen);
    // portIndex selects this port's record and must be a valid index into unitTime.
    UnitTime& t = sys.unitTime[static_cast<std::size_t>(ctx.portIndex)];
    t.timeOfWeek = p.u32(1);
    t.timingFlags = p.u8(9);
    t.seconds = p.u8(10);
    t.minutes = p.u8(11);
    t.hours = p.u8(12);
    // The record is kept for every port that gets here, but only the selected port, with no reset
    // countdown running, updates the window.
    if (!sys.isSelected(ctx) || ctx.resetCountdown != 0) return;

    Registry& ui = sys.ui;
    const int flags = t.timingFlags;
    ui.setText(kMain, "Panel_Tow", FormatInt(t.timeOfWeek));
    ui.setText(kMain, "Panel_Week", FormatInt(p.u16(5)));
    ui.setText(kMain, "Panel_UTCOffset", FormatInt(p.i16(7)));
    ui.setText(kMain, "Label_TMode1", TimingModeText(flags));
    // Bit 0x02 of the timing flags names the PPS time base, and bit 0x08 says UTC information is
    // missing.
    ui.setText(kMain, "Label_PPS", (flags & 0x02) ? "ns UTC" : "ns GPS");
    ui.setText(kMain, "Label_UTC", (flags & 0x08) ? "No UTC Info" : "seconds");
    ui.setText(kMain, "Panel_TimeStat", FormatHex(static_cast<unsigned>(flags), 2));
    ui.setText(kMain, "Panel_Time", ClockText(t.hours, t.minutes, t.seconds));
    // The month is byte 14 and the day is byte 13; they are passed to DateText in month, day, year
    // order.
    ui.setText(kMain, "Panel_Date", DateText(p.u8(14), p.u8(13), p.u16(15)));
}

void DecodeSupplementalTiming(System& sys, PortContext& ctx) {
    if (ctx.packetLen != 68) return;
    const Payload p(ctx.assembly.data(), ctx.packetLen);
    Registry& ui = sys.ui;
    // Cleared by each accepted supplemental report, from any port.
    sys.ppsSyncFlags = 0;
    // Set before the selection check, so this label follows the report of any port.
    ui.setText(kDiag, "Panel_RFType", p.u8(67) != 0 ? "SII" : "SI");

    UnitStatus& s = sys.unitStatus[static_cast<std::size_t>(ctx.portIndex)];
    s.rcvrMode = p.u8(1);
    s.discMode = p.u8(2);
    s.criticalAlarms = p.u16(8);
    s.minorAlarms = p.u16(10);
    s.gpsStatus = p.u8(12);
    s.discActivity = p.u8(13);
    s.ppsOffset = p.single(16);
    s.clockOffset = p.single(20);
    s.dacVoltage = p.single(28);
    s.temperature = p.single(32);
    // Position arrives as radians in doubles and is kept in degrees; altitude is kept as received.
    s.latitude = p.dbl(36) * kDegreesPerRadian;
    s.longitude = p.dbl(44) * kDegreesPerRadian;
    s.altitude = p.dbl(52);
    // Scaled by 1e9 in double before narrowing, so a received 2.5e-9 is stored as 2.5.
    s.ppsError = static_cast<float>(static_cast<double>(p.single(60)) * 1e9);
    s.ppsStatus = p.u8(60);
    s.ppsRetries = p.u8(61);

    // Logging happens for monitored ports whether or not they are selected or resetting.
    if (ctx.monitored) WriteLogRecord(sys, ctx);
    if (!sys.isSelected(ctx) || ctx.resetCountdown != 0) return;

    ui.setText(kDiag, "Panel_PPSStatus", FormatInt(p.u8(60)));
    ui.setText(kDiag, "Panel_PPSRetries", FormatInt(p.u8(61)));
    ui.setText(kMain, "Panel_RMode", ReceiverModeText(s.rcvrMode));
    ui.setText(kMain, "Panel_DMode", DiscModeText(s.discMode));
    ui.setText(kMain, "Panel_Survey", FormatInt(p.u8(3)) + "%");
    ui.setText(kMain, "Panel_Holdover", FormatInt(p.u32(4)));
    ui.setText(kMain, "Panel_StatMaj", FormatHex(s.criticalAlarms, 4));
    for (const Lamp& lamp : kCriticalLamps)
        ui.setColour(kMain, lamp.shape, (s.criticalAlarms & lamp.mask) ? kRed : kGreen);
    ui.setText(kMain, "Panel_StatMin", FormatHex(s.minorAlarms, 4));
    // Bit n of the minor alarms drives lamp n: alarms 0x0005 turn lamps 0 and 2 yellow and the
    // rest green.
    for (std::size_t bit = 0; bit < kMinorLamps.size(); ++bit)
        ui.setColour(kMain, kMinorLamps[bit], (s.minorAlarms >> bit) & 1 ? kYellow : kGreen);
    ui.setText(kMain, "Panel_Stat2", GpsStatusText(s.gpsStatus));
    ui.setText(kMain, "Panel_Loop", DiscActivityText(s.discActivity));
    ui.setText(kMain, "Panel_StatSpare1", FormatHex(p.u8(14), 2));
    ui.setText(kMain, "Panel_StatSpare2", FormatHex(p.u8(15), 2));
    ui.setText(kMain, "Panel_PPS", FormatFixed(s.ppsOffset, 2));
    ui.setText(kMain, "Panel_10MHZ", FormatFixed(s.clockOffset, 2));
    ui.setText(kMain, "Panel_DACVal", "0x" + FormatHex(p.u32(24), 5));
    ui.setText(kMain, "Panel_DACVolt", FormatFixed(s.dacVoltage, 6));
    // Fahrenheit is 9 times the value times 0.2, plus 32: 25 degrees gives 225 times 0.2 plus 32,
    // shown as 77.0.
    if (sys.useCelsius)
        ui.setText(kMain, "Panel_Temp", FormatFixed(s.temperature, 2));
    else
        ui.setText(kMain, "Panel_Temp",
                   FormatFixed(static_cast<double>(s.temperature * 9.0f) * 0.2 + 32, 1));
    ui.setText(kMain, "Panel_LatDec", FormatFixed(s.latitude, 5));
    ui.setText(kMain, "Panel_LonDec", FormatFixed(s.longitude, 5));
    ui.setText(kMain, "Panel_Alt", FormatFixed(s.altitude, 1));
    ui.setText(kDiag, "Panel_PPSerror", FormatFixed(s.ppsError, 1));

    // Runs only for the selected port with no reset countdown, once per displayed supplemental
    // report.
    DiagPerSecondSteps(sys);
}

}  // namespace zm
