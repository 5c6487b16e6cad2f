/*
 * Declares the decoders of the configuration and identity reports, each with the Decoder signature
 * so the dispatch table can hold it. The trailing comment of each gives the packet id, or the
 * sub-id after 0x8F, that routes to it.
 */
#pragma once
// Configuration and identity reports.
#include "serial/port_table.h"

namespace zm {

// Only named by reference here, so a forward declaration is enough and the header need not include
// the system definition.
struct System;

void DecodeSoftwareVersion(System& sys, PortContext& ctx);     // 0x45
void DecodeIoOptions(System& sys, PortContext& ctx);           // 0x55
void DecodeDiagnosticText(System& sys, PortContext& ctx);      // 0x5F
void DecodeDatum(System& sys, PortContext& ctx);               // 8F-15
void DecodeMfgParams(System& sys, PortContext& ctx);           // 8F-41
void DecodeProdParams(System& sys, PortContext& ctx);          // 8F-42
void DecodePpsCharacteristics(System& sys, PortContext& ctx);  // 8F-4A
void DecodeSurveyLength(System& sys, PortContext& ctx);        // 8F-4B
void Decode10MHzSettings(System& sys, PortContext& ctx);       // 8F-A1
void DecodeTimingFlags(System& sys, PortContext& ctx);         // 8F-A2
void DecodePacketMasks(System& sys, PortContext& ctx);         // 8F-A5
void DecodeDiscParams(System& sys, PortContext& ctx);          // 8F-A8
void DecodeSurveyParams(System& sys, PortContext& ctx);        // 8F-A9
void DecodeRcvrConfig(System& sys, PortContext& ctx);          // 0xBB
void DecodePortConfig(System& sys, PortContext& ctx);          // 0xBC

}  // namespace zm
