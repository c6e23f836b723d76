/*
 * Reads numbered brand names from an optional INI file into UTF-8 byte strings, in key order.
 */
#include "app/startup/BrandList.h"

#include "base/Utf8Text.h"
#include "platform/IniReader.h"

#include <QFileInfo>

namespace app {

QList<QByteArray> loadBrandList(const QString& programFolder)
{
    constexpr qsizetype kNameCapacity = 256;
    const QString file = programFolder + QStringLiteral("Brand.ini");
    QList<QByteArray> brands;
    if (!QFileInfo::exists(file))
        return brands;
    // A missing key yields the empty default, so the first gap ends the list. Brand1, Brand2,
    // Brand4 gives two names.
    for (int number = 1;; ++number) {
        const QString name = platform::readIniString(
            file, u"SearchBrand", QStringLiteral("Brand%1").arg(number), QString(), kNameCapacity);
        if (name.isEmpty())
            break;
        // Names are read with 256 characters of room, then kept to 255 UTF-8 bytes.
        brands.append(base::utf8Truncated(name, kNameCapacity - 1));
    }
    return brands;
}

} // namespace app
