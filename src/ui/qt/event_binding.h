#pragma once
// Connects the widgets of a form to the window logic: every user action on a widget becomes one
// EventRouter event for (form, control). The automation channel drives the same entry points, so
// a scripted click and a mouse click run the same code.
#include <QObject>
#include <QPointer>
#include <string>
#include <string_view>

#include "ui/qt/form_store.h"

class QPoint;
class QWidget;

namespace zm {

class DialogHost;
class EventSink;

class EventBinding : public QObject {
  public:
    EventBinding(FormStore& store, EventSink& sink, DialogHost& dialogs);

    void bind(QtForm& form);
    // Disconnects a form that is going away, so that nothing it emits while dying reaches the
    // logic.
    void unbind(QtForm& form);
    // From now on nothing reaches the logic (the whole binding is being torn down).
    void shutDown() { down_ = true; }

    // The user's actions, shared by widgets and the automation channel.
    void closeBox(const std::string& form);
    void typed(const std::string& form, const std::string& control, const std::string& text);
    void comboChosen(const std::string& form, const std::string& control, int index);
    void radioChosen(const std::string& form, const std::string& control, int index);
    void mouseClick(const std::string& form, const std::string& control);
    // Fires the pop-up event for the menu that a right click on the control (or on the form when
    // control is the form's name) would open, then opens it at `at` when `exec` is set. Returns
    // the menu's name, "" when there is none.
    std::string popup(const std::string& form, const std::string& control, const QPoint& at,
                      bool exec);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void bindControl(QtForm& form, QtControl& control);
    void hookMenuHints(QObject* menuOrBar);
    bool mouse(const std::string& form, const std::string& control, QWidget* widget, QEvent* event);
    bool pressDefault(const std::string& form);
    void setHint(const std::string& hint);
    void memoEdited(const std::string& form, const std::string& control);
    void menuTriggered(const std::string& form, const std::string& control);

    FormStore& store_;
    EventSink& sink_;
    DialogHost& dialogs_;
    bool down_ = false;
    std::string lastHint_;
    QPointer<QWidget> pressed_;
};

// The hint shown for a control: its own, or that of the nearest container that has one.
std::string EffectiveHint(const QtForm& form, const QtControl* control);
// The pop-up menu a right click on the control opens: its own, or for controls without a menu of
// their own, that of the nearest container that has one, or the form's.
std::string EffectivePopup(const QtForm& form, const QtControl& control);

}  // namespace zm
