#pragma once

#include "ui/PictureLook.h"

#include <QImage>
#include <QSize>

// Stands in for the skin library in widget tests. Bitmap id = family * 10 + state
// (PictureState); each family draws plates of its own size and look, each state in its
// own colours, at the device pixel ratio of the image passed in. Other ids are missing.
namespace fake_skin {

enum Family : unsigned int
{
    Primary = 10,   // gold plate, 96 x 34
    Secondary = 11, // gold outline, 121 x 35
    Small = 12,     // gold plate, 88 x 24
    Exit = 13,      // 60 x 37 with a cross
    Minimise = 14,  // 37 x 37 with a bar
    Keyed = 15,     // 40 x 20 magenta with a green middle: the top-left colour is the key
};

int loadBitmap(QImage* image, unsigned int resourceId);

QSize familySize(Family family);
// A button look of the family with its four bitmaps, placed at topLeft.
ui::PictureLook buttonLook(Family family, const QString& text, QPoint topLeft = {});

} // namespace fake_skin
