/*
 * Builds the wizard's core in the order its parts depend on each other. The settings come first,
 * then the started application state, the controller, the configuration flows and each page flow,
 * and each part takes references to those built before it. search runs the search page's search,
 * pumps messages until the total wait is over or stopWhen holds, and then collects all searches.
 */
#include "cli/CliSession.h"

#include "base/PumpMessages.h"
#include "platform/NetworkAdapters.h"
#include "platform/ProductVersion.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemLanguage.h"

#include <QElapsedTimer>

namespace cli {

namespace {

constexpr int kPageSearchWaitMs = 1000;
constexpr int kCollectStepMs = 100;

// m_settings is declared before m_application, so the store is already built when this receives
// it.
std::unique_ptr<app::ApplicationState> startApplication(platform::SettingsStore& settings)
{
    return app::ApplicationState::start(settings,
                                        {.programFolder = platform::programFolder(),
                                         .systemLanguageId = platform::systemDefaultLanguageId(),
                                         .productVersion = platform::productVersion()});
}

} // namespace

CliSession::CliSession(QTextStream& err, app::LoginPrompt& login)
    : m_application(startApplication(m_settings)), m_popups(err),
      m_controller({.application = *m_application,
                    .settings = m_settings,
                    .popups = m_popups,
                    .adapters = &platform::enumerateNetworkAdapters}),
      m_flows(m_controller), m_staticIpPage(m_controller, m_flows),
      m_networkPage(m_controller, m_flows, m_staticIpPage),
      m_searchPage(m_controller, m_flows, m_networkPage, login), m_optionalPages(m_controller)
{
    // Set after construction because the gate is built last, after the controller.
    m_controller.setOptionalPageGate(&m_optionalPages);
}

void CliSession::search(int waitMs, const std::function<bool()>& stopWhen)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The page's own search gets at most 1000 ms. For waitMs 10000, the loop below then pumps in
    // 100 ms steps until 10000 ms have passed in all.
    m_searchPage.runSearch(std::min(waitMs, kPageSearchWaitMs));
    // An empty stopWhen never ends the wait early.
    while (elapsed.elapsed() < waitMs && !(stopWhen && stopWhen()))
        base::PumpMessages(kCollectStepMs);
    // Collects the replies whether the time ran out or stopWhen ended the wait.
    m_controller.searches().collectAll();
}

} // namespace cli
