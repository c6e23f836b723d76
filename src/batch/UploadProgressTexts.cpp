#include "batch/UploadProgressTexts.h"

#include "base/TextLookup.h"

namespace batch {

// The language file's texts take their values by position (%1, %2), in one pass, so that
// a value is never read as a placeholder or a format.

QString uploadingStateText(const base::TextLookup& texts, int percent)
{
    return texts.LookupText(u"ImportCameraPage", u"UploadingState", QStringLiteral("Uploading %1%"))
        .arg(QString::number(percent));
}

QString uploadProgressText(const base::TextLookup& texts, const QString& progressText, int percent)
{
    return texts.LookupText(u"ImportCameraPage", u"UploadProgressText", QStringLiteral("%1 (%2%)"))
        .arg(progressText, QString::number(percent));
}

} // namespace batch
