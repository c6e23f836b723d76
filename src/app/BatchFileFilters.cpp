/*
 * Builds the file-dialog filter strings and the save-failure message, each label read from the
 * language lookup with a built-in English default passed along.
 */
#include "app/BatchFileFilters.h"

#include "base/TextLookup.h"

namespace app {

QString cameraSettingsFileFilter(const base::TextLookup& texts)
{
    return texts.LookupText(u"SelectBatchPage", u"CsvFileType",
                            QStringLiteral("CSV (comma-separated)")) +
           QStringLiteral(" (*.csv)");
}

QString siteFileFilters(const base::TextLookup& texts)
{
    const QString document =
        texts.LookupText(u"UI_PopupMessage", u"str29", QStringLiteral("Document"));
    // Both entries share one looked-up word; with "Document" the result is "csv Document
    // (*.csv);;xml Document (*.xml)".
    return QStringLiteral("csv %1 (*.csv);;xml %1 (*.xml)").arg(document);
}

QString firmwareImageFileFilter(const base::TextLookup& texts)
{
    return texts.LookupText(u"ImportCameraPage", u"FirmwareFileType",
                            QStringLiteral("Firmware image")) +
           QStringLiteral(" (*)");
}

QString fileNotSavedText(const base::TextLookup& texts, const QString& reason)
{
    // The reason follows on its own line after the looked-up sentence.
    return texts.LookupText(u"UI_PopupMessage", u"FileNotSaved",
                            QStringLiteral("The file could not be saved.")) +
           u'\n' + reason;
}

} // namespace app
