#pragma once
// The few widgets Qt lacks: a round lamp, a placeholder picture and a pair of up-down arrows.
#include <QColor>
#include <QWidget>
#include <functional>

class QToolButton;

namespace zm {

// A filled circle, as large as the widget's smaller side, centred.
class LampWidget : public QWidget {
  public:
    explicit LampWidget(QWidget* parent);
    void setBrush(const QColor& colour);
    QColor brush() const { return brush_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brush_ = Qt::white;
};

// Stands in for the pictures of the original windows: a globe under an orbit.
class PictureWidget : public QWidget {
  public:
    explicit PictureWidget(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Two arrow buttons stepping a position within [min, max]; onClick runs after each step, also
// when the position is already at its bound.
class UpDownWidget : public QWidget {
  public:
    UpDownWidget(QWidget* parent, int min, int max, int position);
    int position() const { return position_; }
    void setPosition(int position);
    void setRange(int min, int max);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void step(int delta);

    std::function<void()> onClick;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
    int min_, max_, position_;
};

}  // namespace zm
