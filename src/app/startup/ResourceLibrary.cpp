/*
 * Loads the skin library once and caches its two loader exports.
 */
#include "app/startup/ResourceLibrary.h"

#include "platform/SharedLibrary.h"

namespace app {

ResourceLibrary::ResourceLibrary() = default;
ResourceLibrary::~ResourceLibrary() = default;

int ResourceLibrary::bind(const QString& programFolder)
{
    // Clearing these first means a failed load leaves no loader behind from an earlier bind.
    m_bitmapLoader = nullptr;
    m_gifLoader = nullptr;
    // Assigning to the unique_ptr releases any previously loaded library.
    m_library = platform::SharedLibrary::load(
        programFolder + platform::sharedLibraryFileName(QStringLiteral("Setup")));
    if (!m_library)
        return 0;
    m_bitmapLoader = reinterpret_cast<ResLoadBitmapFunction>(m_library->resolve("Res_LoadBitmap"));
    m_gifLoader = reinterpret_cast<ResLoadGifFunction>(m_library->resolve("Res_LoadGif"));
    // The result reports only the library load. Either loader may still be null if its export is
    // absent.
    return 1;
}

} // namespace app
