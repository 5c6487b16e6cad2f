#pragma once
// The Qt side's single door to the window logic's handlers.
#include <functional>
#include <string>
#include <string_view>

#include "ui/events.h"

namespace zm {

class EventSink {
  public:
    void setRouter(EventRouter* router) { router_ = router; }
    EventRouter* router() const { return router_; }

    // Runs the handler registered for the event, if any, with args.sender naming the control
    // unless the caller named another (the control under a pop-up menu). An exception that escapes
    // it does not cross into Qt: it is handed to onEscape (which shows it) and the event counts as
    // handled.
    bool fire(std::string_view form, std::string_view control, Event ev,
              const EventArgs& args = {}) const;

    std::function<void(const std::string& what)> onEscape;

  private:
    EventRouter* router_ = nullptr;
};

}  // namespace zm
