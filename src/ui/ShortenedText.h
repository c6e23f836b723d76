#pragma once

#include <QString>

class QFontMetrics;

namespace ui {

// The text when it fits in width, else its longest beginning that still fits with "..."
// after it ("..." alone when nothing does).
QString shortenedToWidth(const QString& text, const QFontMetrics& metrics, int width);

} // namespace ui
