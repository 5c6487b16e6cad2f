#pragma once
// Shared by the Qt tests: small window tables with one control of each kind, an event recorder
// and a way to let the event loop run until something has happened.
#include <functional>
#include <string>
#include <vector>

#include "ui/events.h"
#include "ui/form_def.h"

namespace zm::test {

inline constexpr const char* kTestForm = "TForm_Test";
inline constexpr const char* kDialogForm = "TForm_Dialog";
inline constexpr const char* kMainForm = "TForm_Main";

// TForm_Test (every kind of control), TForm_Dialog (a centred dialog with a default button and a
// running timer) and a minimal TForm_Main.
std::vector<FormDef> TestForms();

const char* EventName(Event ev);

// Records every event of every control of the given forms as "CONTROL EVENT [detail]", plus the
// application's hint changes as "hint TEXT". Tests replace single handlers with router.on().
class EventLog {
  public:
    EventLog(EventRouter& router, const std::vector<FormDef>& forms);
    std::vector<std::string> entries;
    void clear() { entries.clear(); }
    bool contains(const std::string& entry) const;
};

// Runs the event loop until `done` holds or `ms` milliseconds have passed; returns `done()`.
bool SpinUntil(const std::function<bool()>& done, int ms = 5000);
// Runs the event loop for about `ms` milliseconds.
void Spin(int ms);

}  // namespace zm::test
