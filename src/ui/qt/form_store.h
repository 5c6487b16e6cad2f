#pragma once
// What the Qt binding keeps per form and control: the widgets built from the window table and the
// exact values the logic last set, which widgets cannot always hold (captions with '&', colours
// as 0x00BBGGRR, memo text with CR LF).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_def.h"

class QAction;
class QButtonGroup;
class QMenu;
class QMenuBar;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace zm {

class FormWindow;

struct QtControl {
    Kind kind = Kind::Panel;
    std::string name;
    std::string parent;  // containing control, "" for the form

    QWidget* widget = nullptr;  // null for menus, menu entries and timers
    QAction* action = nullptr;  // menu entries
    QMenu* menu = nullptr;      // pop-up menus and menu entries that hold entries
    QMenuBar* menuBar = nullptr;
    QTimer* timer = nullptr;
    QTabWidget* tabs = nullptr;       // page controls, and the page control of a tab sheet
    QButtonGroup* buttons = nullptr;  // radio groups
    std::vector<QRadioButton*> radios;

    std::string text;
    std::uint32_t colour = kButtonFace;
    std::string hint;
    std::string popup;
    std::vector<std::string> items;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    int itemIndex = -1;
    int min = 0, max = 0;  // up-down range
    int columns = 1;       // radio groups
    int interval = 0;
    int tag = 0;
    // Above zero while the registry changes the widget, so that its signals are not taken for the
    // user's actions.
    int muted = 0;
};

struct QtForm {
    QtForm() = default;
    QtForm(const QtForm&) = delete;
    QtForm& operator=(const QtForm&) = delete;
    ~QtForm();

    std::string name;
    std::string caption;
    std::string popup;
    std::uint32_t colour = kButtonFace;
    FormWindow* window = nullptr;  // owns every widget, menu and timer of the form
    QWidget* client = nullptr;
    std::string defaultButton;
    std::vector<std::string> order;  // control names in table order
    std::map<std::string, std::unique_ptr<QtControl>, std::less<>> controls;

    QtControl* find(std::string_view control) const;
};

// Every form by name, in creation order. Lookups of names that no table declared are reported on
// stderr once per name and answered with null: a wrong name must never bring the program down.
class FormStore {
  public:
    QtForm* form(std::string_view name) const;
    QtControl* control(std::string_view form, std::string_view name) const;
    // Like form() and control(), but reports unknown names.
    QtForm* formOrReport(std::string_view name) const;
    QtControl* controlOrReport(std::string_view form, std::string_view name) const;

    void add(std::unique_ptr<QtForm> form);
    std::unique_ptr<QtForm> take(std::string_view name);
    void clear();
    const std::vector<std::string>& order() const { return order_; }

  private:
    void report(std::string_view what) const;

    std::map<std::string, std::unique_ptr<QtForm>, std::less<>> forms_;
    std::vector<std::string> order_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace zm
