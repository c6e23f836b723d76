/*
 * Holds the decoded frames of one picture and steps through them with a single-shot timer. load
 * replaces the frames and stops playback, and draw restarts at frame 0. Each timeout advances one
 * frame, repaints and rearms the timer with that frame's delay. Painting uses the frame at
 * m_current.
 */
#include "ui/CPictureEx.h"

#include "ui/SkinResources.h"

#include <QPainter>

namespace ui {

CPictureEx::CPictureEx(QWidget* parent) : QWidget(parent)
{
    // Single-shot because every frame has its own delay; scheduleCurrentFrame rearms it for each
    // frame.
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &CPictureEx::showNextFrame);
}

bool CPictureEx::load(const QByteArray& bytes)
{
    stop();
    m_frames = decodePictureFrames(bytes);
    m_background = gifBackgroundColour(bytes);
    m_current = 0;
    update();
    return !m_frames.isEmpty();
}

bool CPictureEx::loadResource(const SkinResources& skin, unsigned int resourceId)
{
    return load(skin.gif(resourceId));
}

void CPictureEx::draw()
{
    stop();
    m_current = 0;
    update();
    if (m_frames.size() > 1)
        scheduleCurrentFrame();
}

void CPictureEx::stop()
{
    m_frameTimer.stop();
}

void CPictureEx::showNextFrame()
{
    // Wraps after the last frame, e.g. frame 4 of 5 becomes 0.
    m_current = (m_current + 1) % int(m_frames.size());
    update();
    scheduleCurrentFrame();
}

void CPictureEx::scheduleCurrentFrame()
{
    m_frameTimer.start(m_frames[m_current].delayMs);
}

void CPictureEx::paintEvent(QPaintEvent*)
{
    if (m_frames.isEmpty())
        return;
    QPainter painter(this);
    if (m_background)
        painter.fillRect(rect(), *m_background);
    const QImage& frame = m_frames[m_current].image;
    QSize size = frame.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), QSizeF(size));
    target.moveCenter(QRectF(rect()).center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
}

} // namespace ui
