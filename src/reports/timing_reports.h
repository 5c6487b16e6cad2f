#pragma once
// The once-per-second timing reports: primary timing 8F-AB and supplemental timing 8F-AC.
#include <string>

#include "serial/port_table.h"

namespace zm {

struct System;

void DecodePrimaryTiming(System& sys, PortContext& ctx);
void DecodeSupplementalTiming(System& sys, PortContext& ctx);

// Display texts of the supplemental report's codes.
std::string ReceiverModeText(int code);
std::string DiscModeText(int code);
std::string DiscActivityText(int code);
std::string GpsStatusText(int code);
std::string TimingModeText(int flags);
std::string DateText(int month, int day, int year);
std::string ClockText(int hours, int minutes, int seconds);

}  // namespace zm
