#pragma once

#include <span>

namespace setup {

// A GIF animation drawn at build time (gif/make-gifs.py) and compiled into the library.
struct GifResource
{
    unsigned int id = 0;
    const unsigned char* data = nullptr;
    unsigned int size = 0;
};

// Every GIF animation; defined by the source the build generates.
std::span<const GifResource> gifResources();

// The GIF animation of that id, or nullptr when there is none.
const GifResource* findGifResource(unsigned int id);

} // namespace setup
