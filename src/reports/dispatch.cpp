/*
 * Matches each received packet to a decoder through a fixed table keyed by packet id, sub-id and
 * sub-sub-id, and runs that decoder according to the port's role. DispatchReport reads the sub-ids
 * from the first two payload bytes and asks FindRoute for the first matching entry. It runs group
 * A decoders for monitored and selected ports. For the selected port alone it also lights the
 * receive lamp, runs group B decoders and records the packet for the raw monitor.
 */
#include "reports/dispatch.h"

#include <array>

#include "commands/commands.h"
#include "core/system.h"
#include "reports/config_reports.h"
#include "reports/factory_reports.h"
#include "reports/satellite_reports.h"
#include "reports/timing_reports.h"
#include "reports/variant_reports.h"
#include "ui/raw_packet_monitor.h"
#include "ui/variants/es_console.h"

namespace zm {

namespace {

// #fn turns the decoder's identifier into the string kept in the Route name field.
#define ROUTE(id, sub, subsub, group, fn) \
    { id, sub, subsub, RouteGroup::group, fn, #fn }

// FindRoute takes the first match, so an entry with a -1 wildcard would hide any later entry of
// the same id; the array size must stay equal to the number of entries.
constexpr std::array<Route, 38> kRoutes = {{
    ROUTE(0x47, -1, -1, A, DecodeSignalLevels),
    ROUTE(0x56, -1, -1, A, DecodeVelocityFix),
    ROUTE(0x6D, -1, -1, A, DecodeSvSelection),
    ROUTE(0x8F, 0x20, -1, A, DecodeLastFix),
    ROUTE(0x8F, 0xA7, -1, A, DecodeSvSolutions),
    ROUTE(0x8F, 0xAB, -1, A, DecodePrimaryTiming),
    ROUTE(0x8F, 0xAC, -1, A, DecodeSupplementalTiming),
    ROUTE(0x8F, 0xAE, 0x00, A, DecodeOlvennaReport),
    ROUTE(0x8F, 0xAE, 0x01, A, DecodeVessaReport),
    ROUTE(0x8F, 0xAE, 0x02, A, DecodeTarvikReport),
    ROUTE(0x8F, 0xAE, 0x04, A, DecodeDravoReport),
    ROUTE(0x8F, 0xAE, 0x05, A, DecodeLumettaReport),
    ROUTE(0x8F, 0xAF, 0x02, A, DecodeTimingEngine),
    ROUTE(0x45, -1, -1, B, DecodeSoftwareVersion),
    ROUTE(0x55, -1, -1, B, DecodeIoOptions),
    ROUTE(0x58, -1, -1, B, DecodeGpsSystemData),
    ROUTE(0x5A, -1, -1, B, DecodeRawMeasurement),
    ROUTE(0x5C, -1, -1, B, DecodeTrackingStatus),
    ROUTE(0x5F, -1, -1, B, DecodeDiagnosticText),
    ROUTE(0x8F, 0x15, -1, B, DecodeDatum),
    ROUTE(0x8F, 0x41, -1, B, DecodeMfgParams),
    ROUTE(0x8F, 0x42, -1, B, DecodeProdParams),
    ROUTE(0x8F, 0x4A, -1, B, DecodePpsCharacteristics),
    ROUTE(0x8F, 0x4B, -1, B, DecodeSurveyLength),
    ROUTE(0x8F, 0xA1, -1, B, Decode10MHzSettings),
    ROUTE(0x8F, 0xA2, -1, B, DecodeTimingFlags),
    ROUTE(0x8F, 0xA5, -1, B, DecodePacketMasks),
    ROUTE(0x8F, 0xA8, -1, B, DecodeDiscParams),
    ROUTE(0x8F, 0xA9, -1, B, DecodeSurveyParams),
    ROUTE(0x8F, 0xAF, 0x04, B, DecodeFirmwareCopy),
    ROUTE(0x8F, 0xAF, 0x0B, B, DecodeEventTimeStamp),
    ROUTE(0x8F, 0xAF, 0x0D, B, DecodeInactiveVersion),
    ROUTE(0x8F, 0xAF, 0x0F, B, DecodeFactoryDataStore),
    ROUTE(0x8F, 0xAF, 0x10, B, DecodeEsIdentity),
    ROUTE(0x8F, 0xAF, 0x12, B, DecodeRegisterRead),
    ROUTE(0x8F, 0xAF, 0x14, B, DecodeProdTestResult),
    ROUTE(0xBB, -1, -1, B, DecodeRcvrConfig),
    ROUTE(0xBC, -1, -1, B, DecodePortConfig),
}};

#undef ROUTE

}  // namespace

// Linear scan in which -1 matches anything. Id 0x8F with sub 0xAB matches primary timing whatever
// the third byte is, while 0x8F, 0xAF, 0x03 finds no entry and returns null.
const Route* FindRoute(int id, int sub, int subsub) {
    for (const Route& r : kRoutes)
        if (r.id == id && (r.sub < 0 || r.sub == sub) && (r.subsub < 0 || r.subsub == subsub))
            return &r;
    return nullptr;
}

void DispatchReport(System& sys, PortContext& ctx) {
    // Closed ports and the hold-off period drop the packet before it counts as received.
    if (!ctx.isOpen || sys.displayHoldOff > 0) return;
    ctx.rxSeen = true;
    if (ctx.lineMode) {
        EsConsoleLine(sys, reinterpret_cast<const char*>(ctx.assembly.data()));
        return;
    }
    // A port that is neither monitored nor selected gets no decoding and no recording.
    if (!ctx.monitored && !sys.isSelected(ctx)) return;

    // Sub-ids beyond the payload read as zero, like every other field of a short report.
    const int id = ctx.packetId;
    const int sub = ctx.packetLen > 0 ? ctx.assembly[0] : 0;
    const int subsub = ctx.packetLen > 1 ? ctx.assembly[1] : 0;
    const Route* route = FindRoute(id, sub, subsub);

    if (route && route->group == RouteGroup::A) {
        route->decode(sys, ctx);
        // Every supplemental timing report asks the unit for its satellites and their levels.
        if (route->decode == DecodeSupplementalTiming) {
            SendRequestSvSelection(sys, ctx.portIndex);
            SendRequestSignalLevels(sys, ctx.portIndex);
        }
    }
    if (!sys.isSelected(ctx)) return;
    sys.ui.setColour("TForm_Main", "Shape_RxLED", kGreen);
    if (route && route->group == RouteGroup::B) route->decode(sys, ctx);
    // Recorded even when no route matched, so unknown packets still appear in the monitor.
    RecordPacket(sys, ctx.portIndex, ctx.packetLen, ctx.assembly.data(), id, kDirReceive);
}

}  // namespace zm
