#pragma once
// A strict registry held in memory, built from the window tables. Used by tests, benchmarks and
// anything that runs the logic without a display. A form or control that no table declares is an
// error (std::out_of_range), never a silent no-op.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/form_def.h"
#include "ui/registry.h"

namespace zm {

// Heterogeneous lookup by string_view without building a std::string per call.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <typename T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

class MemoryRegistry : public Registry {
  public:
    struct Control {
        Kind kind = Kind::Panel;
        std::string text;
        std::uint32_t colour = kDefaultColour;
        bool visible = true;
        bool enabled = true;
        bool checked = false;
        int itemIndex = -1;
        std::vector<std::string> items;
        std::string hint;
        int tag = 0;
    };
    struct Form {
        std::string caption;
        bool visible = false;
        std::vector<std::string> order;  // control names in table order
        NameMap<Control> controls;
    };
    struct MessageRecord {
        std::string text, caption;
        MsgButtons buttons;
    };

    explicit MemoryRegistry(const std::vector<FormDef>& forms);

    std::string text(std::string_view form, std::string_view control) const override;
    void setText(std::string_view form, std::string_view control, std::string_view text) override;
    std::uint32_t colour(std::string_view form, std::string_view control) const override;
    void setColour(std::string_view form, std::string_view control, std::uint32_t c) override;
    bool visible(std::string_view form, std::string_view control) const override;
    void setVisible(std::string_view form, std::string_view control, bool on) override;
    bool enabled(std::string_view form, std::string_view control) const override;
    void setEnabled(std::string_view form, std::string_view control, bool on) override;
    bool checked(std::string_view form, std::string_view control) const override;
    void setChecked(std::string_view form, std::string_view control, bool on) override;
    int itemIndex(std::string_view form, std::string_view control) const override;
    void setItemIndex(std::string_view form, std::string_view control, int index) override;
    void setItems(std::string_view form, std::string_view control,
                  const std::vector<std::string>& items) override;
    std::string hint(std::string_view form, std::string_view control) const override;
    void setHint(std::string_view form, std::string_view control, std::string_view hint) override;
    void appendText(std::string_view form, std::string_view memo, std::string_view text) override;
    void clear(std::string_view form, std::string_view memo) override;
    int lineCount(std::string_view form, std::string_view memo) const override;
    void deleteFirstLine(std::string_view form, std::string_view memo) override;
    void showForm(std::string_view form) override;
    ModalResult showModal(std::string_view form) override;
    void closeForm(std::string_view form, ModalResult result) override;
    bool formVisible(std::string_view form) const override;
    MsgResult messageBox(std::string_view text, std::string_view caption,
                         MsgButtons buttons) override;
    std::optional<std::string> chooseFile(std::string_view title, bool save) override;
    void beep() override { ++beeps; }
    void setAppTitle(std::string_view title) override { appTitle = title; }
    void quit(int code) override {
        quitCalled = true;
        exitCode = code;
    }

    const Form& form(std::string_view name) const;
    Form& form(std::string_view name);
    const Control& control(std::string_view form, std::string_view name) const;
    Control& control(std::string_view form, std::string_view name);
    bool hasControl(std::string_view form, std::string_view name) const;

    // What the scripted user answers; consumed front first, Ok / no file when empty.
    std::deque<MsgResult> messageAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<ModalResult> modalAnswers;
    std::vector<MessageRecord> messages;
    std::vector<std::string> modalShown;
    std::string appTitle;
    int beeps = 0;
    bool quitCalled = false;
    int exitCode = 0;

  private:
    NameMap<Form> forms_;
    // Decoders write many controls of one form in a row; remember the last form looked up.
    mutable const std::string* lastName_ = nullptr;
    mutable Form* lastForm_ = nullptr;
};

// Splits a memo's text into lines the way a multi-line edit counts them: CR LF, CR or LF end a
// line, and text after the last line end is one more line.
std::vector<std::string> SplitMemoLines(std::string_view text);

}  // namespace zm
