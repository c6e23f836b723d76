/*
 * Wraps the resource library's bitmap and gif loader functions and turns every failed or missing
 * load into an empty Qt value.
 */
#include "ui/SkinResources.h"

#include <QImage>

namespace ui {

SkinResources::SkinResources(const app::ResourceLibrary& library)
    : SkinResources(library.bitmapLoader(), library.gifLoader())
{
}

SkinResources::SkinResources(app::ResLoadBitmapFunction bitmapLoader,
                             app::ResLoadGifFunction gifLoader)
    : m_bitmapLoader(bitmapLoader), m_gifLoader(gifLoader)
{
}

bool SkinResources::available() const
{
    // Only the bitmap loader decides; a missing gif loader still reads as available.
    return m_bitmapLoader != nullptr;
}

QPixmap SkinResources::bitmap(unsigned int resourceId, qreal devicePixelRatio) const
{
    if (m_bitmapLoader == nullptr)
        return {};
    // The ratio travels on the image the library fills; a null image would drop it.
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    // A zero return and an image the loader left null both count as missing.
    if (m_bitmapLoader(&image, resourceId) == 0 || image.isNull())
        return {};
    return QPixmap::fromImage(image);
}

QByteArray SkinResources::gif(unsigned int resourceId) const
{
    const unsigned char* data = nullptr;
    unsigned int size = 0;
    if (m_gifLoader == nullptr || m_gifLoader(resourceId, &data, &size) == 0 || data == nullptr)
        return {};
    // The bytes are copied, so the result stays valid whatever the library later does with its own
    // buffer.
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace ui
