#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace ui {

// A dark track with a gold highlight that sweeps across it every 1.5 seconds: the
// progress strip of the plain look, where the skin's strip animation is missing.
class MarqueeStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSweepMs = 1500;

    explicit MarqueeStrip(QWidget* parent = nullptr);

    void start();
    void stop();
    bool isMoving() const { return m_frameTimer.isActive(); }
    // Where the highlight's centre is, 0..1 across the track.
    qreal highlightPosition() const { return m_position; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    QTimer m_frameTimer;
    QElapsedTimer m_sweep;
    qreal m_position = 0;
};

} // namespace ui
