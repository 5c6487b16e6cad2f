#pragma once
// The one interface through which window logic reads and changes windows. Keyed by form name
// (TForm_Main) and control name (Panel_Tow); a form's own caption is addressed with the form's
// name as control name. Implemented in memory for tests and on real widgets by the Qt binding.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zm {

// Colours are 0x00BBGGRR. The button-face colour is a system colour, kept as a sentinel.
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kCyan = 0xFFFF00;
constexpr std::uint32_t kButtonFace = 0xFF00000F;

enum class MsgButtons { Ok, OkCancel };
enum class MsgResult { Ok, Cancel };

// Result of a modal window: how it was closed.
enum class ModalResult { None, Ok, Cancel };

class Registry {
  public:
    virtual ~Registry() = default;

    virtual std::string text(std::string_view form, std::string_view control) const = 0;
    virtual void setText(std::string_view form, std::string_view control,
                         std::string_view text) = 0;
    virtual std::uint32_t colour(std::string_view form, std::string_view control) const = 0;
    virtual void setColour(std::string_view form, std::string_view control, std::uint32_t c) = 0;
    virtual bool visible(std::string_view form, std::string_view control) const = 0;
    virtual void setVisible(std::string_view form, std::string_view control, bool on) = 0;
    virtual bool enabled(std::string_view form, std::string_view control) const = 0;
    virtual void setEnabled(std::string_view form, std::string_view control, bool on) = 0;
    virtual bool checked(std::string_view form, std::string_view control) const = 0;
    virtual void setChecked(std::string_view form, std::string_view control, bool on) = 0;
    virtual int itemIndex(std::string_view form, std::string_view control) const = 0;
    virtual void setItemIndex(std::string_view form, std::string_view control, int index) = 0;
    virtual void setItems(std::string_view form, std::string_view control,
                          const std::vector<std::string>& items) = 0;
    virtual std::string hint(std::string_view form, std::string_view control) const = 0;
    virtual void setHint(std::string_view form, std::string_view control,
                         std::string_view hint) = 0;

    // Memos hold text with CR LF line ends, exactly as appended.
    virtual void appendText(std::string_view form, std::string_view memo,
                            std::string_view text) = 0;
    virtual void clear(std::string_view form, std::string_view memo) = 0;
    virtual int lineCount(std::string_view form, std::string_view memo) const = 0;
    virtual void deleteFirstLine(std::string_view form, std::string_view memo) = 0;

    // Showing a form modally returns when it is closed, with how it was closed.
    virtual void showForm(std::string_view form) = 0;
    virtual ModalResult showModal(std::string_view form) = 0;
    // Hides the form; when it is shown modally, ends its modal loop with `result`.
    virtual void closeForm(std::string_view form, ModalResult result) = 0;
    virtual bool formVisible(std::string_view form) const = 0;

    virtual MsgResult messageBox(std::string_view text, std::string_view caption,
                                 MsgButtons buttons) = 0;
    virtual std::optional<std::string> chooseFile(std::string_view title, bool save) = 0;
    virtual void beep() = 0;
    virtual void setAppTitle(std::string_view title) = 0;
    // Ends the application's message loop (the main window has closed).
    virtual void quit(int exitCode) = 0;
};

}  // namespace zm
