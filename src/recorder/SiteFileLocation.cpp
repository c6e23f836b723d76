/*
 * mkdir's result is ignored, so an existing folder is fine. setPath then moves into that folder,
 * so the second folder is created inside the first.
 */
#include "recorder/SiteFileLocation.h"

#include <QDir>

namespace recorder {

QString SiteFileLocation(const QString& documentsFolder)
{
    QDir folder(documentsFolder);
    for (const QString& name : {QStringLiteral("Talvenor"), QStringLiteral("Setting")}) {
        folder.mkdir(name);
        folder.setPath(folder.filePath(name));
    }
    return folder.filePath(QStringLiteral("CMSNewMember.xml"));
}

} // namespace recorder
