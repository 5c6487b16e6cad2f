#include "reports/variant_reports.h"

namespace zm {

// Variant reports feed the variant monitors and the Custom menu, which are not built yet.
void DecodeOlvennaReport(System&, PortContext&) {}
void DecodeVessaReport(System&, PortContext&) {}
void DecodeTarvikReport(System&, PortContext&) {}
void DecodeDravoReport(System&, PortContext&) {}
void DecodeLumettaReport(System&, PortContext&) {}

}  // namespace zm
