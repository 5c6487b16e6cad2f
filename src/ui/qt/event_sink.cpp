#include "ui/qt/event_sink.h"

#include <cstdio>
#include <exception>

namespace zm {

bool EventSink::fire(std::string_view form, std::string_view control, Event ev,
                     const EventArgs& args) const {
    if (!router_) return false;
    std::string escaped;
    try {
        // A handler shared by several controls (the port buttons) learns which one fired it.
        if (args.sender.empty()) {
            EventArgs named = args;
            named.sender = control;
            return router_->fire(form, control, ev, named);
        }
        return router_->fire(form, control, ev, args);
    } catch (const std::exception& e) {
        escaped = e.what();
    } catch (...) {
        escaped = "Unknown exception.";
    }
    if (onEscape)
        onEscape(escaped);
    else
        std::fprintf(stderr, "zentrik-monitor: %s\n", escaped.c_str());
    return true;
}

}  // namespace zm
