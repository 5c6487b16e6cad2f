/*
 * Implements the in-memory Registry. The constructor copies each form table into Form and Control
 * records keyed by name, and every getter and setter then resolves its form and control through
 * form() and control(), which throw std::out_of_range for any unknown name. Passing the form's own
 * name as the control name addresses the form itself for text and visibility. Dialogs answer from
 * the scripted deques and record what was asked, so a test can both steer and inspect the logic.
 * form() caches the last form it found, and every lookup through it shares that cache.
 */
#include "ui/memory_registry.h"

#include <stdexcept>

namespace zm {

namespace {

// Splits a newline-separated list into items: an empty string gives no items, while a followed by
// a newline gives two items, a and an empty one.
std::vector<std::string> SplitItems(const char* items) {
    std::vector<std::string> out;
    std::string_view s(items);
    if (s.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = s.find('\n', start);
        out.emplace_back(s.substr(start, nl == std::string_view::npos ? s.npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace

MemoryRegistry::MemoryRegistry(const std::vector<FormDef>& forms) {
    for (const FormDef& def : forms) {
        Form f;
        f.caption = def.caption;
        f.controls.max_load_factor(0.5f);  // short chains: decoders look names up all the time
        f.controls.reserve(def.controls.size());
        for (const ControlDef& c : def.controls) {
            Control ctl;
            ctl.kind = c.kind;
            ctl.text = c.caption;
            ctl.colour = c.colour;
            ctl.visible = c.visible;
            ctl.enabled = c.enabled;
            ctl.checked = c.checked;
            ctl.items = SplitItems(c.items);
            ctl.itemIndex = c.itemIndex;
            ctl.hint = c.hint;
            ctl.tag = c.tag;
            // A duplicate name within one form throws before the second control is inserted; the
            // same name on different forms is allowed.
            if (f.controls.count(c.name) != 0)
                throw std::logic_error(std::string("duplicate control ") + def.name + " " + c.name);
            // order keeps the table order, which the hash map does not.
            f.order.emplace_back(c.name);
            f.controls.emplace(c.name, std::move(ctl));
        }
        // emplace keeps the first form when two tables share a name, and the later one is dropped
        // without an error.
        forms_.emplace(def.name, std::move(f));
    }
}

const MemoryRegistry::Form& MemoryRegistry::form(std::string_view name) const {
    // The const overload forwards to the non-const one, so both share the last-form cache, whose
    // members are mutable.
    return const_cast<MemoryRegistry*>(this)->form(name);
}

MemoryRegistry::Form& MemoryRegistry::form(std::string_view name) {
    // A cache hit compares the names by value. The cached pointers stay valid because
    // unordered_map nodes do not move when the map grows, and no code here adds forms after
    // construction.
    if (lastName_ && *lastName_ == name) return *lastForm_;
    auto it = forms_.find(name);
    // An unknown form throws and leaves the cache unchanged.
    if (it == forms_.end()) throw std::out_of_range("unknown form " + std::string(name));
    lastName_ = &it->first;
    lastForm_ = &it->second;
    return it->second;
}

// The form is looked up first, so an unknown form raises the form error rather than the control
// error.
const MemoryRegistry::Control& MemoryRegistry::control(std::string_view f,
                                                       std::string_view name) const {
    const Form& fm = form(f);
    auto it = fm.controls.find(name);
    if (it == fm.controls.end())
        throw std::out_of_range("unknown control " + std::string(f) + " " + std::string(name));
    return it->second;
}

// Same lookup as the const overload, returning a writable control.
MemoryRegistry::Control& MemoryRegistry::control(std::string_view f, std::string_view name) {
    Form& fm = form(f);
    auto it = fm.controls.find(name);
    if (it == fm.controls.end())
        throw std::out_of_range("unknown control " + std::string(f) + " " + std::string(name));
    return it->second;
}

// Unlike control(), this never throws and does not touch the cache.
bool MemoryRegistry::hasControl(std::string_view f, std::string_view name) const {
    auto it = forms_.find(f);
    return it != forms_.end() && it->second.controls.count(name) != 0;
}

std::string MemoryRegistry::text(std::string_view f, std::string_view c) const {
    // When the control name equals the form name, the form caption is read instead of a control.
    if (f == c) return form(f).caption;
    return control(f, c).text;
}

void MemoryRegistry::setText(std::string_view f, std::string_view c, std::string_view t) {
    if (f == c) {
        form(f).caption = t;
        return;
    }
    control(f, c).text = t;
}

std::uint32_t MemoryRegistry::colour(std::string_view f, std::string_view c) const {
    return control(f, c).colour;
}
void MemoryRegistry::setColour(std::string_view f, std::string_view c, std::uint32_t v) {
    control(f, c).colour = v;
}
bool MemoryRegistry::visible(std::string_view f, std::string_view c) const {
    if (f == c) return form(f).visible;
    return control(f, c).visible;
}
void MemoryRegistry::setVisible(std::string_view f, std::string_view c, bool on) {
    if (f == c) {
        form(f).visible = on;
        return;
    }
    control(f, c).visible = on;
}
bool MemoryRegistry::enabled(std::string_view f, std::string_view c) const {
    return control(f, c).enabled;
}
void MemoryRegistry::setEnabled(std::string_view f, std::string_view c, bool on) {
    control(f, c).enabled = on;
}
bool MemoryRegistry::checked(std::string_view f, std::string_view c) const {
    return control(f, c).checked;
}
void MemoryRegistry::setChecked(std::string_view f, std::string_view c, bool on) {
    control(f, c).checked = on;
}
int MemoryRegistry::itemIndex(std::string_view f, std::string_view c) const {
    return control(f, c).itemIndex;
}
// For a combo box the text follows the selection: index 1 with items a and b sets the text to b,
// while -1 or 5 clears it. Other kinds keep their text.
void MemoryRegistry::setItemIndex(std::string_view f, std::string_view c, int index) {
    Control& ctl = control(f, c);
    ctl.itemIndex = index;
    if (ctl.kind == Kind::ComboBox)
        ctl.text = index >= 0 && index < static_cast<int>(ctl.items.size())
                       ? ctl.items[static_cast<std::size_t>(index)]
                       : std::string();
}
// New items reset the selection to -1 but leave a combo box's text as it was.
void MemoryRegistry::setItems(std::string_view f, std::string_view c,
                              const std::vector<std::string>& items) {
    Control& ctl = control(f, c);
    ctl.items = items;
    ctl.itemIndex = -1;
}
std::string MemoryRegistry::hint(std::string_view f, std::string_view c) const {
    return control(f, c).hint;
}
void MemoryRegistry::setHint(std::string_view f, std::string_view c, std::string_view h) {
    control(f, c).hint = h;
}

// Text is appended exactly as given; any line ends must come from the caller.
void MemoryRegistry::appendText(std::string_view f, std::string_view memo, std::string_view t) {
    control(f, memo).text += t;
}
void MemoryRegistry::clear(std::string_view f, std::string_view memo) {
    control(f, memo).text.clear();
}

// Examples: a CR LF b gives a and b; a LF gives just a; two LFs give two empty lines; empty text
// gives no lines.
std::vector<std::string> SplitMemoLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string cur;
    bool pending = false;  // text after the last line end
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(cur);
            cur.clear();
            pending = false;
            // CR LF counts as a single line end, while a lone CR or LF also ends a line.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += ch;
            pending = true;
        }
    }
    if (pending) lines.push_back(cur);
    return lines;
}

// The whole text is split again on each call, so the cost grows with the memo's length.
int MemoryRegistry::lineCount(std::string_view f, std::string_view memo) const {
    return static_cast<int>(SplitMemoLines(control(f, memo).text).size());
}

// Removes everything up to and including the first line end, treating CR LF as one; text with no
// line end is one line and is cleared entirely.
void MemoryRegistry::deleteFirstLine(std::string_view f, std::string_view memo) {
    std::string& t = control(f, memo).text;
    std::size_t end = t.find_first_of("\r\n");
    if (end == std::string::npos) {
        t.clear();
        return;
    }
    if (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ++end;
    t.erase(0, end + 1);
}

void MemoryRegistry::showForm(std::string_view f) {
    form(f).visible = true;
}

// Records the form and takes the next scripted answer, or Ok when none is queued; the form is
// visible only during this call.
ModalResult MemoryRegistry::showModal(std::string_view f) {
    form(f).visible = true;
    modalShown.emplace_back(f);
    ModalResult r = ModalResult::Ok;
    if (!modalAnswers.empty()) {
        r = modalAnswers.front();
        modalAnswers.pop_front();
    }
    // Without a display nobody interacts with the modal window: it closes at once.
    form(f).visible = false;
    return r;
}

// The result is ignored; only the visibility changes.
void MemoryRegistry::closeForm(std::string_view f, ModalResult) {
    form(f).visible = false;
}

bool MemoryRegistry::formVisible(std::string_view f) const {
    return form(f).visible;
}

// Every box is recorded before it is answered, and Ok is returned when no answer is queued,
// whatever buttons were asked for.
MsgResult MemoryRegistry::messageBox(std::string_view t, std::string_view caption,
                                     MsgButtons buttons) {
    messages.push_back({std::string(t), std::string(caption), buttons});
    if (messageAnswers.empty()) return MsgResult::Ok;
    MsgResult r = messageAnswers.front();
    messageAnswers.pop_front();
    return r;
}

// The title and save flag are ignored; an empty queue returns no file.
std::optional<std::string> MemoryRegistry::chooseFile(std::string_view, bool) {
    if (fileAnswers.empty()) return std::nullopt;
    auto r = fileAnswers.front();
    fileAnswers.pop_front();
    return r;
}

}  // namespace zm
