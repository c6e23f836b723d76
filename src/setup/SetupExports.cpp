// The exports of the skin resource library, resolved by name by the wizard.
#include "ArtRenderer.h"
#include "BitmapTable.h"
#include "GifTable.h"

#include <QImage>

#define SETUP_EXPORT extern "C" __attribute__((visibility("default")))

// Replaces the image with the bitmap of that id, drawn at the device pixel ratio the image
// carried; non-zero on success, 0 (and a null image) otherwise.
SETUP_EXPORT int Res_LoadBitmap(QImage* bitmap, unsigned int resourceId)
{
    if (bitmap == nullptr)
        return 0;
    const qreal devicePixelRatio = bitmap->devicePixelRatio();
    *bitmap = QImage();
    const setup::BitmapResource* resource = setup::findBitmapResource(resourceId);
    if (resource == nullptr)
        return 0;
    *bitmap = setup::renderBitmap(*resource, devicePixelRatio);
    return bitmap->isNull() ? 0 : 1;
}

// Hands out the bytes of the GIF animation of that id; they stay valid while the library
// is loaded. Non-zero on success, 0 otherwise (the out-parameters are then left alone).
SETUP_EXPORT int Res_LoadGif(unsigned int resourceId, const unsigned char** data,
                             unsigned int* size)
{
    if (data == nullptr || size == nullptr)
        return 0;
    const setup::GifResource* gif = setup::findGifResource(resourceId);
    if (gif == nullptr)
        return 0;
    *data = gif->data;
    *size = gif->size;
    return 1;
}
