#include "app/rules/CongratulationSummary.h"

#include "base/TextLookup.h"
#include "camera/CameraRecord.h"

namespace app {

namespace {

constexpr QStringView kSection = u"LumercCongratulationPage";

// A language text with its "%1" and "%2" replaced; the values are never read as a format.
QString withValues(QStringView key, const char* defaultText, const QString& first,
                   const QString& second, const base::TextLookup& texts)
{
    QString line = texts.LookupText(kSection, key, QString::fromUtf8(defaultText));
    const qsizetype firstAt = line.indexOf(u"%1");
    const qsizetype secondAt = line.indexOf(u"%2");
    // Replace the later placeholder first so that the earlier one keeps its place.
    if (secondAt > firstAt) {
        line.replace(secondAt, 2, second);
        if (firstAt >= 0)
            line.replace(firstAt, 2, first);
    } else {
        if (firstAt >= 0)
            line.replace(firstAt, 2, first);
        if (secondAt >= 0)
            line.replace(secondAt, 2, second);
    }
    return line;
}

// "Front door (TRVXA-001)", or the model alone for a camera without a name.
QString cameraTitle(const discovery::CameraRecord& camera)
{
    const QString name = camera.cameraName();
    const QString model = camera.modelName();
    if (name.isEmpty() || model.isEmpty())
        return name.isEmpty() ? model : name;
    return QStringLiteral("%1 (%2)").arg(name, model);
}

} // namespace

QString congratulationSummary(const discovery::CameraRecord* camera, const base::TextLookup& texts)
{
    if (!camera)
        return {};
    return withValues(u"CameraAddressLabel", "%1 is at %2.", cameraTitle(*camera),
                      camera->ipAddress(), texts) +
           u'\n' +
           withValues(u"LiveViewAddressLabel", "Live View opens %1", camera->webAddress(),
                      QString(), texts);
}

} // namespace app
