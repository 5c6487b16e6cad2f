#pragma once
// Everything that runs modally: message boxes, the file dialog and forms shown modally. Each one
// runs a nested event loop (timers and the automation channel keep working) and is kept on a stack
// so that the automation channel can see and answer the most recent one.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/registry.h"

class QEventLoop;
class QFileDialog;
class QMessageBox;
class QWidget;

namespace zm {

enum class DialogKind { Message, File, Form };

struct DialogInfo {
    DialogKind kind = DialogKind::Message;
    std::string caption;
    std::string text;  // message text; the form's name; "open" or "save" for the file dialog
};

class DialogHost {
  public:
    DialogHost();
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    MsgResult messageBox(std::string_view text, std::string_view caption, MsgButtons buttons);
    std::optional<std::string> chooseFile(std::string_view title, bool save);
    // Shows the window application-modal until endModal(); the close box ends it with Cancel.
    ModalResult showModal(QWidget* window, std::string_view name, std::string_view caption);
    // Ends the modal loop of the form; false when the form is not running modally.
    bool endModal(std::string_view name, ModalResult result);

    // The most recent dialog that is still open.
    std::optional<DialogInfo> current() const;
    // Closes the current dialog as the user would: "ok" or "cancel" for a message box or form,
    // a path or "cancel" for the file dialog. Returns "" when done, else why not.
    std::string answer(std::string_view reply);
    // The innermost dialog has been told to close but its loop has not returned yet.
    bool closingOnTop() const;

    std::function<void()> onOpened;    // a dialog has just been opened
    std::function<void()> onFinished;  // a dialog's loop has returned

  private:
    struct Open;
    Open& push(DialogKind kind, std::string_view caption, std::string_view text);
    void pop(Open& open);
    Open* top() const;

    std::vector<std::unique_ptr<Open>> stack_;
};

}  // namespace zm
