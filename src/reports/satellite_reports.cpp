#include "reports/satellite_reports.h"

namespace zm {

// Satellite reports are decoded by the tracking windows, which are not built yet; until then
// these reports reach only the raw packet monitor.
void DecodeSignalLevels(System&, PortContext&) {}
void DecodeVelocityFix(System&, PortContext&) {}
void DecodeSvSelection(System&, PortContext&) {}
void DecodeLastFix(System&, PortContext&) {}
void DecodeSvSolutions(System&, PortContext&) {}
void DecodeGpsSystemData(System&, PortContext&) {}
void DecodeRawMeasurement(System&, PortContext&) {}
void DecodeTrackingStatus(System&, PortContext&) {}

}  // namespace zm

namespace zm {

// The tracking windows hold no rows yet, so nothing ages.
void ExpireTrackingRows(System&) {}
void ExpireMeasurementRows(System&) {}

}  // namespace zm
