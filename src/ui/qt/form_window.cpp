#include "ui/qt/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace zm {

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (de-iconify), not from showing.
    if (!event->spontaneous() && onShown) onShown();
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (onCloseBox) onCloseBox();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter && onEnter()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zm
