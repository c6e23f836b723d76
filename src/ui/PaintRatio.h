#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace ui {

// The device pixel ratio of what the painter really draws on: when a widget is rendered
// into a pixmap the painter is redirected there, and the pixmap's ratio counts.
inline qreal paintRatio(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (engine != nullptr && engine->paintDevice() != nullptr)
        return engine->paintDevice()->devicePixelRatioF();
    return painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
}

} // namespace ui
