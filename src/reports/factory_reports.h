#pragma once
// Factory and engineering reports (8F-AF family).
#include "serial/port_table.h"

namespace zm {

struct System;

void DecodeTimingEngine(System& sys, PortContext& ctx);      // 8F-AF-02
void DecodeFirmwareCopy(System& sys, PortContext& ctx);      // 8F-AF-04
void DecodeEventTimeStamp(System& sys, PortContext& ctx);    // 8F-AF-0B
void DecodeInactiveVersion(System& sys, PortContext& ctx);   // 8F-AF-0D
void DecodeFactoryDataStore(System& sys, PortContext& ctx);  // 8F-AF-0F
void DecodeEsIdentity(System& sys, PortContext& ctx);        // 8F-AF-10
void DecodeRegisterRead(System& sys, PortContext& ctx);      // 8F-AF-12
void DecodeProdTestResult(System& sys, PortContext& ctx);    // 8F-AF-14

}  // namespace zm
