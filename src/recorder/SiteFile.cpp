/*
 * Reads and writes the site file on disk around SiteDocument, and performs the site file "Save
 * as". The save loads the file at the extended path, merges the cameras into it, then replaces the
 * file.
 */
#include "recorder/SiteFile.h"

#include "recorder/SaveAsPath.h"

#include <QFile>

namespace recorder {

SiteDocument loadSiteDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SiteDocument();
    return SiteDocument::fromXml(file.readAll());
}

base::FileWriteOutcome saveSiteDocument(const SiteDocument& document, const QString& path)
{
    return base::replaceFileContents(path, document.toXml());
}

SiteFileSaveResult saveSitesAs(const QString& chosenPath,
                               const QList<discovery::CameraRecord>& cameras)
{
    SiteFileSaveResult result{.path = siteFileSaveAsPath(chosenPath), .file = {}};
    SiteDocument document = loadSiteDocument(result.path);
    // On an encryption failure, only errorText is set in the outcome and nothing is written.
    if (!document.addCameras(cameras)) {
        result.file.errorText = QStringLiteral("A camera's password could not be encrypted.");
        return result;
    }
    result.file = saveSiteDocument(document, result.path);
    return result;
}

} // namespace recorder
