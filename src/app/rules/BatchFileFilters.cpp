/*
 * Builds the file dialog filters and the file error texts for batch files from the language
 * tables, with built-in English texts as fallback. sitesFormatOfFilter maps a chosen filter back
 * by rebuilding the same list, so it matches only text produced by siteFileFilters with the same
 * language tables.
 */
#include "app/rules/BatchFileFilters.h"

#include "base/TextLookup.h"

#include <QStringList>

namespace app {

QString cameraSettingsFileFilter(const base::TextLookup& texts)
{
    // Only the label is looked up; the pattern is appended untranslated.
    return texts.LookupText(u"SelectBatchPage", u"CsvFileType",
                            QStringLiteral("CSV (comma-separated)")) +
           QStringLiteral(" (*.csv)");
}

QString siteFileFilters(const base::TextLookup& texts)
{
    const QString document =
        texts.LookupText(u"UI_PopupMessage", u"str29", QStringLiteral("Document"));
    // Both entries share the looked-up word, and ";;" separates the filters in the Qt file
    // dialog's format.
    return QStringLiteral("csv %1 (*.csv);;xml %1 (*.xml)").arg(document);
}

std::optional<batch::MassDeploymentJob::SitesFormat>
sitesFormatOfFilter(const base::TextLookup& texts, const QString& chosenFilter)
{
    using Format = batch::MassDeploymentJob::SitesFormat;
    const QStringList filters = siteFileFilters(texts).split(QStringLiteral(";;"));
    // The first entry (csv) maps to SiteList and the second (xml) to SiteFile. A text not in the
    // list, such as one built under another language, gives nullopt.
    switch (filters.indexOf(chosenFilter)) {
    case 0:
        return Format::SiteList;
    case 1:
        return Format::SiteFile;
    default:
        return std::nullopt;
    }
}

QString firmwareImageFileFilter(const base::TextLookup& texts)
{
    // "(*)" matches any file name.
    return texts.LookupText(u"ImportCameraPage", u"FirmwareFileType",
                            QStringLiteral("Firmware image")) +
           QStringLiteral(" (*)");
}

QString fileNotSavedText(const base::TextLookup& texts, const QString& reason)
{
    // The reason follows on its own line.
    return texts.LookupText(u"UI_PopupMessage", u"FileNotSaved",
                            QStringLiteral("The file could not be saved.")) +
           u'\n' + reason;
}

namespace {

// NoHeader and TooLarge have their own texts. CannotOpen and Ok fall back to the outcome's
// errorText.
QString notReadReason(const base::TextLookup& texts,
                      const batch::MassDeploymentJob::ImportOutcome& outcome)
{
    switch (outcome.code) {
    case batch::CameraSettingsReadCode::NoHeader:
        return texts.LookupText(u"UI_PopupMessage", u"FileEmpty",
                                QStringLiteral("It holds no line: a camera settings file starts "
                                               "with the line of column names."));
    case batch::CameraSettingsReadCode::TooLarge:
        return texts
            .LookupText(u"UI_PopupMessage", u"FileTooLarge",
                        QStringLiteral("It is larger than %1 MB, more than any camera settings "
                                       "file."))
            .replace(QStringLiteral("%1"),
                     QString::number(batch::kMaxCameraSettingsFileBytes / (1024 * 1024)));
    case batch::CameraSettingsReadCode::CannotOpen:
    case batch::CameraSettingsReadCode::Ok:
        break;
    }
    return outcome.errorText;
}

} // namespace

QString fileNotReadText(const base::TextLookup& texts, const QString& path,
                        const batch::MassDeploymentJob::ImportOutcome& outcome)
{
    // Ok gives an empty string, so callers can test the result with isEmpty.
    if (outcome.code == batch::CameraSettingsReadCode::Ok)
        return {};
    // The path is inserted literally into every %1 of the looked-up text, and the reason follows
    // on the next line.
    const QString file = texts
                             .LookupText(u"UI_PopupMessage", u"FileNotRead",
                                         QStringLiteral("The file %1 could not be read."))
                             .replace(QStringLiteral("%1"), path);
    return file + u'\n' + notReadReason(texts, outcome);
}

} // namespace app
