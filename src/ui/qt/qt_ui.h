#pragma once
// The program's user interface on Qt: the windows built from their tables, the registry the
// window logic talks to, and the automation channel. Needs a QApplication constructed first.
//
//   QApplication app(argc, argv);
//   QtUi ui;
//   System system(ui.registry(), serial);
//   ui.setEvents(system.events);
//   if (!ui.startAutomation(path, error)) { print error; return 2; }
//   ui.createForms(...);
//   return ui.exec();
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/events.h"
#include "ui/form_def.h"
#include "ui/registry.h"

class QObject;
class QWidget;

namespace zm {

class QtUi {
  public:
    QtUi();
    explicit QtUi(EventRouter& events);
    ~QtUi();
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    // Where the widgets' events go; until set, they go nowhere.
    void setEvents(EventRouter& events);
    Registry& registry();

    // Builds the windows, hidden. A form of a name that exists already replaces it.
    void createForms(const std::vector<FormDef>& forms);
    void createForm(const FormDef& def);
    void destroyForm(std::string_view name);

    // The form's top-level window, null for an unknown name.
    QWidget* formWidget(std::string_view name) const;
    // The widget, menu, action or timer standing for a control; null for an unknown name.
    QObject* controlObject(std::string_view form, std::string_view control) const;

    bool startAutomation(const std::string& path, std::string& error);
    void stopAutomation();

    // Runs the application's event loop until quit(); returns at once when quit() came first
    // (a start-up failure). Returns the exit code given to quit().
    int exec();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zm
