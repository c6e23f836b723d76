/*
 * Paints the language list's picture strip into a pixmap, one CPicDrawC row per language. The part
 * of a row above kSelectedOffset shows the name in the normal look, and the part below it in the
 * selected look. The pixmap's pixel size is scaled by the device pixel ratio while painting uses
 * logical coordinates, so the strip stays sharp on dense screens.
 */
#include "ui/LanguageStrip.h"

#include "ui/CPicDrawC.h"
#include "ui/SkinPalette.h"

#include <QPainter>

namespace ui {

namespace {

constexpr int kStripWidth = 225;
constexpr int kTextIndent = 6;

void drawVariant(QPainter& painter, const QRect& rect, const QString& name, const QColor& fill,
                 const QColor& text)
{
    painter.fillRect(rect, fill);
    painter.setPen(text);
    // Names too long for the row lose their end to an ellipsis, and the 6 px indent comes off both
    // sides.
    painter.drawText(
        rect.adjusted(kTextIndent, 0, -kTextIndent, 0),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(name, Qt::ElideRight, rect.width() - 2 * kTextIndent));
}

} // namespace

QPixmap renderLanguageStrip(const QList<QString>& names, qreal devicePixelRatio)
{
    const QSize size(kStripWidth, CPicDrawC::kImageCount * CPicDrawC::kRowHeight);
    QPixmap strip(size * devicePixelRatio);
    strip.setDevicePixelRatio(devicePixelRatio);
    strip.fill(palette::kPanel);
    QPainter painter(&strip);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12); // 9 pt on a 96 dpi screen
    painter.setFont(font);
    // Names beyond the strip's row count are dropped; with fewer names, the lower rows keep only
    // the panel fill.
    const int rows = std::min<int>(int(names.size()), CPicDrawC::kImageCount);
    for (int row = 0; row < rows; ++row) {
        if (names[row].isEmpty())
            continue;
        const int top = row * CPicDrawC::kRowHeight;
        drawVariant(painter, QRect(0, top, kStripWidth, CPicDrawC::kSelectedOffset), names[row],
                    palette::kPanel, palette::kPrimaryText);
        drawVariant(painter,
                    QRect(0, top + CPicDrawC::kSelectedOffset, kStripWidth,
                          CPicDrawC::kRowHeight - CPicDrawC::kSelectedOffset),
                    names[row], palette::kAccent, palette::kPageTop);
    }
    return strip;
}

} // namespace ui
