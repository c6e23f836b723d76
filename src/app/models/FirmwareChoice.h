#pragma once

#include "batch/FirmwareImages.h"
#include "batch/ImportedRow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace base {
class TextLookup;
}
namespace discovery {
class CameraList;
}
namespace platform {
class SettingsStore;
}

namespace app {

// The images of a firmware upgrade as the import page offers them: one image per model of
// the imported active cameras and one default image for the rest. Every choice is
// remembered in the user settings (per model) and offered again at the next import.
class FirmwareChoice final
{
public:
    FirmwareChoice(platform::SettingsStore& settings, const base::TextLookup& texts);

    // Takes the models of the active rows' cameras and the images remembered for them.
    void loadModels(const QList<batch::ImportListRow>& rows, const discovery::CameraList& cameras);
    // The named models, sorted, each once.
    QStringList models() const;
    const batch::FirmwareImages& images() const { return m_images; }

    void chooseImage(const QString& model, const QString& path);
    void chooseDefaultImage(const QString& path);

    // Why the upgrade cannot start: the models of active cameras that would get no image;
    // empty when every active camera has one.
    QString missingImageReason() const;
    bool isReady() const { return missingImageReason().isEmpty(); }

private:
    platform::SettingsStore& m_settings;
    const base::TextLookup& m_texts;
    QStringList m_activeModels; // sorted, each once; "" for cameras that name no model
    batch::FirmwareImages m_images;
};

} // namespace app
