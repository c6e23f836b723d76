/*
 * Picks single values out of param.cgi list answers and maps resolution names to sizes. ParamValue
 * uses IsListParam to cut list values, and ResolutionSize walks kResolutionNames in its order.
 */
#include "http/ParamAnswer.h"

namespace http {

bool IsListParam(QByteArrayView name)
{
    return name == QByteArrayView("Properties.Image.Format") ||
           name == QByteArrayView("Image.I0.Appearance.Resolution") ||
           name == QByteArrayView("Properties.Audio.Format");
}

std::optional<QByteArray> ParamValue(QByteArrayView answer, QByteArrayView name)
{
    const qsizetype zero = answer.indexOf('\0');
    const QByteArrayView text = zero < 0 ? answer : answer.first(zero);
    const QByteArray marker = "root." + name.toByteArray() + '=';
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    QByteArrayView value = text.sliced(at + marker.size());
    const qsizetype lineEnd = value.indexOf('\n');
    if (lineEnd >= 0)
        value = value.first(lineEnd);
    // Example: "root.Properties.Image.Format=jpeg,h264" gives "jpeg".
    if (IsListParam(name)) {
        const qsizetype comma = value.indexOf(',');
        if (comma >= 0)
            value = value.first(comma);
    }
    return value.toByteArray();
}

QSize ResolutionSize(QByteArrayView resolution)
{
    // The first name contained anywhere wins, so "svga" yields 800 x 600 before "vga" can match.
    for (const ResolutionName& entry : kResolutionNames) {
        if (resolution.contains(QByteArrayView(entry.name)))
            return QSize(entry.width, entry.height);
    }
    return QSize(1920, 1080);
}

} // namespace http
