#pragma once

#include <functional>
#include <QLabel>
#include <QTimer>

namespace ui {

// A white 11 px line showing the time since start() as "mm:ss", refreshed twice a second
// until stop(); stopped, the time stands still.
class ElapsedTimeLabel final : public QLabel
{
    Q_OBJECT
public:
    // Milliseconds of a steady clock; the label measures the elapsed time with it.
    using Clock = std::function<qint64()>;

    explicit ElapsedTimeLabel(QWidget* parent = nullptr, Clock clock = {});

    void start();
    void stop();

private:
    void showElapsedTime();

    Clock m_clock;
    qint64 m_startedAtMs = 0;
    QTimer m_refresh;
};

// The font and colours of the small windows' text lines.
void applySmallWindowTextLook(QLabel& label);

} // namespace ui
