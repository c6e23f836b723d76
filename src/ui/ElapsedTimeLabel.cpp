/*
 * Shows the minutes and seconds since start() as text. It reads a clock function, the steady clock
 * unless one is given, each time a 500 ms timer fires. start() records the start time and shows
 * 00:00 at once, so the label never waits for the first tick.
 */
#include "ui/ElapsedTimeLabel.h"

#include <chrono>

namespace ui {

namespace {

constexpr int kRefreshMs = 500;

qint64 steadyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void applySmallWindowTextLook(QLabel& label)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    label.setFont(font);
    label.setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

ElapsedTimeLabel::ElapsedTimeLabel(QWidget* parent, Clock clock)
    : QLabel(parent), m_clock(clock ? std::move(clock) : Clock(steadyClockMs))
{
    applySmallWindowTextLook(*this);
    m_refresh.setInterval(kRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &ElapsedTimeLabel::showElapsedTime);
}

void ElapsedTimeLabel::start()
{
    m_startedAtMs = m_clock();
    showElapsedTime();
    m_refresh.start();
}

void ElapsedTimeLabel::stop()
{
    m_refresh.stop();
}

void ElapsedTimeLabel::showElapsedTime()
{
    // Negative differences clamp to zero. For example, 125400 ms gives 125 s, shown as 02:05;
    // minutes past 99 simply widen the field.
    const qint64 seconds = std::max<qint64>(0, (m_clock() - m_startedAtMs) / 1000);
    setText(QString::asprintf("%02d:%02d", int(seconds / 60), int(seconds % 60)));
}

} // namespace ui
