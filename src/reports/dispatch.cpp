#include "reports/dispatch.h"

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

// Reports decoded for the selected port and for every monitored port.
void RouteGroupA(System& sys, PortContext& ctx, int id, int sub, int subsub) {
    switch (id) {
        case 0x47:
            DecodeSignalLevels(sys, ctx);
            return;
        case 0x56:
            DecodeVelocityFix(sys, ctx);
            return;
        case 0x6D:
            DecodeSvSelection(sys, ctx);
            return;
        case 0x8F:
            break;
        default:
            return;
    }
    switch (sub) {
        case 0x20:
            DecodeLastFix(sys, ctx);
            return;
        case 0xA7:
            DecodeSvSolutions(sys, ctx);
            return;
        case 0xAB:
            DecodePrimaryTiming(sys, ctx);
            return;
        case 0xAC:
            DecodeSupplementalTiming(sys, ctx);
            SendRequestSvSelection(sys, ctx.portIndex);
            SendRequestSignalLevels(sys, ctx.portIndex);
            return;
        case 0xAE:
            switch (subsub) {
                case 0x00:
                    DecodeOlvennaReport(sys, ctx);
                    return;
                case 0x01:
                    DecodeVessaReport(sys, ctx);
                    return;
                case 0x02:
                    DecodeTarvikReport(sys, ctx);
                    return;
                case 0x04:
                    DecodeDravoReport(sys, ctx);
                    return;
                case 0x05:
                    DecodeLumettaReport(sys, ctx);
                    return;
                default:
                    return;
            }
        case 0xAF:
            if (subsub == 0x02) DecodeTimingEngine(sys, ctx);
            return;
        default:
            return;
    }
}

// Reports decoded for the selected port only.
void RouteGroupB(System& sys, PortContext& ctx, int id, int sub, int subsub) {
    switch (id) {
        case 0x45:
            DecodeSoftwareVersion(sys, ctx);
            return;
        case 0x55:
            DecodeIoOptions(sys, ctx);
            return;
        case 0x58:
            DecodeGpsSystemData(sys, ctx);
            return;
        case 0x5A:
            DecodeRawMeasurement(sys, ctx);
            return;
        case 0x5C:
            DecodeTrackingStatus(sys, ctx);
            return;
        case 0x5F:
            DecodeDiagnosticText(sys, ctx);
            return;
        case 0xBB:
            DecodeRcvrConfig(sys, ctx);
            return;
        case 0xBC:
            DecodePortConfig(sys, ctx);
            return;
        case 0x8F:
            break;
        default:
            return;
    }
    switch (sub) {
        case 0x15:
            DecodeDatum(sys, ctx);
            return;
        case 0x41:
            DecodeMfgParams(sys, ctx);
            return;
        case 0x42:
            DecodeProdParams(sys, ctx);
            return;
        case 0x4A:
            DecodePpsCharacteristics(sys, ctx);
            return;
        case 0x4B:
            DecodeSurveyLength(sys, ctx);
            return;
        case 0xA1:
            Decode10MHzSettings(sys, ctx);
            return;
        case 0xA2:
            DecodeTimingFlags(sys, ctx);
            return;
        case 0xA5:
            DecodePacketMasks(sys, ctx);
            return;
        case 0xA8:
            DecodeDiscParams(sys, ctx);
            return;
        case 0xA9:
            DecodeSurveyParams(sys, ctx);
            return;
        case 0xAF:
            switch (subsub) {
                case 0x04:
                    DecodeFirmwareCopy(sys, ctx);
                    return;
                case 0x0B:
                    DecodeEventTimeStamp(sys, ctx);
                    return;
                case 0x0D:
                    DecodeInactiveVersion(sys, ctx);
                    return;
                case 0x0F:
                    DecodeFactoryDataStore(sys, ctx);
                    return;
                case 0x10:
                    DecodeEsIdentity(sys, ctx);
                    return;
                case 0x12:
                    DecodeRegisterRead(sys, ctx);
                    return;
                case 0x14:
                    DecodeProdTestResult(sys, ctx);
                    return;
                default:
                    return;
            }
        default:
            return;
    }
}

}  // namespace

void DispatchReport(System& sys, PortContext& ctx) {
    if (!ctx.isOpen || sys.displayHoldOff > 0) return;
    ctx.rxSeen = true;
    if (ctx.lineMode) {
        EsConsoleLine(sys, reinterpret_cast<const char*>(ctx.assembly.data()));
        return;
    }
    const bool selected = sys.isSelected(ctx);
    if (!ctx.monitored && !selected) return;

    // Sub-ids beyond the payload read as zero, like every other field of a short report.
    const int id = ctx.packetId;
    const int sub = ctx.packetLen > 0 ? ctx.assembly[0] : 0;
    const int subsub = ctx.packetLen > 1 ? ctx.assembly[1] : 0;

    RouteGroupA(sys, ctx, id, sub, subsub);
    // A decoder may have closed the port or changed the selection; re-check before going on.
    if (!sys.isSelected(ctx) || !ctx.isOpen) return;
    sys.ui.setColour("TForm_Main", "Shape_RxLED", kGreen);
    RouteGroupB(sys, ctx, id, sub, subsub);
    RecordPacket(sys, ctx.portIndex, ctx.packetLen, ctx.assembly.data(), id, kDirReceive);
}

}  // namespace zm
