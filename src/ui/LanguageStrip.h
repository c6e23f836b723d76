#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

namespace ui {

// The picture strip of the language list, drawn from the language names: one 32-pixel
// row per language (at most 22), its normal look (white on the panel colour) in the
// upper 16 pixels and its selected look (dark on gold) in the lower 16. Rows without a
// name stay blank. 225 x 704 pixels at devicePixelRatio.
QPixmap renderLanguageStrip(const QList<QString>& names, qreal devicePixelRatio);

} // namespace ui
