/*
 * Tracks the firmware image choices for a batch upgrade. loadModels collects the distinct models
 * of active imported rows found in the camera list and reads the images remembered for them.
 * chooseImage and chooseDefaultImage update both the in-memory images and the user settings.
 * missingImageReason checks each active model against images().imageFor. The other calls only
 * reflect the import after loadModels has run, and each loadModels call replaces the earlier
 * images.
 */
#include "app/models/FirmwareChoice.h"

#include "base/AppIdentity.h"
#include "base/TextLookup.h"
#include "camera/CameraList.h"
#include "platform/SettingsStore.h"

namespace app {
namespace {

using platform::SettingsRoot;

// Per-model images sit under this subkey, one value per model named after the model.
QString modelImagesKey()
{
    return base::productKey() + QStringLiteral("\\FirmwareImages");
}

constexpr QStringView kDefaultImageValue = u"DefaultFirmwareImage";

// A missing value reads as an empty path, the same as no choice.
QString remembered(const platform::SettingsStore& settings, const QString& key, QStringView value)
{
    return settings.readString(SettingsRoot::CurrentUser, key, value).value_or(QString());
}

} // namespace

FirmwareChoice::FirmwareChoice(platform::SettingsStore& settings, const base::TextLookup& texts)
    : m_settings(settings), m_texts(texts)
{
}

void FirmwareChoice::loadModels(const QList<batch::ImportListRow>& rows,
                                const discovery::CameraList& cameras)
{
    m_activeModels.clear();
    for (const batch::ImportListRow& row : rows) {
        const discovery::CameraRecord* camera = cameras.Lookup(row.macAddress);
        // Inactive rows and MACs not in the camera list add nothing. A camera without a model name
        // adds "" once.
        if (row.active && camera && !m_activeModels.contains(camera->modelName()))
            m_activeModels.append(camera->modelName());
    }
    m_activeModels.sort();
    // Cleared so images of models from an earlier import do not remain.
    m_images = {};
    m_images.defaultImage = remembered(m_settings, base::productKey(), kDefaultImageValue);
    // The "" entry is not read per model, because models() drops it.
    for (const QString& model : models())
        m_images.byModel.insert(model, remembered(m_settings, modelImagesKey(), model));
}

QStringList FirmwareChoice::models() const
{
    QStringList named = m_activeModels;
    // Drops the "" entry that stands for cameras without a model name.
    named.removeAll(QString());
    return named;
}

void FirmwareChoice::chooseImage(const QString& model, const QString& path)
{
    m_images.byModel.insert(model, path);
    m_settings.writeString(SettingsRoot::CurrentUser, modelImagesKey(), model, path);
}

void FirmwareChoice::chooseDefaultImage(const QString& path)
{
    m_images.defaultImage = path;
    m_settings.writeString(SettingsRoot::CurrentUser, base::productKey(), kDefaultImageValue, path);
}

QString FirmwareChoice::missingImageReason() const
{
    QStringList missing;
    bool unnamedMissing = false;
    for (const QString& model : m_activeModels) {
        // imageFor decides, per model, whether a path exists (including any fallback
        // FirmwareImages applies).
        if (!m_images.imageFor(model).isEmpty())
            continue;
        if (model.isEmpty())
            unnamedMissing = true;
        else
            missing.append(model);
    }
    // Named models take precedence: missing "A" and "B" give "Choose a firmware image for A, B.".
    // Only when none is missing does an unnamed model's lack of an image produce the default-image
    // text.
    if (!missing.isEmpty())
        return m_texts
            .LookupText(u"ImportCameraPage", u"NoFirmwareImage",
                        QStringLiteral("Choose a firmware image for %1."))
            .arg(missing.join(QStringLiteral(", ")));
    if (unnamedMissing)
        return m_texts.LookupText(u"ImportCameraPage", u"NoDefaultFirmwareImage",
                                  QStringLiteral("Choose a default firmware image."));
    return {};
}

} // namespace app
