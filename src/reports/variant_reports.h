#pragma once
// Variant status and event-log reports (8F-AE family).
#include "serial/port_table.h"

namespace zm {

struct System;

void DecodeOlvennaReport(System& sys, PortContext& ctx);  // 8F-AE-00
void DecodeVessaReport(System& sys, PortContext& ctx);    // 8F-AE-01
void DecodeTarvikReport(System& sys, PortContext& ctx);   // 8F-AE-02
void DecodeDravoReport(System& sys, PortContext& ctx);    // 8F-AE-04
void DecodeLumettaReport(System& sys, PortContext& ctx);  // 8F-AE-05

}  // namespace zm
