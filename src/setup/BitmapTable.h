#pragma once

#include <QByteArray>
#include <QSize>
#include <utility>
#include <vector>

namespace setup {

// A value for a placeholder {{NAME}} in an SVG source of art/.
using ArtValue = std::pair<const char*, QByteArray>;

// A bitmap resource: the SVG sources of art/ that are drawn over each other, each over the
// whole bitmap, and the values of their placeholders.
struct BitmapResource
{
    unsigned int id = 0;
    QSize logicalSize;
    std::vector<const char*> layers;
    std::vector<ArtValue> values;
};

// The bitmap resource of that id, or nullptr when there is none.
const BitmapResource* findBitmapResource(unsigned int id);

} // namespace setup
