/*
 * Draws kDotCount dots on a circle, with a gold head that moves one dot on each tick of
 * m_stepTimer. start() puts the head back on the top dot and repaints before the timer runs.
 * advance() moves it on, wrapping after the last dot. paintEvent colours each dot by how many
 * steps it lies behind the head.
 */
#include "ui/BusyRing.h"

#include "ui/SkinPalette.h"

#include <cmath>
#include <numbers>
#include <QPainter>

namespace ui {

namespace {

constexpr int kTurnMs = 1000;
constexpr int kTrailLength = 5; // dots behind the head that fade from gold to the track

QColor dotColour(int behindHead)
{
    // The dot just behind the head is gold at strength 0.8, and the fourth one behind is at 0.2;
    // from the fifth on, a dot is the plain track colour.
    if (behindHead >= kTrailLength)
        return palette::kPanelBorder;
    const qreal strength = 1.0 - qreal(behindHead) / kTrailLength;
    const auto mix = [strength](int accent, int track) {
        return int(std::lround(track + (accent - track) * strength));
    };
    const QColor& gold = palette::kAccent;
    const QColor& track = palette::kPanelBorder;
    return QColor(mix(gold.red(), track.red()), mix(gold.green(), track.green()),
                  mix(gold.blue(), track.blue()));
}

} // namespace

BusyRing::BusyRing(QWidget* parent) : QWidget(parent)
{
    // Integer division gives 1000 / 12 = 83 ms per step, so a full turn takes 996 ms.
    m_stepTimer.setInterval(kTurnMs / kDotCount);
    connect(&m_stepTimer, &QTimer::timeout, this, &BusyRing::advance);
}

void BusyRing::start()
{
    m_step = 0;
    update();
    m_stepTimer.start();
}

void BusyRing::stop()
{
    m_stepTimer.stop();
}

void BusyRing::advance()
{
    m_step = (m_step + 1) % kDotCount;
    update();
}

void BusyRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = std::min(width(), height()) / 2.0;
    const qreal dotRadius = radius / 6;
    const qreal ringRadius = radius - dotRadius;
    for (int dot = 0; dot < kDotCount; ++dot) {
        // Subtracting pi/2 puts dot 0 at the top; because y grows downward, rising angles run
        // clockwise.
        const qreal angle = 2 * std::numbers::pi * dot / kDotCount - std::numbers::pi / 2;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * ringRadius;
        painter.setBrush(dotColour((m_step - dot + kDotCount) % kDotCount));
        painter.drawEllipse(at, dotRadius, dotRadius);
    }
}

} // namespace ui
