#include "ui/SkinResources.h"

#include "app/ResourceLibrary.h"

#include <QImage>

namespace ui {

SkinResources::SkinResources(const app::ResourceLibrary& library) : m_library(library) {}

bool SkinResources::available() const
{
    return m_library.bitmapLoader() != nullptr;
}

QPixmap SkinResources::bitmap(unsigned int resourceId, qreal devicePixelRatio) const
{
    const app::ResLoadBitmapFunction load = m_library.bitmapLoader();
    if (load == nullptr)
        return {};
    // The ratio travels on the image the library fills; a null image would drop it.
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    if (load(&image, resourceId) == 0 || image.isNull())
        return {};
    return QPixmap::fromImage(image);
}

QByteArray SkinResources::gif(unsigned int resourceId) const
{
    const app::ResLoadGifFunction load = m_library.gifLoader();
    const unsigned char* data = nullptr;
    unsigned int size = 0;
    if (load == nullptr || load(resourceId, &data, &size) == 0 || data == nullptr)
        return {};
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace ui
