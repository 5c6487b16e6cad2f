/*
 * Owns every form by name and remembers the order they were added in, which teardown follows.
 * Lookups of unknown names return null; the OrReport variants also write each distinct message to
 * stderr once.
 */
#include "ui/qt/form_store.h"

#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "ui/qt/form_window.h"

namespace zm {

QtForm::~QtForm() {
    // Deleting the window takes every widget, menu and timer of the form with it; a null window
    // deletes nothing.
    delete window;
}

QtControl* QtForm::find(std::string_view control) const {
    auto it = controls.find(control);
    return it == controls.end() ? nullptr : it->second.get();
}

QtForm* FormStore::form(std::string_view name) const {
    auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : it->second.get();
}

QtControl* FormStore::control(std::string_view formName, std::string_view name) const {
    QtForm* f = form(formName);
    return f ? f->find(name) : nullptr;
}

QtForm* FormStore::formOrReport(std::string_view name) const {
    QtForm* f = form(name);
    if (!f) report("unknown form " + std::string(name));
    return f;
}

// An unknown form is reported as such, and the control is then not looked up.
QtControl* FormStore::controlOrReport(std::string_view formName, std::string_view name) const {
    QtForm* f = formOrReport(formName);
    if (!f) return nullptr;
    QtControl* c = f->find(name);
    if (!c) report("unknown control " + std::string(formName) + " " + std::string(name));
    return c;
}

void FormStore::report(std::string_view what) const {
    // emplace fails for a message already recorded, so a second lookup of the same unknown name
    // prints nothing; reported_ is mutable so that const lookups can record it.
    if (!reported_.emplace(what).second) return;
    std::fprintf(stderr, "zentrik-monitor: %.*s\n", static_cast<int>(what.size()), what.data());
}

void FormStore::add(std::unique_ptr<QtForm> f) {
    std::string name = f->name;
    // Adding a name already present replaces and destroys the old form, which keeps its place in
    // order_.
    if (forms_.count(name) == 0) order_.push_back(name);
    forms_[name] = std::move(f);
}

// The caller gets ownership; dropping the returned pointer deletes the form's window.
std::unique_ptr<QtForm> FormStore::take(std::string_view name) {
    auto it = forms_.find(name);
    if (it == forms_.end()) return nullptr;
    std::unique_ptr<QtForm> f = std::move(it->second);
    forms_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), name), order_.end());
    return f;
}

void FormStore::clear() {
    // Destroy in reverse creation order: the main window, created first, goes last.
    while (!order_.empty()) take(order_.back());
}

}  // namespace zm
