/*
 * Turns one request line into one answer line starting "ok" or "error". ServeAutomationRequest
 * splits off the first word as the verb and passes the remaining Words to that verb's handler.
 * Reads (get, forms, dialog) query the target and its Registry directly. Actions first go through
 * Address, which checks in a fixed order that the form and control exist, that the action suits
 * the control's kind, and that the control is visible and enabled. Done then turns the target's
 * refusal string into the answer. Text values cross the channel escaped by EscapeValue and
 * UnescapeValue.
 */
#include "ui/qt/automation_protocol.h"

#include <charconv>

#include "ui/qt/automation_text.h"

namespace zm {

namespace {

// Splits on the space character only, so a tab belongs to a word. Runs of spaces between words are
// skipped.
class Words {
  public:
    explicit Words(std::string_view line) : rest_(line) {}

    // Returns an empty view once nothing is left. When no space follows, find gives npos and
    // substr takes the rest.
    std::string_view next() {
        skipBlanks();
        std::size_t end = rest_.find(' ');
        std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(word.size());
        return word;
    }
    // Skips trailing spaces, so "forms " still counts as having no arguments.
    bool done() {
        skipBlanks();
        return rest_.empty();
    }
    // Everything after the one blank that ends the previous word.
    std::string_view tail() {
        // Only one separating space is dropped. For "set f e  a b", after the words f and e the
        // tail is " a b", with the extra space kept as text.
        if (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
        std::string_view t = rest_;
        rest_ = {};
        return t;
    }

  private:
    void skipBlanks() {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

std::string Ok(std::string_view value) {
    return "ok " + std::string(value);
}
std::string Error(std::string_view why) {
    return "error " + std::string(why);
}
// An empty refusal from the target means success and gives a bare "ok".
std::string Done(const std::string& refusal) {
    return refusal.empty() ? "ok" : Error(refusal);
}
const char* Flag(bool on) {
    return on ? "1" : "0";
}

// Accepts only a whole decimal int with an optional '-'. For example, "12x" fails because end
// stops short, "+3" and "" fail, and values outside int fail with result_out_of_range.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string UnknownForm(std::string_view form) {
    return Error("unknown form " + std::string(form));
}

std::string UnknownControl(std::string_view form, std::string_view control) {
    return Error("unknown control " + std::string(form) + " " + std::string(control));
}

// Every kind except the three menu kinds and Timer. Used for dblclick, popup and key.
bool IsWidget(Kind k) {
    return k != Kind::MainMenu && k != Kind::MenuItem && k != Kind::PopupMenu && k != Kind::Timer;
}

// Used only by click. MenuItem and UpDown qualify. Edit, Memo, ComboBox and the other list kinds
// fall to the default and are refused.
bool IsClickable(Kind k) {
    switch (k) {
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::RadioButton:
        case Kind::MenuItem:
        case Kind::Panel:
        case Kind::Label:
        case Kind::Shape:
        case Kind::Image:
        case Kind::GroupBox:
        case Kind::TabSheet:
        case Kind::UpDown:
            return true;
        default:
            return false;
    }
}

bool IsEdit(Kind k) {
    return k == Kind::Edit;
}
bool IsCheckable(Kind k) {
    return k == Kind::CheckBox || k == Kind::RadioButton;
}
// UpDown is also clickable, so it takes both click and select.
bool IsList(Kind k) {
    return k == Kind::ComboBox || k == Kind::RadioGroup || k == Kind::PageControl ||
           k == Kind::UpDown;
}

// What an action may be applied to, and the refusal for other kinds.
struct Applies {
    bool (*kind)(Kind);
    // Text placed after "error " when the kind does not qualify.
    const char* refusal;
};

// A control addressed by an action: it must exist, be of a kind the action applies to, and be
// visible and enabled, as for a user.
struct Addressed {
    std::string_view form, control;
};

// Consumes the form and control words and leaves the rest in w. The order of checks decides which
// error is reported. For example, a hidden control of the wrong kind gets the kind refusal, not
// "hidden".
std::optional<Addressed> Address(AutomationTarget& t, Words& w, Applies applies,
                                 std::string& error) {
    Addressed a;
    a.form = w.next();
    a.control = w.next();
    if (a.form.empty() || a.control.empty()) {
        error = Error("missing control");
        return std::nullopt;
    }
    if (!t.hasForm(a.form)) {
        error = UnknownForm(a.form);
        return std::nullopt;
    }
    std::optional<Kind> kind = t.kindOf(a.form, a.control);
    if (!kind) {
        error = UnknownControl(a.form, a.control);
        return std::nullopt;
    }
    if (!applies.kind(*kind)) {
        error = Error(applies.refusal);
        return std::nullopt;
    }
    if (!t.registry().visible(a.form, a.control)) {
        error = Error("hidden");
        return std::nullopt;
    }
    if (!t.registry().enabled(a.form, a.control)) {
        error = Error("disabled");
        return std::nullopt;
    }
    return a;
}

// Unlike actions, reading does not require the control to be visible or enabled. The argument
// count is checked before the form is looked up.
std::string Get(AutomationTarget& t, Words& w) {
    const std::string_view form = w.next();
    const std::string_view control = w.next();
    std::string_view property = w.next();
    if (form.empty() || control.empty()) return Error("missing control");
    if (!w.done()) return Error("too many arguments");
    // A missing property means "text".
    if (property.empty()) property = "text";
    if (!t.hasForm(form)) return UnknownForm(form);
    Registry& r = t.registry();

    const std::optional<Kind> kind = t.kindOf(form, control);
    if (!kind) {
        // A control word equal to the form name addresses the form itself, as in "get main main
        // visible". Only text and visible exist at that level.
        if (control != form) return UnknownControl(form, control);
        if (property == "text") return Ok(EscapeValue(r.text(form, form)));
        if (property == "visible") return Ok(Flag(r.formVisible(form)));
        return Error("unknown property " + std::string(property) + " for a form");
    }
    if (property == "text") return Ok(EscapeValue(r.text(form, control)));
    if (property == "colour") return Ok(FormatColour(r.colour(form, control)));
    if (property == "visible") return Ok(Flag(r.visible(form, control)));
    if (property == "enabled") return Ok(Flag(r.enabled(form, control)));
    if (property == "checked") return Ok(Flag(r.checked(form, control)));
    if (property == "index") return Ok(std::to_string(r.itemIndex(form, control)));
    if (property == "hint") return Ok(EscapeValue(r.hint(form, control)));
    if (property == "lines") {
        if (*kind != Kind::Memo) return Error("not a memo");
        return Ok(std::to_string(r.lineCount(form, control)));
    }
    return Error("unknown property " + std::string(property));
}

// Everything after the control word is the new text, spaces included. An empty tail types an empty
// string. For example, "set f e a\nb" with a backslash escape types the two lines "a" and "b".
std::string Set(AutomationTarget& t, Words& w) {
    std::string error;
    auto a = Address(t, w, {IsEdit, "not an edit"}, error);
    if (!a) return error;
    std::optional<std::string> text = UnescapeValue(w.tail());
    if (!text) return Error("bad escape");
    return Done(t.type(a->form, a->control, *text));
}

std::string Check(AutomationTarget& t, Words& w) {
    std::string error;
    auto a = Address(t, w, {IsCheckable, "not a check box"}, error);
    if (!a) return error;
    const std::string_view value = w.next();
    // Only the exact words "0" and "1" are accepted.
    if (value != "0" && value != "1") return Error("bad value");
    if (!w.done()) return Error("too many arguments");
    return Done(t.check(a->form, a->control, value == "1"));
}

std::string Select(AutomationTarget& t, Words& w) {
    std::string error;
    auto a = Address(t, w, {IsList, "not a list"}, error);
    if (!a) return error;
    // The index is not compared with the item count here; range checks are left to the target's
    // select.
    const std::optional<int> index = ParseInt(w.next());
    if (!w.done()) return Error("too many arguments");
    if (!index) return Error("bad index");
    return Done(t.select(a->form, a->control, *index));
}

std::string Key(AutomationTarget& t, Words& w) {
    std::string error;
    auto a = Address(t, w, {IsWidget, "not a window control"}, error);
    if (!a) return error;
    const std::optional<int> code = ParseInt(w.next());
    if (!w.done()) return Error("too many arguments");
    // Accepts codes 1 through 65535.
    if (!code || *code <= 0 || *code > 0xFFFF) return Error("bad key code");
    return Done(t.key(a->form, a->control, *code));
}

using Action = std::string (AutomationTarget::*)(std::string_view, std::string_view);

// action is a pointer to a member function, so the call through t.*action still dispatches
// virtually to the concrete target.
std::string Simple(AutomationTarget& t, Words& w, Applies applies, Action action) {
    std::string error;
    auto a = Address(t, w, applies, error);
    if (!a) return error;
    if (!w.done()) return Error("too many arguments");
    return Done((t.*action)(a->form, a->control));
}

// Only the form's existence is checked; closeBox decides what happens to a hidden form.
std::string Close(AutomationTarget& t, Words& w) {
    const std::string_view form = w.next();
    if (form.empty()) return Error("missing form");
    if (!w.done()) return Error("too many arguments");
    if (!t.hasForm(form)) return UnknownForm(form);
    return Done(t.closeBox(form));
}

std::string Forms(AutomationTarget& t, Words& w) {
    if (!w.done()) return Error("too many arguments");
    // With no visible forms the answer is a bare "ok"; otherwise each name follows after a space.
    std::string out = "ok";
    for (const std::string& name : t.visibleForms()) out += " " + name;
    return out;
}

std::string Dialog(AutomationTarget& t, Words& w) {
    if (!w.done()) return Error("too many arguments");
    const std::optional<DialogInfo> d = t.dialog();
    if (!d) return "ok none";
    // Any kind other than Message or File reports as "form".
    const char* kind = d->kind == DialogKind::Message ? "message"
                       : d->kind == DialogKind::File  ? "file"
                                                      : "form";
    // The caption and text are escaped, so the answer stays on one line.
    return Ok(std::string(kind) + "|" + EscapeValue(d->caption) + "|" + EscapeValue(d->text));
}

std::string Answer(AutomationTarget& t, Words& w) {
    std::optional<std::string> reply = UnescapeValue(w.tail());
    if (!reply) return Error("bad escape");
    // The check happens after unescaping, so "answer" with no text, or with only the one
    // separating space, is refused here.
    if (reply->empty()) return Error("missing answer");
    return Done(t.answer(*reply));
}

}  // namespace

// An empty line gives an empty verb and ends as "error unknown request".
std::string ServeAutomationRequest(AutomationTarget& t, std::string_view line) {
    Words w(line);
    const std::string_view verb = w.next();
    if (verb == "forms") return Forms(t, w);
    if (verb == "get") return Get(t, w);
    if (verb == "set") return Set(t, w);
    if (verb == "check") return Check(t, w);
    if (verb == "select") return Select(t, w);
    if (verb == "click")
        return Simple(t, w, {IsClickable, "not clickable"}, &AutomationTarget::click);
    if (verb == "dblclick")
        return Simple(t, w, {IsWidget, "not clickable"}, &AutomationTarget::dblClick);
    if (verb == "popup")
        return Simple(t, w, {IsWidget, "no pop-up menu"}, &AutomationTarget::popup);
    if (verb == "key") return Key(t, w);
    if (verb == "close") return Close(t, w);
    if (verb == "dialog") return Dialog(t, w);
    if (verb == "answer") return Answer(t, w);
    return Error("unknown request");
}

}  // namespace zm
