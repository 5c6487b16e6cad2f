#pragma once
// Satellite, tracking and measurement reports.
#include "serial/port_table.h"

namespace zm {

struct System;

void DecodeSignalLevels(System& sys, PortContext& ctx);    // 0x47
void DecodeVelocityFix(System& sys, PortContext& ctx);     // 0x56
void DecodeSvSelection(System& sys, PortContext& ctx);     // 0x6D
void DecodeLastFix(System& sys, PortContext& ctx);         // 8F-20
void DecodeSvSolutions(System& sys, PortContext& ctx);     // 8F-A7
void DecodeGpsSystemData(System& sys, PortContext& ctx);   // 0x58
void DecodeRawMeasurement(System& sys, PortContext& ctx);  // 0x5A
void DecodeTrackingStatus(System& sys, PortContext& ctx);  // 0x5C

}  // namespace zm

namespace zm {

// Row-expiry sweeps of the Tracking Status and Raw Measurements windows.
void ExpireTrackingRows(System& sys);
void ExpireMeasurementRows(System& sys);

}  // namespace zm
