#pragma once

#include <QByteArray>
#include <QPixmap>

namespace app {
class ResourceLibrary;
}

namespace ui {

// The skin's pictures as the window draws them: bitmaps of the "Setup" resource library
// at the screen's device pixel ratio, and its "Gif" animations. When the library is not
// loaded (or lacks an id) both come back empty and the controls fall back to a plain look.
class SkinResources final
{
public:
    explicit SkinResources(const app::ResourceLibrary& library);

    bool available() const;
    // The bitmap of that id drawn at devicePixelRatio; a null pixmap when missing.
    QPixmap bitmap(unsigned int resourceId, qreal devicePixelRatio = 1.0) const;
    // The bytes of the "Gif" resource of that id; empty when missing.
    QByteArray gif(unsigned int resourceId) const;

private:
    const app::ResourceLibrary& m_library;
};

} // namespace ui
