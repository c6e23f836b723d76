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
extern "C" {
using ResLoadBitmapFunction = int (*)(QImage* bitmap, unsigned int resourceId);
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

    // Loads the library and resolves "Res_LoadBitmap" by name: 1 on success, 0 otherwise.
    int bind(const QString& programFolder);

    bool usesOwnModule() const { return m_library == nullptr; }
    ResLoadBitmapFunction bitmapLoader() const { return m_bitmapLoader; }

private:
    std::unique_ptr<platform::SharedLibrary> m_library;
    ResLoadBitmapFunction m_bitmapLoader = nullptr;
};

} // namespace app
