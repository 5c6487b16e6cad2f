#pragma once
// The top-level window of one form. It only reports what happens to it; the event binding decides.
#include <QWidget>
#include <functional>

namespace zm {

class FormWindow : public QWidget {
  public:
    FormWindow() = default;

    std::function<void()> onShown;
    // The user asked to close the window (close box, Alt+F4). The window stays open unless the
    // callback hides it.
    std::function<void()> onCloseBox;
    // Enter reached the form: returns true when a default button took it.
    std::function<bool()> onEnter;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zm
