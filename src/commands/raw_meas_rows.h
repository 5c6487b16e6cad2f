#pragma once
// Where the next raw-measurement answer lands in the Raw Measurements window: each request
// starts the rows again from the first.
namespace zm {

struct System;

struct RawMeasRows {
    int rowIndex = 0;
};

void ResetRawMeasurementRows(System& sys);

}  // namespace zm
