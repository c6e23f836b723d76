/*
 * Draws picture controls by state: bitmap buttons, rounded plain buttons for skins without
 * bitmaps, button text and label text. Each is a free function that takes a painter and wraps its
 * work in save and restore, so the caller's pen, opacity and render hints come back unchanged.
 */
#include "ui/PicturePainting.h"

#include <algorithm>
#include <QImage>
#include <QPainter>

namespace ui {

namespace {

constexpr qreal kPlainButtonRadius = 6;
const QColor kHoverLight(255, 255, 255, 31); // white at about 12 %
const QColor kPressedShade(0, 0, 0, 46);
constexpr qreal kDisabledOpacity = 0.45;

// The bitmap with color laid over its opaque pixels only.
QImage tinted(const QPixmap& bitmap, const QColor& color)
{
    // Premultiplied ARGB is needed for SourceAtop composition. The device pixel ratio is copied so
    // that deviceIndependentSize covers the whole image in logical units.
    QImage image = bitmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(bitmap.devicePixelRatio());
    QPainter painter(&image);
    // SourceAtop paints the colour only where the image already has alpha, so transparent pixels
    // stay transparent and the shape is kept.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRectF(QPointF(), image.deviceIndependentSize()), color);
    return image;
}

QColor plainButtonFill(PictureState state)
{
    switch (state) {
    case Hover:
        return palette::kAccentHover;
    case Disabled:
        return palette::kDisabledFill;
    case Pressed:
        return palette::kAccentPressed;
    case Normal:
        break;
    }
    // Normal falls through to the plain accent.
    return palette::kAccent;
}

} // namespace

void paintBitmapButton(QPainter& painter, const QRect& bounds, const PictureBitmaps& bitmaps,
                       PictureState state, bool lightenHover)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A hover bitmap of its own is drawn plain unless lightenHover is set. A missing hover bitmap
    // means the normal one is drawn lightened, a missing pressed bitmap means it is darkened, and
    // a missing disabled bitmap means it is drawn at 0.45 opacity.
    const QPixmap& own = bitmaps[state];
    const QPixmap& bitmap = own.isNull() ? bitmaps[Normal] : own;
    if (state == Hover && (lightenHover || own.isNull()))
        painter.drawImage(bounds, tinted(bitmap, kHoverLight));
    else if (state == Pressed && own.isNull())
        painter.drawImage(bounds, tinted(bitmap, kPressedShade));
    else {
        if (state == Disabled && own.isNull())
            painter.setOpacity(kDisabledOpacity);
        painter.drawPixmap(bounds, bitmap);
    }
    painter.restore();
}

void paintPlainButton(QPainter& painter, const QRect& bounds, PictureState state)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(plainButtonFill(state));
    painter.drawRoundedRect(QRectF(bounds), kPlainButtonRadius, kPlainButtonRadius);
    painter.restore();
}

QColor plainButtonTextColor(PictureState state)
{
    return state == Disabled ? palette::kDisabledText : palette::kTextOnAccent;
}

int buttonTextWidth(const QRect& bounds)
{
    // Clamped to zero so that bounds narrower than 4 pixels give no negative width.
    return std::max(bounds.width() - 4, 0);
}

void paintButtonText(QPainter& painter, const QRect& bounds, const QString& text, QColor color,
                     QPoint offset)
{
    // The text is elided before the offset is applied, so the press offset moves it without
    // changing its width.
    const QString shown =
        painter.fontMetrics().elidedText(text, Qt::ElideRight, buttonTextWidth(bounds));
    painter.save();
    painter.setPen(color);
    painter.drawText(bounds.translated(offset), Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

void paintLabelText(QPainter& painter, const QRect& bounds, const QString& text, QColor color,
                    bool wordBreak)
{
    // Wrapped text starts at the top, while a single line is centred vertically.
    const int alignment = wordBreak ? Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap
                                    : Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.save();
    painter.setPen(color);
    painter.drawText(bounds, alignment, text);
    painter.restore();
}

} // namespace ui
