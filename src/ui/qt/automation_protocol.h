#pragma once
// The request language of the automation channel, independent of sockets and widgets: one request
// line in, one answer line out. Reads go through the Registry, so they mean what they mean for the
// window logic; actions go through AutomationTarget, which performs them as the user would.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_def.h"
#include "ui/qt/dialog_host.h"

namespace zm {

class AutomationTarget {
  public:
    virtual ~AutomationTarget() = default;

    virtual Registry& registry() = 0;
    virtual bool hasForm(std::string_view form) const = 0;
    // The kind of a control; nullopt when the form declares no such control.
    virtual std::optional<Kind> kindOf(std::string_view form, std::string_view control) const = 0;
    virtual int itemCount(std::string_view form, std::string_view control) const = 0;
    // Names of the visible forms, in creation order.
    virtual std::vector<std::string> visibleForms() const = 0;

    // The user's actions. Each returns "" when done, else why it could not be done. The kind of
    // the control has been checked already.
    virtual std::string type(std::string_view form, std::string_view control,
                             std::string_view text) = 0;
    virtual std::string click(std::string_view form, std::string_view control) = 0;
    virtual std::string dblClick(std::string_view form, std::string_view control) = 0;
    virtual std::string check(std::string_view form, std::string_view control, bool on) = 0;
    virtual std::string select(std::string_view form, std::string_view control, int index) = 0;
    virtual std::string key(std::string_view form, std::string_view control, int code) = 0;
    virtual std::string popup(std::string_view form, std::string_view control) = 0;
    virtual std::string closeBox(std::string_view form) = 0;

    virtual std::optional<DialogInfo> dialog() const = 0;
    virtual std::string answer(std::string_view reply) = 0;
};

// Serves one request (without its line end) and returns the answer (without its LF).
std::string ServeAutomationRequest(AutomationTarget& target, std::string_view line);

}  // namespace zm
