#include "reports/factory_reports.h"

namespace zm {

// Engineering reports feed the diagnostics window, which is not built yet.
void DecodeTimingEngine(System&, PortContext&) {}
void DecodeFirmwareCopy(System&, PortContext&) {}
void DecodeEventTimeStamp(System&, PortContext&) {}
void DecodeInactiveVersion(System&, PortContext&) {}
void DecodeFactoryDataStore(System&, PortContext&) {}
void DecodeEsIdentity(System&, PortContext&) {}
void DecodeRegisterRead(System&, PortContext&) {}
void DecodeProdTestResult(System&, PortContext&) {}

}  // namespace zm
