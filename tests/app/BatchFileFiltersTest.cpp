/*
 * Tests the dialog filter strings built from a text lookup, and the mapping from a chosen filter
 * back to a sites format. Each test writes a small language file into a temporary folder. It
 * compares a lookup over that file with one that has no file, so both the built-in English names
 * and the translated names are checked.
 */
#include "app/rules/BatchFileFilters.h"

#include "base/TextLookup.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

using Filter = QString (*)(const base::TextLookup&);

// One filter function with its expected output from the built-in texts and from the translated
// file.
struct FilterCase
{
    Filter filter;
    const char* builtIn;
    const char* translated;
};

// A language file that names the types in another language shows those names; without
// one the names are English.
TEST(BatchFileFiltersTest, TypeNamesComeFromTheLanguageFile)
{
    QTemporaryDir folder;
    base::TextLookup translated;
    // The file name is set before the file is written, and the writer takes languageFile(), so
    // both refer to the same path.
    translated.setLanguageFile(folder.filePath(QStringLiteral("Setup_DE.ini")));
    testing_support::writeFile(translated.languageFile(),
                               "[SelectBatchPage]\r\nCsvFileType=CSV (Trennzeichen)\r\n"
                               "[UI_PopupMessage]\r\nstr29=Dokument\r\n"
                               "[ImportCameraPage]\r\nFirmwareFileType=Firmware-Datei\r\n");
    base::TextLookup builtIn;
    // This file is never written, so every name falls back to the built-in English text.
    builtIn.setLanguageFile(folder.filePath(QStringLiteral("missing.ini")));

    // The sites filter joins two entries with the Qt separator ";;", and one translated "Document"
    // text serves both entries.
    const FilterCase cases[] = {
        {&app::cameraSettingsFileFilter, "CSV (comma-separated) (*.csv)",
         "CSV (Trennzeichen) (*.csv)"},
        {&app::siteFileFilters, "csv Document (*.csv);;xml Document (*.xml)",
         "csv Dokument (*.csv);;xml Dokument (*.xml)"},
        {&app::firmwareImageFileFilter, "Firmware image (*)", "Firmware-Datei (*)"},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(c.filter(builtIn), QString::fromUtf8(c.builtIn));
        EXPECT_EQ(c.filter(translated), QString::fromUtf8(c.translated));
    }
}

// The filter picked in the save dialog names the file to write; one the dialog did not
// offer names none.
TEST(BatchFileFiltersTest, ChosenSiteFilterNamesTheFormat)
{
    using Format = batch::MassDeploymentJob::SitesFormat;
    QTemporaryDir folder;
    base::TextLookup translated;
    translated.setLanguageFile(folder.filePath(QStringLiteral("Setup_DE.ini")));
    testing_support::writeFile(translated.languageFile(),
                               "[UI_PopupMessage]\r\nstr29=Dokument\r\n");
    const base::TextLookup builtIn;
    struct Case
    {
        const base::TextLookup* texts;
        const char* filter;
        std::optional<Format> format;
    };
    // Matching depends on the lookup used: with the translated lookup the English xml filter names
    // no format, and an empty filter never does.
    const Case cases[] = {
        {&builtIn, "csv Document (*.csv)", Format::SiteList},
        {&builtIn, "xml Document (*.xml)", Format::SiteFile},
        {&translated, "csv Dokument (*.csv)", Format::SiteList},
        {&translated, "xml Dokument (*.xml)", Format::SiteFile},
        {&translated, "xml Document (*.xml)", std::nullopt},
        {&builtIn, "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::sitesFormatOfFilter(*c.texts, QString::fromUtf8(c.filter)), c.format)
            << c.filter;
}

} // namespace
