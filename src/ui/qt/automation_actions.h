/*
 * Declares the Qt implementation of AutomationTarget. The protocol layer calls registry(), hasForm
 * and kindOf to check a request, then calls one action method, which returns an empty string when
 * it is done or the reason it was refused. The target keeps references to the form store,
 * registry, event binding, event sink and dialog host passed to its constructor. It owns none of
 * them, so each must outlive the target.
 */
#pragma once
// The automation channel's actions on the real widgets: each does what the user's mouse or
// keyboard would, through the same event binding.
#include "ui/qt/automation_protocol.h"

namespace zm {

class DialogHost;
class EventBinding;
class EventSink;
class FormStore;
class QtRegistry;

class QtAutomationTarget : public AutomationTarget {
  public:
    QtAutomationTarget(FormStore& store, QtRegistry& registry, EventBinding& binding,
                       EventSink& sink, DialogHost& dialogs);

    Registry& registry() override;
    bool hasForm(std::string_view form) const override;
    std::optional<Kind> kindOf(std::string_view form, std::string_view control) const override;
    int itemCount(std::string_view form, std::string_view control) const override;
    std::vector<std::string> visibleForms() const override;

    std::string type(std::string_view form, std::string_view control,
                     std::string_view text) override;
    std::string click(std::string_view form, std::string_view control) override;
    std::string dblClick(std::string_view form, std::string_view control) override;
    std::string check(std::string_view form, std::string_view control, bool on) override;
    std::string select(std::string_view form, std::string_view control, int index) override;
    std::string key(std::string_view form, std::string_view control, int code) override;
    std::string popup(std::string_view form, std::string_view control) override;
    std::string closeBox(std::string_view form) override;

    std::optional<DialogInfo> dialog() const override;
    std::string answer(std::string_view reply) override;

  private:
    // Reference members bind once in the constructor, so the implicit copy assignment is deleted
    // and a target cannot be pointed at another set of objects.
    FormStore& store_;
    QtRegistry& registry_;
    EventBinding& binding_;
    EventSink& sink_;
    DialogHost& dialogs_;
};

}  // namespace zm
