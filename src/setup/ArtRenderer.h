#pragma once

#include <QImage>

namespace setup {

struct BitmapResource;

// Draws the layers of a bitmap resource at a device pixel ratio: the image has the logical
// size times the ratio in pixels, carries the ratio and is opaque. A null image when the
// ratio is not a sane positive number or an SVG source is missing or broken.
QImage renderBitmap(const BitmapResource& resource, qreal devicePixelRatio);

} // namespace setup
