#pragma once

#include "app/startup/ResourceLibrary.h"

#include <QByteArray>
#include <QPixmap>

namespace ui {

// The skin's pictures as the window draws them: bitmaps of the "Setup" resource library
// at the screen's device pixel ratio, and its "Gif" animations. When the library is not
// loaded (or lacks an id) both come back empty and the controls fall back to a plain look.
class SkinResources final
{
public:
    // Copies the loaders of the library, so build it after ResourceLibrary::bind.
    explicit SkinResources(const app::ResourceLibrary& library);
    // Draws through these loaders; either may be null (tests stand in for the library).
    SkinResources(app::ResLoadBitmapFunction bitmapLoader, app::ResLoadGifFunction gifLoader);

    bool available() const;
    // The bitmap of that id drawn at devicePixelRatio; a null pixmap when missing.
    QPixmap bitmap(unsigned int resourceId, qreal devicePixelRatio = 1.0) const;
    // The bytes of the "Gif" resource of that id; empty when missing.
    QByteArray gif(unsigned int resourceId) const;

private:
    app::ResLoadBitmapFunction m_bitmapLoader;
    app::ResLoadGifFunction m_gifLoader;
};

} // namespace ui
