#pragma once

#include "ui/SkinPalette.h"
#include "ui/StyleLookup.h"

#include <QColor>
#include <QPoint>
#include <QString>

namespace ui {

// What a skinned picture control shows: a button drawn from bitmaps or a text label.
enum class PictureKind
{
    HoverButton = 0, // lights up under the mouse and shows its pressed bitmap
    Button = 1,      // no hover feedback
    PlainButton = 2, // no hover feedback, arrow cursor
    Label = 3,       // text only (any other kind is drawn as a label as well)
};

// The state whose bitmap and text colour are drawn.
enum PictureState : int
{
    Normal = 0,
    Hover = 1,
    Disabled = 2,
    Pressed = 3,
};

namespace picture_flags {
constexpr unsigned int kKindMask = 0xFFF;
constexpr unsigned int kWordBreak = 0x1000;       // a label wraps its text at words
constexpr unsigned int kTextOverBitmap = 0x10000; // a button draws its text over the bitmap
constexpr unsigned int kToolTip = 0x100000;       // the tooltip text shows on hover
constexpr unsigned int kHandCursor = 0x1000000;   // hand cursor for a label or plain button
} // namespace picture_flags

struct PictureLook
{
    // Bitmap ids of the skin library by state; 0 for none.
    unsigned int normalBitmap = 0;
    unsigned int hoverBitmap = 0;
    unsigned int disabledBitmap = 0;
    unsigned int pressedBitmap = 0;
    unsigned int kindAndFlags = 0; // PictureKind in the low bits, picture_flags above
    // Place (a zero rectangle keeps the control where it is), text and font.
    StyleRecord style;
    QColor hoverTextColor = palette::kPrimaryText;
    QColor normalTextColor = palette::kPrimaryText; // also a label's colour
    QColor disabledTextColor = palette::kDisabledText;
    QColor pressedTextColor = palette::kPrimaryText;
    // Draws the bitmaps with the colour of their top-left pixel as transparent.
    bool transparent = false;
    QPoint pressOffset; // moves the text while pressed
    QString toolTip;
};

} // namespace ui
