/*
 * Builds PictureLook values for the skin's labels and buttons. Every button look follows one
 * recipe: four bitmap numbers, the hover-button kind with text over the bitmap, one text colour
 * for the normal, hover and pressed states, and a one-pixel downward shift while pressed. The
 * public button functions differ only in those numbers and the colour.
 */
#include "ui/ControlLooks.h"

namespace ui {

namespace {

// Bitmap numbers for each button state, in the order the brace lists below give them.
struct ButtonBitmaps
{
    unsigned int normal;
    unsigned int hover;
    unsigned int disabled;
    unsigned int pressed;
};

PictureLook buttonLook(const StyleRecord& style, ButtonBitmaps bitmaps, const QColor& textColor)
{
    PictureLook look;
    look.normalBitmap = bitmaps.normal;
    look.hoverBitmap = bitmaps.hover;
    look.disabledBitmap = bitmaps.disabled;
    look.pressedBitmap = bitmaps.pressed;
    look.kindAndFlags = unsigned(PictureKind::HoverButton) | picture_flags::kTextOverBitmap;
    look.style = style;
    look.normalTextColor = textColor;
    look.hoverTextColor = textColor;
    look.pressedTextColor = textColor;
    look.pressOffset = QPoint(0, 1);
    return look;
}

} // namespace

PictureLook labelLook(const StyleRecord& style, const QColor& color, bool wraps)
{
    PictureLook look;
    // Kind and flags share one field, so the word-break bit is ORed onto the kind's value.
    look.kindAndFlags = unsigned(PictureKind::Label) | (wraps ? picture_flags::kWordBreak : 0U);
    look.style = style;
    look.normalTextColor = color;
    return look;
}

PictureLook nextButtonLook(const StyleRecord& style)
{
    // Normal and hover use the same number here, as they do in each button look below.
    return buttonLook(style, {10042, 10042, 10061, 10041}, palette::kTextOnAccent);
}

PictureLook backButtonLook(const StyleRecord& style)
{
    return buttonLook(style, {10040, 10040, 10060, 10039}, palette::kPrimaryText);
}

PictureLook wideButtonLook(const StyleRecord& style)
{
    return buttonLook(style, {10050, 10050, 10063, 10051}, palette::kTextOnAccent);
}

PictureLook smallButtonLook(const StyleRecord& style)
{
    return buttonLook(style, {10052, 10052, 10062, 10053}, palette::kPrimaryText);
}

} // namespace ui
