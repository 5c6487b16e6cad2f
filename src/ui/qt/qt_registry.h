/*
 * Declares the Registry that the window logic calls, built on the forms of a FormStore and on a
 * DialogHost, both held by reference. Beyond the Registry overrides it keeps the application title
 * and the quit request and exit code for QtUi to read, and takes the object given to rebuilt radio
 * buttons as their filter.
 */
#pragma once
// The control registry on real widgets. Reads answer what the logic last wrote (exact captions,
// colours, memo text with CR LF) or, for state the user changes, what the widget shows; unknown
// names are reported once on stderr and otherwise ignored.
#include <string>

#include "ui/registry.h"

class QObject;

namespace zm {

class DialogHost;
class FormStore;
struct QtControl;
struct QtForm;

class QtRegistry : public Registry {
  public:
    // Keeps references to both arguments, so the store and the dialog host must outlive the
    // registry.
    QtRegistry(FormStore& store, DialogHost& dialogs);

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
    void beep() override;
    void setAppTitle(std::string_view title) override;
    void quit(int exitCode) override;

    // The title last given to setAppTitle; empty until then.
    const std::string& appTitle() const { return appTitle_; }
    // True once quit() has been called, whether or not the event loop was running.
    bool quitRequested() const { return quitRequested_; }
    // The code given to the last quit(); 0 before any.
    int exitCode() const { return exitCode_; }

    // Used by the event binding when the radio group's items are rebuilt.
    void setRadioFilter(QObject* filter) { radioFilter_ = filter; }

  private:
    // Look-ups that report unknown names; null when the form or control does not exist.
    QtControl* find(std::string_view form, std::string_view control) const;
    QtForm* findForm(std::string_view form) const;

    FormStore& store_;
    DialogHost& dialogs_;
    // Null until setRadioFilter; passed to RebuildRadioGroup whenever a radio group's items are
    // set.
    QObject* radioFilter_ = nullptr;
    std::string appTitle_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace zm
