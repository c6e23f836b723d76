/*
 * Draws fake skin bitmaps in code so widget tests can run without the skin library. loadBitmap
 * splits an id into a family (id / 10) and a state (id % 10). It rejects ids outside the Family
 * range or with a state past Pressed. For the rest it paints that family's plate, sized by
 * familySize, into a transparent image at the pixel ratio of the image passed in. buttonLook
 * builds a ui::PictureLook whose four bitmap ids follow the same family * 10 + state rule, so
 * loadBitmap decodes the ids a look names.
 */
#include "FakeSkin.h"

#include "ui/SkinPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace fake_skin {

namespace {

using ui::PictureState;
namespace palette = ui::palette;

// Normal falls out of the switch to the plain accent. Any state value not listed also gets the
// plain accent.
QColor goldOf(PictureState state)
{
    switch (state) {
    case ui::Hover:
        return palette::kAccentHover;
    case ui::Disabled:
        return palette::kDisabledFill;
    case ui::Pressed:
        return palette::kAccentPressed;
    case ui::Normal:
        break;
    }
    return palette::kAccent;
}

void paintPlate(QPainter& painter, QRectF bounds, PictureState state)
{
    // The gradient runs from top to bottom. lighter(100) and darker(100) return the colour
    // unchanged. So a normal plate is light at the top, and a pressed plate is unchanged at the
    // top and darker at the bottom.
    QLinearGradient shine(bounds.topLeft(), bounds.bottomLeft());
    const QColor base = goldOf(state);
    shine.setColorAt(0, base.lighter(state == ui::Pressed ? 100 : 112));
    shine.setColorAt(1, base.darker(state == ui::Pressed ? 112 : 100));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawRoundedRect(bounds, 6, 6);
}

void paintOutline(QPainter& painter, QRectF bounds, PictureState state)
{
    // Disabled outlines get their own grey line. Every other state takes its gold.
    const QColor line = state == ui::Disabled ? QColor(0x5A, 0x64, 0x70) : goldOf(state);
    QColor fill = line;
    // Alpha 0 leaves Normal and Disabled outlines hollow. Hover and Pressed get a faint tint of
    // the line colour.
    fill.setAlpha(state == ui::Hover ? 40 : state == ui::Pressed ? 70 : 0);
    painter.setPen(QPen(line, 1.5));
    painter.setBrush(fill);
    // The 1.5 px pen is centred on the path, so insetting by half its width keeps the whole stroke
    // inside bounds.
    painter.drawRoundedRect(bounds.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
}

QColor windowButtonFill(Family family, PictureState state)
{
    // Only Exit turns red on hover and press. Minimise uses panel colours.
    const bool exit = family == Exit;
    switch (state) {
    case ui::Hover:
        return exit ? QColor(0xE5, 0x53, 0x4B) : palette::kPanelBorder;
    case ui::Pressed:
        return exit ? QColor(0xB8, 0x3A, 0x33) : palette::kPageTop;
    case ui::Disabled:
    case ui::Normal:
        break;
    }
    return palette::kPanel;
}

void paintWindowButton(QPainter& painter, QRectF bounds, Family family, PictureState state)
{
    painter.setPen(QPen(palette::kPanelBorder, 1));
    painter.setBrush(windowButtonFill(family, state));
    // The half-pixel inset puts the 1 px border on pixel centres inside bounds.
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const QColor mark = state == ui::Disabled ? palette::kDisabledFill : palette::kPrimaryText;
    painter.setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = bounds.center();
    // Exit draws a 12 x 12 cross through the centre. Minimise draws a 14 px bar 5 px below the
    // centre.
    if (family == Exit) {
        painter.drawLine(centre + QPointF(-6, -6), centre + QPointF(6, 6));
        painter.drawLine(centre + QPointF(-6, 6), centre + QPointF(6, -6));
    } else {
        painter.drawLine(centre + QPointF(-7, 5), centre + QPointF(7, 5));
    }
}

// The state is ignored. On a 40 x 20 plate the green middle is 24 x 10, leaving a magenta frame
// whose top-left pixel is the key colour.
void paintKeyed(QPainter& painter, QRectF bounds)
{
    painter.fillRect(bounds, Qt::magenta);
    painter.fillRect(bounds.adjusted(8, 5, -8, -5), Qt::green);
}

// The switch has no default, so an unlisted family paints nothing. loadBitmap rejects such ids
// before they get here.
void paintFamily(QPainter& painter, QRectF bounds, Family family, PictureState state)
{
    switch (family) {
    case Primary:
    case Small:
        return paintPlate(painter, bounds, state);
    case Secondary:
        return paintOutline(painter, bounds, state);
    case Exit:
    case Minimise:
        return paintWindowButton(painter, bounds, family, state);
    case Keyed:
        return paintKeyed(painter, bounds);
    }
}

} // namespace

QSize familySize(Family family)
{
    switch (family) {
    case Primary:
        return {96, 34};
    case Secondary:
        return {121, 35};
    case Small:
        return {88, 24};
    case Exit:
        return {60, 37};
    case Minimise:
        return {37, 37};
    case Keyed:
        break;
    }
    // Keyed, and any value outside the enum, gets 40 x 20.
    return {40, 20};
}

int loadBitmap(QImage* image, unsigned int resourceId)
{
    // Example: id 160 gives family 16, which is past Keyed, so nothing is drawn. Id 9 gives family
    // 0, which is below Primary.
    const auto family = Family(resourceId / 10);
    const auto state = PictureState(resourceId % 10);
    if (family < Primary || family > Keyed || state > ui::Pressed)
        return 0;
    // The ratio comes from the image the caller passes, so the caller must set it first. At ratio
    // 2 a Primary plate is 192 x 68 pixels but paints as 96 x 34.
    const qreal ratio = image->devicePixelRatio();
    const QSize size = familySize(family);
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the picture, QPainter scales, so paintFamily draws in logical
    // coordinates.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFamily(painter, QRectF(QPointF(), QSizeF(size)), family, state);
    painter.end();
    *image = picture;
    // On success the caller's image is replaced. On failure it is left as it was and 0 is
    // returned.
    return 1;
}

ui::PictureLook buttonLook(Family family, const QString& text, QPoint topLeft)
{
    ui::PictureLook look;
    // Each id is family * 10 + state. For Primary they fall in the 100s.
    look.normalBitmap = family * 10 + ui::Normal;
    look.hoverBitmap = family * 10 + ui::Hover;
    look.disabledBitmap = family * 10 + ui::Disabled;
    look.pressedBitmap = family * 10 + ui::Pressed;
    look.kindAndFlags = unsigned(ui::PictureKind::HoverButton) | ui::picture_flags::kTextOverBitmap;
    look.style = {.rect = QRect(topLeft, familySize(family)),
                  .text = text,
                  .face = QStringLiteral("Arial"),
                  .size = 10,
                  .bold = true};
    const bool onGold = family == Primary || family == Small;
    look.normalTextColor = onGold ? palette::kTextOnAccent : palette::kPrimaryText;
    // Hover and pressed text reuse the normal colour. The disabled text colour is not set here.
    look.hoverTextColor = look.normalTextColor;
    look.pressedTextColor = look.normalTextColor;
    // A pressed button shifts its text 1 px down.
    look.pressOffset = QPoint(0, 1);
    return look;
}

} // namespace fake_skin
