/*
 * Shows a state mark that stays hidden until showValid sets the state. Each paint draws that
 * state's skin bitmap scaled to the widget, or a vector tick or cross when the bitmap is missing.
 */
#include "ui/ValidityMark.h"

#include "ui/SkinPalette.h"
#include "ui/SkinResources.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

constexpr unsigned int kValidBitmap = 10069;
constexpr unsigned int kInvalidBitmap = 10068;

} // namespace

ValidityMark::ValidityMark(const SkinResources& skin, QWidget* parent)
    : QWidget(parent), m_skin(skin)
{
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void ValidityMark::showValid(bool valid)
{
    m_valid = valid;
    // The accessible name carries the state that the picture shows only by shape and colour.
    setAccessibleName(valid ? tr("valid") : tr("invalid"));
    show();
    update();
}

void ValidityMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The bitmap is fetched on every paint at the current pixel ratio, so moving to another screen
    // needs no reset.
    const QPixmap bitmap =
        m_skin.bitmap(m_valid ? kValidBitmap : kInvalidBitmap, devicePixelRatioF());
    if (bitmap.isNull()) {
        paintPlain(painter);
        return;
    }
    painter.drawPixmap(rect(), bitmap);
}

// A tick or a cross on a disc of the state's colour.
void ValidityMark::paintPlain(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_valid ? palette::kSuccess : palette::kError);
    painter.drawEllipse(disc);
    QPen stroke(palette::kPrimaryText, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(stroke);
    // Both glyph coordinates scale with the disc's width, so the mark is centred only in a square
    // widget.
    const qreal w = disc.width();
    const QPointF origin = disc.topLeft();
    QPainterPath glyph;
    if (m_valid) {
        glyph.moveTo(origin + QPointF(w * 0.28, w * 0.52));
        glyph.lineTo(origin + QPointF(w * 0.44, w * 0.68));
        glyph.lineTo(origin + QPointF(w * 0.72, w * 0.34));
    } else {
        // moveTo starts the second stroke, so the two diagonals stay separate.
        glyph.moveTo(origin + QPointF(w * 0.32, w * 0.32));
        glyph.lineTo(origin + QPointF(w * 0.68, w * 0.68));
        glyph.moveTo(origin + QPointF(w * 0.68, w * 0.32));
        glyph.lineTo(origin + QPointF(w * 0.32, w * 0.68));
    }
    painter.drawPath(glyph);
}

} // namespace ui
