#include "ArtRenderer.h"

#include "BitmapTable.h"

#include <cmath>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace setup {

namespace {

// Beyond this a caller asks for pictures far larger than any screen needs.
constexpr qreal maximumDevicePixelRatio = 8.0;

bool isDrawableRatio(qreal devicePixelRatio)
{
    return std::isfinite(devicePixelRatio) && devicePixelRatio > 0.0 &&
           devicePixelRatio <= maximumDevicePixelRatio;
}

QByteArray placeholder(const char* name)
{
    return QByteArray("{{") + name + "}}";
}

// The SVG text of a layer with its placeholders filled in: the values of the resource and
// the size of the bitmap in logical units (W, H) and its centre (CX, CY).
QByteArray layerSource(const char* layer, const BitmapResource& resource)
{
    QFile file(QStringLiteral(":/lumeris-setup/art/%1.svg").arg(QLatin1StringView(layer)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray source = file.readAll();
    const QSize size = resource.logicalSize;
    source.replace(placeholder("W"), QByteArray::number(size.width()));
    source.replace(placeholder("H"), QByteArray::number(size.height()));
    source.replace(placeholder("CX"), QByteArray::number(size.width() / 2.0));
    source.replace(placeholder("CY"), QByteArray::number(size.height() / 2.0));
    for (const auto& [name, value] : resource.values)
        source.replace(placeholder(name), value);
    return source;
}

bool drawLayer(QPainter& painter, const QByteArray& source, const QRectF& target)
{
    // A placeholder left over means the table and the source disagree: draw nothing wrong.
    if (source.isEmpty() || source.contains("{{"))
        return false;
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return false;
    renderer.render(&painter, target);
    return true;
}

} // namespace

QImage renderBitmap(const BitmapResource& resource, qreal devicePixelRatio)
{
    if (!isDrawableRatio(devicePixelRatio))
        return {};
    const QSize pixelSize = (QSizeF(resource.logicalSize) * devicePixelRatio).toSize();
    QImage image(pixelSize, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const char* layer : resource.layers) {
        if (!drawLayer(painter, layerSource(layer, resource), QRectF(image.rect())))
            return {};
    }
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace setup
