/*
 * Builds the shared start-up state in one constructor pass and hands it out only through start.
 * Member initialisers run in declaration order, so the brand list and language table read
 * m_programFolder after it is set. The body then picks the start-up language, stores it as
 * "LangID" and points the text lookup at its file. Last, it binds the skin library. changeLanguage
 * later reuses the same useLanguage step.
 */
#include "app/startup/ApplicationState.h"

#include "app/startup/BrandList.h"
#include "app/startup/LanguageSelection.h"

namespace app {

QString productVersionText(const QString& buildVersion)
{
    return buildVersion.isEmpty() ? QStringLiteral("v1.1.1.0") : buildVersion;
}

std::unique_ptr<ApplicationState> ApplicationState::start(platform::SettingsStore& settings,
                                                          const Environment& environment)
{
    // The constructor is private, so std::make_unique cannot reach it and new is called here.
    return std::unique_ptr<ApplicationState>(new ApplicationState(settings, environment));
}

ApplicationState::ApplicationState(platform::SettingsStore& settings,
                                   const Environment& environment)
    : m_settings(settings), m_programFolder(environment.programFolder),
      m_productVersionText(app::productVersionText(environment.productVersion)),
      m_brandList(loadBrandList(m_programFolder)),
      m_languageTable(base::LanguageTable::load(m_programFolder, environment.systemLanguageId)),
      m_hardwareGuideSkip(settings)
{
    // This runs in the body because it needs the loaded language table. It also writes "LangID" as
    // a side effect.
    const LanguageChoice choice = chooseStartupLanguage(settings, m_languageTable, m_programFolder,
                                                        environment.systemLanguageId);
    useLanguage(choice.id, choice.languageFile);
    m_resourceLibrary.bind(m_programFolder);
}

void ApplicationState::changeLanguage(qint32 languageId)
{
    const LanguageChoice choice =
        app::changeLanguage(m_settings, m_languageTable, m_programFolder, languageId);
    useLanguage(choice.id, choice.languageFile);
}

void ApplicationState::useLanguage(qint32 languageId, const QString& languageFile)
{
    m_languageId = languageId;
    m_texts.setLanguageFile(languageFile);
}

} // namespace app
