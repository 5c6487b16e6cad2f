/*
 * Puts the Raw Measurements row cursor back to the first row.
 */
#include "commands/raw_meas_rows.h"

#include "core/system.h"

namespace zm {

void ResetRawMeasurementRows(System& sys) {
    sys.rawMeasRows.rowIndex = 0;
}

}  // namespace zm
