#include "recorder/SiteFile.h"

#include <QFile>

namespace recorder {

SiteDocument loadSiteDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SiteDocument();
    return SiteDocument::fromXml(file.readAll());
}

batch::FileWriteOutcome saveSiteDocument(const SiteDocument& document, const QString& path)
{
    return batch::replaceFileContents(path, document.toXml());
}

} // namespace recorder
