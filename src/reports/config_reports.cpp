#include "reports/config_reports.h"

namespace zm {

// Configuration reports fill the setup dialogs, which are not built yet; until then these
// reports reach only the raw packet monitor.
void DecodeSoftwareVersion(System&, PortContext&) {}
void DecodeIoOptions(System&, PortContext&) {}
void DecodeDiagnosticText(System&, PortContext&) {}
void DecodeDatum(System&, PortContext&) {}
void DecodeMfgParams(System&, PortContext&) {}
void DecodeProdParams(System&, PortContext&) {}
void DecodePpsCharacteristics(System&, PortContext&) {}
void DecodeSurveyLength(System&, PortContext&) {}
void Decode10MHzSettings(System&, PortContext&) {}
void DecodeTimingFlags(System&, PortContext&) {}
void DecodePacketMasks(System&, PortContext&) {}
void DecodeDiscParams(System&, PortContext&) {}
void DecodeSurveyParams(System&, PortContext&) {}
void DecodeRcvrConfig(System&, PortContext&) {}
void DecodePortConfig(System&, PortContext&) {}

}  // namespace zm
