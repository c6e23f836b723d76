#pragma once

#include <QTimer>
#include <QWidget>

namespace ui {

// A ring of dots with a gold head that goes round once a second: the waiting sign of the
// plain look, where the skin's spinner animation is missing.
class BusyRing : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDotCount = 12;

    explicit BusyRing(QWidget* parent = nullptr);

    void start();
    void stop();
    bool isTurning() const { return m_stepTimer.isActive(); }
    int step() const { return m_step; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    QTimer m_stepTimer;
    int m_step = 0;
};

} // namespace ui
