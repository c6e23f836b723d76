#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace app {

// Extra manufacturer names the searches accept, from section "SearchBrand" of
// "Brand.ini" in the program folder: Brand1, Brand2, ... up to the first missing or
// empty entry; each as UTF-8 of at most 255 bytes. Empty when the file is missing.
QList<QByteArray> loadBrandList(const QString& programFolder);

} // namespace app
