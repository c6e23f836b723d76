#pragma once

#include "app/startup/HardwareGuideSkip.h"
#include "app/startup/ResourceLibrary.h"
#include "base/LanguageTable.h"
#include "base/TextLookup.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {
class SettingsStore;
}

namespace app {

enum class WizardMode
{
    Simple = 1,
    Professional = 2,
    MassDeployment = 3
};

// The product version shown on the pages: the build's, or "v1.1.1.0" when it has none.
QString productVersionText(const QString& buildVersion);

// The values every part of the program reads, set once at start-up: the program folder,
// the product version, the extra brand names, the languages on offer and the one in use,
// the skin resource library, the wizard mode and the hardware guide skip flag.
class ApplicationState final
{
public:
    struct Environment
    {
        QString programFolder;    // with a trailing separator
        quint16 systemLanguageId; // Windows language identifier of the system language
        QString productVersion;   // empty when the build carries none
    };

    // Runs the start-up sequence: brand list, language table, product version, language
    // choice (stored as "LangID"), resource library, mode Simple, skip flag.
    static std::unique_ptr<ApplicationState> start(platform::SettingsStore& settings,
                                                   const Environment& environment);

    const QString& programFolder() const { return m_programFolder; }
    const QString& productVersionText() const { return m_productVersionText; }
    const QList<QByteArray>& brandList() const { return m_brandList; }
    const base::LanguageTable& languageTable() const { return m_languageTable; }
    qint32 languageId() const { return m_languageId; }
    const base::TextLookup& texts() const { return m_texts; }
    const ResourceLibrary& resourceLibrary() const { return m_resourceLibrary; }
    HardwareGuideSkip& hardwareGuideSkip() { return m_hardwareGuideSkip; }

    WizardMode wizardMode() const { return m_wizardMode; }
    void setWizardMode(WizardMode mode) { m_wizardMode = mode; }

    // Switches to the language with that id (English when it is not available).
    void changeLanguage(qint32 languageId);

private:
    ApplicationState(platform::SettingsStore& settings, const Environment& environment);
    void useLanguage(qint32 languageId, const QString& languageFile);

    platform::SettingsStore& m_settings;
    QString m_programFolder;
    QString m_productVersionText;
    QList<QByteArray> m_brandList;
    base::LanguageTable m_languageTable;
    qint32 m_languageId = 9;
    base::TextLookup m_texts;
    ResourceLibrary m_resourceLibrary;
    WizardMode m_wizardMode = WizardMode::Simple;
    HardwareGuideSkip m_hardwareGuideSkip;
};

} // namespace app
