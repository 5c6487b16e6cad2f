#pragma once
// What the main window should show for a unit that runs on this machine's clock, worked out
// independently of the program: time of day, date and GPS week from the system clock, and the
// position a unit placed at given degrees reports.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zm::e2e {

// Seconds since midnight of an "HH:MM:SS" text; nullopt for anything else.
std::optional<int> SecondsOfDay(std::string_view hhmmss);
// True when the text is a time of day within `slack` seconds of the current UTC time.
bool NearUtcNow(std::string_view hhmmss, int slack);
// True when the text is the UTC date, "Jan 6, 1980" style, of some moment within `slack`
// seconds of now (so a test running across midnight still agrees).
bool IsUtcDateNearNow(std::string_view date, int slack);
// True when the text is the GPS week number of some moment within `slack` seconds of now.
bool IsGpsWeekNearNow(std::string_view week, int slack);
// The "%0.5f" text of a position coordinate: degrees go out as radians and come back through the
// display factor 57.29578.
std::string ShownDegrees(double degrees);

}  // namespace zm::e2e
