/*
 * Owns the Qt side of the interface through Impl: the form store, event sink, dialog host,
 * registry, event binding and automation target, which are wired to each other in Impl's
 * constructor. Forms are built from their definitions, bound to events and then stored; destroying
 * one takes it from the store, ends its modal run, unbinds it and schedules its window for
 * deletion. The automation server, when started, is served through the target and told when
 * dialogs open and finish. exec() runs the Qt event loop unless quit() came first.
 */
#include "ui/qt/qt_ui.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include "ui/qt/automation_actions.h"
#include "ui/qt/automation_protocol.h"
#include "ui/qt/automation_server.h"
#include "ui/qt/dialog_host.h"
#include "ui/qt/event_binding.h"
#include "ui/qt/event_sink.h"
#include "ui/qt/form_store.h"
#include "ui/qt/form_window.h"
#include "ui/qt/qt_registry.h"
#include "ui/qt/widget_factory.h"

namespace zm {

struct QtUi::Impl {
    // Members are built in declaration order, so the store, sink and dialogs exist before the
    // registry, binding and target that take references to them.
    Impl()
        : registry(store, dialogs),
          binding(store, sink, dialogs),
          target(store, registry, binding, sink, dialogs) {
        registry.setRadioFilter(&binding);
        // The sink's message is shown in an OK box captioned with the application title.
        sink.onEscape = [this](const std::string& what) {
            registry.messageBox(what, registry.appTitle(), MsgButtons::Ok);
        };
        // Dialog opening and finishing are forwarded only while a server is running.
        dialogs.onOpened = [this] {
            if (server) server->dialogOpened();
        };
        dialogs.onFinished = [this] {
            if (server) server->dialogFinished();
        };
    }
    // The server goes first, and the callbacks capturing this are cleared, before the store is
    // emptied while the other members still exist.
    ~Impl() {
        server.reset();
        binding.shutDown();
        dialogs.onOpened = nullptr;
        dialogs.onFinished = nullptr;
        store.clear();
    }

    FormStore store;
    EventSink sink;
    DialogHost dialogs;
    QtRegistry registry;
    EventBinding binding;
    QtAutomationTarget target;
    std::unique_ptr<AutomationServer> server;
};

QtUi::QtUi() : impl_(std::make_unique<Impl>()) {
    // Hiding the last visible window (the port selection dialog at start) must not end the
    // program; only quit() does.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtUi::QtUi(EventRouter& events) : QtUi() {
    setEvents(events);
}

QtUi::~QtUi() = default;

void QtUi::setEvents(EventRouter& events) {
    impl_->sink.setRouter(&events);
}

Registry& QtUi::registry() {
    return impl_->registry;
}

void QtUi::createForms(const std::vector<FormDef>& forms) {
    for (const FormDef& def : forms) createForm(def);
}

void QtUi::createForm(const FormDef& def) {
    // A form of an existing name replaces it, so the old one is destroyed first.
    if (impl_->store.form(def.name)) destroyForm(def.name);
    std::unique_ptr<QtForm> form = BuildForm(def);
    // The form is bound before it enters the store.
    impl_->binding.bind(*form);
    impl_->store.add(std::move(form));
}

void QtUi::destroyForm(std::string_view name) {
    std::unique_ptr<QtForm> form = impl_->store.take(name);
    if (!form) return;
    // A modal run of the form, if any, ends with Cancel before its events are unbound.
    impl_->dialogs.endModal(name, ModalResult::Cancel);
    impl_->binding.unbind(*form);
    // Timers are stopped so none fires between now and the deferred deletion.
    for (QTimer* t : form->window->findChildren<QTimer*>()) t->stop();
    form->window->hide();
    // The window may be the one whose event is being handled right now.
    form->window->deleteLater();
    // The QtForm itself is freed when `form` goes out of scope at the end of the function.
    form->window = nullptr;
}

QWidget* QtUi::formWidget(std::string_view name) const {
    const QtForm* f = impl_->store.form(name);
    return f ? f->window : nullptr;
}

// Preference runs widget, menu, action, menu bar, timer; an entry holding entries has both a menu
// and an action, and gets its menu.
QObject* QtUi::controlObject(std::string_view form, std::string_view control) const {
    const QtControl* c = impl_->store.control(form, control);
    if (!c) return nullptr;
    if (c->widget) return c->widget;
    if (c->menu) return c->menu;
    if (c->action) return c->action;
    if (c->menuBar) return c->menuBar;
    return c->timer;
}

bool QtUi::startAutomation(const std::string& path, std::string& error) {
    Impl& impl = *impl_;
    // Both callbacks capture Impl by reference; the server is owned by Impl and reset before
    // Impl's other members go.
    auto server = std::make_unique<AutomationServer>(
        [&impl](std::string_view line) { return ServeAutomationRequest(impl.target, line); },
        [&impl] { return impl.dialogs.closingOnTop(); });
    // On failure the new server is discarded and `error` carries what start reported.
    if (!server->start(path, error)) return false;
    impl.server = std::move(server);
    return true;
}

void QtUi::stopAutomation() {
    impl_->server.reset();
}

int QtUi::exec() {
    // When quit() came before the loop, its code is returned without entering the loop.
    if (impl_->registry.quitRequested()) return impl_->registry.exitCode();
    return QApplication::exec();
}

}  // namespace zm
