#pragma once

#include <memory>
#include <QString>

class QImage;

namespace platform {
class SharedLibrary;
}

namespace app {

// The export of the skin resource library: replaces the image held by bitmap with the
// bitmap resource of that id; non-zero on success, 0 when the resource is missing.
// The bitmap is drawn at the device pixel ratio the image carries when it is passed in
// (1 for a default image), so that a caller asks for a scale-2 picture by setting it.
// The second export hands out the bytes of a "Gif" resource: non-zero on success with
// data and size set (the bytes stay valid while the library is loaded), 0 when missing.
extern "C" {
using ResLoadBitmapFunction = int (*)(QImage* bitmap, unsigned int resourceId);
using ResLoadGifFunction = int (*)(unsigned int resourceId, const unsigned char** data,
                                   unsigned int* size);
}

// The skin resource library "Setup", loaded from the program folder for the whole run.
// When it cannot be loaded the program's own resources stand in and there is no loader.
class ResourceLibrary final
{
public:
    ResourceLibrary();
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    // Loads the library and resolves "Res_LoadBitmap" and "Res_LoadGif" by name: 1 when
    // the library loaded, 0 otherwise.
    int bind(const QString& programFolder);

    bool usesOwnModule() const { return m_library == nullptr; }
    ResLoadBitmapFunction bitmapLoader() const { return m_bitmapLoader; }
    ResLoadGifFunction gifLoader() const { return m_gifLoader; }

private:
    std::unique_ptr<platform::SharedLibrary> m_library;
    ResLoadBitmapFunction m_bitmapLoader = nullptr;
    ResLoadGifFunction m_gifLoader = nullptr;
};

} // namespace app
