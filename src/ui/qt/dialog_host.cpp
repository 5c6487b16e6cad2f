/*
 * Runs message boxes, file dialogs and modal forms, and records each open one on stack_ so the
 * automation channel can inspect and answer it. push adds a record and calls onOpened; pop removes
 * it and calls onFinished. A record stays on the stack while its exec() or event loop runs. Its
 * closing flag is set as soon as it has been told to finish, and top(), current() and answer()
 * then skip it. Message boxes and file dialogs run through QDialog::exec. A modal form runs its
 * own QEventLoop, which endModal or answer ends by setting the result and exiting that loop.
 */
#include "ui/qt/dialog_host.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>

#include "ui/qt/qt_text.h"

namespace zm {

struct DialogHost::Open {
    DialogInfo info;
    QPointer<QMessageBox> box;
    QPointer<QFileDialog> file;
    // Set only for forms shown by showModal; endModal exits it.
    QEventLoop* loop = nullptr;
    bool closing = false;
    bool hasCancel = false;
    // Set when the automation channel answered the file dialog.
    bool answered = false;
    // Filled only when an automation answer gave a path. An answer of "cancel" leaves it empty.
    std::optional<std::string> path;
    ModalResult result = ModalResult::None;
};

DialogHost::DialogHost() = default;
DialogHost::~DialogHost() = default;

// Records are held by unique_ptr, so the returned reference stays valid while nested dialogs grow
// the stack.
DialogHost::Open& DialogHost::push(DialogKind kind, std::string_view caption,
                                   std::string_view text) {
    auto open = std::make_unique<Open>();
    open->info = DialogInfo{kind, std::string(caption), std::string(text)};
    Open& ref = *open;
    stack_.push_back(std::move(open));
    // Called after the record is pushed, so current() already reports the new dialog.
    if (onOpened) onOpened();
    return ref;
}

void DialogHost::pop(Open& open) {
    // The record is found by address wherever it sits, not assumed to be last.
    auto it = std::find_if(stack_.begin(), stack_.end(),
                           [&](const std::unique_ptr<Open>& o) { return o.get() == &open; });
    if (it != stack_.end()) stack_.erase(it);
    if (onFinished) onFinished();
}

// Returns the innermost record not yet closing. A box that has been answered but whose exec has
// not returned is skipped.
DialogHost::Open* DialogHost::top() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (!(*it)->closing) return it->get();
    return nullptr;
}

MsgResult DialogHost::messageBox(std::string_view text, std::string_view caption,
                                 MsgButtons buttons) {
    QMessageBox box;
    box.setWindowTitle(ToQString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(text));
    const bool withCancel = buttons == MsgButtons::OkCancel;
    box.setStandardButtons(withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);

    Open& open = push(DialogKind::Message, caption, text);
    open.box = &box;
    open.hasCancel = withCancel;
    // Also fires when the user closes the box. The connection is removed after exec because the
    // lambda refers to a record that pop destroys.
    auto done = QObject::connect(&box, &QDialog::finished, [&open] { open.closing = true; });
    box.exec();
    QObject::disconnect(done);
    // Escape or the close button counts as Cancel when Cancel exists. A box with only OK always
    // reports Ok.
    const bool cancelled = withCancel && box.clickedButton() != box.button(QMessageBox::Ok);
    pop(open);
    return cancelled ? MsgResult::Cancel : MsgResult::Ok;
}

std::optional<std::string> DialogHost::chooseFile(std::string_view title, bool save) {
    QFileDialog dialog(nullptr, ToQString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setWindowModality(Qt::ApplicationModal);

    Open& open = push(DialogKind::File, title, save ? "save" : "open");
    open.file = &dialog;
    open.hasCancel = true;
    auto done = QObject::connect(&dialog, &QDialog::finished, [&open] { open.closing = true; });
    const int code = dialog.exec();
    QObject::disconnect(done);
    std::optional<std::string> result;
    // An automation answer takes precedence over whatever the dialog itself has selected.
    if (open.answered) {
        result = open.path;
    } else if (code == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        result = FromQString(dialog.selectedFiles().constFirst());
    }
    pop(open);
    return result;
}

ModalResult DialogHost::showModal(QWidget* window, std::string_view name,
                                  std::string_view caption) {
    // A form of the same name that is already running modally and not closing returns None without
    // being shown again.
    for (const auto& o : stack_)
        if (o->info.kind == DialogKind::Form && o->info.text == name && !o->closing)
            return ModalResult::None;  // already running modally
    // The window may be deleted while the loop runs, so it is touched afterwards only through this
    // guard.
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    Open& open = push(DialogKind::Form, caption, name);
    open.loop = &loop;
    window->hide();  // modality only changes on a hidden window
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    // A Show handler may already have closed it.
    if (!open.closing) loop.exec();
    // A loop ended by quitting the application counts as cancelled.
    const ModalResult result = open.result == ModalResult::None ? ModalResult::Cancel : open.result;
    // Popped before the window is hidden, so onFinished runs while the window is still shown.
    pop(open);
    if (guard) {
        guard->hide();
        guard->setWindowModality(Qt::NonModal);
    }
    return result;
}

bool DialogHost::endModal(std::string_view name, ModalResult result) {
    // Searches from the innermost record. It ends only the first matching form that is not yet
    // closing, and returns false if there is none.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        Open& o = **it;
        if (o.info.kind != DialogKind::Form || o.info.text != name || o.closing) continue;
        o.closing = true;
        o.result = result;
        if (o.loop) o.loop->exit(0);
        return true;
    }
    return false;
}

std::optional<DialogInfo> DialogHost::current() const {
    const Open* o = top();
    if (!o) return std::nullopt;
    return o->info;
}

// Looks only at the last record, even when a record below it is still open. True means that record
// has been told to close but its exec or loop has not yet returned.
bool DialogHost::closingOnTop() const {
    return !stack_.empty() && stack_.back()->closing;
}

std::string DialogHost::answer(std::string_view reply) {
    Open* o = top();
    if (!o) return "no dialog";
    switch (o->info.kind) {
        case DialogKind::Message: {
            if (reply != "ok" && reply != "cancel") return "bad answer";
            if (reply == "cancel" && !o->hasCancel) return "no cancel button";
            if (!o->box) return "no dialog";
            QAbstractButton* b =
                o->box->button(reply == "ok" ? QMessageBox::Ok : QMessageBox::Cancel);
            // Set before the click, so top() already skips this box however the click is
            // delivered.
            o->closing = true;
            b->click();
            return {};
        }
        case DialogKind::File:
            if (reply.empty()) return "bad answer";
            if (!o->file) return "no dialog";
            o->answered = true;
            o->closing = true;
            // Any reply other than "cancel" is taken as the chosen path.
            if (reply != "cancel") o->path = std::string(reply);
            // Through QDialog: the path is given, there is nothing to validate.
            static_cast<QDialog*>(o->file.data())
                ->done(reply == "cancel" ? QDialog::Rejected : QDialog::Accepted);
            return {};
        case DialogKind::Form:
            // Only "ok" and "cancel" are accepted; any other reply leaves the form open.
            if (reply == "ok")
                endModal(o->info.text, ModalResult::Ok);
            else if (reply == "cancel")
                endModal(o->info.text, ModalResult::Cancel);
            else
                return "bad answer";
            return {};
    }
    return "bad answer";
}

}  // namespace zm
