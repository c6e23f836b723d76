/*
 * Animates a highlight across a bordered track. A 30 ms timer calls advance(), which derives the
 * position from the elapsed time modulo the sweep length, so late ticks never slow the sweep.
 * paintEvent turns the position into a gold gradient band a quarter of the widget's width.
 */
#include "ui/MarqueeStrip.h"

#include "ui/SkinPalette.h"

#include <QLinearGradient>
#include <QPainter>

namespace ui {

namespace {

constexpr int kFrameMs = 30;
constexpr qreal kHighlightShare = 0.25; // of the track's width

} // namespace

MarqueeStrip::MarqueeStrip(QWidget* parent) : QWidget(parent)
{
    m_frameTimer.setInterval(kFrameMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &MarqueeStrip::advance);
}

void MarqueeStrip::start()
{
    // Restarting the elapsed timer sends the sweep back to its start.
    m_sweep.start();
    m_position = 0;
    update();
    m_frameTimer.start();
}

void MarqueeStrip::stop()
{
    m_frameTimer.stop();
}

void MarqueeStrip::advance()
{
    // For example, 2250 ms elapsed gives 750 / 1500 = 0.5, the middle of the sweep.
    m_position = qreal(m_sweep.elapsed() % kSweepMs) / kSweepMs;
    update();
}

void MarqueeStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The half-pixel inset puts the 1 px border on whole pixels.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(palette::kPanelBorder);
    painter.setBrush(palette::kPanel);
    painter.drawRect(track);
    // The highlight enters from the left and leaves on the right.
    const qreal highlight = width() * kHighlightShare;
    // At 0 the band lies wholly left of the track, and at 1 wholly right of it. For a 200 px track
    // the band is 50 px wide and its centre runs from -25 to 225.
    const qreal centre = -highlight / 2 + m_position * (width() + highlight);
    QLinearGradient glow(centre - highlight / 2, 0, centre + highlight / 2, 0);
    QColor clear = palette::kAccent;
    clear.setAlpha(0);
    glow.setColorAt(0, clear);
    glow.setColorAt(0.5, palette::kAccent);
    glow.setColorAt(1, clear);
    painter.fillRect(track.adjusted(1, 1, -1, -1), glow);
}

} // namespace ui
