#pragma once
// One path for every event: real widgets, tests and the automation channel all call fire(),
// which runs the handler the window logic registered for that form, control and event.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace zm {

enum class Event {
    Click,      // buttons, menu entries, check boxes, radio buttons, panels
    DblClick,   // group boxes, labels, panels
    MouseDown,  // panels that act on the press (port buttons); arg.button says which
    Key,        // key press in an edit; arg.key holds the character code
    Change,     // text of an edit or selection of a combo box / radio group changed
    Close,      // the form is being closed (close box or closeForm)
    Show,       // the form has been shown
    Timer,      // a timer control fired
    Popup,      // a pop-up menu is about to open; arg.sender names the control under it
    Hint,       // the hint under the mouse changed; arg.text holds it
};

enum class MouseButton { Left, Right, Middle };

struct EventArgs {
    MouseButton button = MouseButton::Left;
    int key = 0;
    std::string sender;
    std::string text;
};

using Handler = std::function<void(const EventArgs&)>;

class EventRouter {
  public:
    void on(std::string_view form, std::string_view control, Event ev, Handler h) {
        handlers_[Key{std::string(form), std::string(control), ev}] = std::move(h);
    }
    // Returns false when no handler is registered.
    bool fire(std::string_view form, std::string_view control, Event ev,
              const EventArgs& args = {}) const {
        auto it = handlers_.find(Key{std::string(form), std::string(control), ev});
        if (it == handlers_.end()) return false;
        Handler h = it->second;  // a handler may re-register itself
        h(args);
        return true;
    }
    bool has(std::string_view form, std::string_view control, Event ev) const {
        return handlers_.count(Key{std::string(form), std::string(control), ev}) != 0;
    }

  private:
    using Key = std::tuple<std::string, std::string, Event>;
    std::map<Key, Handler> handlers_;
};

}  // namespace zm
