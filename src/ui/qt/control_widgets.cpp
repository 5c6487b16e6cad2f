/*
 * Painting and layout for three widgets. LampWidget repaints only when its brush actually changes.
 * PictureWidget draws fixed shapes scaled to its size. UpDownWidget places two auto-repeating
 * arrow buttons in its top and bottom halves. Each click steps the position by one, clamps it to
 * [min, max] and then runs onClick, even when clamping left the position unchanged. setPosition
 * and setRange only clamp and never call onClick.
 */
#include "ui/qt/control_widgets.h"

#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace zm {

LampWidget::LampWidget(QWidget* parent) : QWidget(parent) {}

void LampWidget::setBrush(const QColor& colour) {
    if (colour == brush_) return;
    brush_ = colour;
    update();
}

void LampWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is taken off so the 1-pixel pen stays inside the widget, with a floor of 1. For
    // example, a 20×30 widget gives d=19 and a circle at (0,5).
    const int d = std::max(1, std::min(width(), height()) - 1);
    const QRect circle((width() - d) / 2, (height() - d) / 2, d, d);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(brush_);
    p.drawEllipse(circle);
}

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x20, 0x30, 0x60));
    // The globe spans three fifths of the smaller side.
    const int d = std::min(width(), height()) * 3 / 5;
    const QRect globe((width() - d) / 2, (height() - d) / 2, d, d);
    p.setPen(QPen(QColor(0xC0, 0xE0, 0xFF), 1));
    p.setBrush(QColor(0x30, 0x70, 0xC0));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe.adjusted(d / 4, 0, -d / 4, 0));
    p.drawLine(globe.left(), globe.center().y(), globe.right(), globe.center().y());
    p.setPen(QPen(QColor(0xFF, 0xD0, 0x40), 1));
    p.drawEllipse(rect().adjusted(3, height() / 3, -3, -height() / 3));
}

// Members initialise in declaration order. min_ and max_ are set before position_ is clamped
// between them, and max_ is raised to at least min.
UpDownWidget::UpDownWidget(QWidget* parent, int min, int max, int position)
    : QWidget(parent),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)),
      min_(min),
      max_(std::max(min, max)),
      position_(std::clamp(position, min_, max_)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDownWidget::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

void UpDownWidget::setRange(int min, int max) {
    // A max below min collapses the range to the single value min.
    min_ = min;
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

void UpDownWidget::step(int delta) {
    setPosition(position_ + delta);
    if (onClick) onClick();
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
    // With an odd height the lower button gets the extra pixel.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace zm
