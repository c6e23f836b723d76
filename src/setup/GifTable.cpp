/*
 * Finds a GIF animation by id with a linear search of gifResources(), giving the first match or
 * nullptr.
 */
#include "GifTable.h"

#include <algorithm>

namespace setup {

const GifResource* findGifResource(unsigned int id)
{
    const std::span<const GifResource> all = gifResources();
    const auto found =
        std::ranges::find_if(all, [id](const GifResource& gif) { return gif.id == id; });
    return found == all.end() ? nullptr : &*found;
}

} // namespace setup
