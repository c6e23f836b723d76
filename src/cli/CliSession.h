#pragma once

#include "app/ApplicationState.h"
#include "app/CameraOptionalPageGate.h"
#include "app/ConfigurationFlows.h"
#include "app/NetworkPageFlow.h"
#include "app/SearchPageFlow.h"
#include "app/StaticIpPageFlow.h"
#include "app/WizardController.h"
#include "cli/StderrPopupPresenter.h"
#include "platform/SettingsStore.h"

#include <memory>

namespace cli {

// The wizard's core as the command line runs it: settings, texts, the controller and the
// page flows, wired as the wizard wires them.
class CliSession final
{
public:
    CliSession(QTextStream& err, app::LoginPrompt& login);
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    app::WizardController& controller() { return m_controller; }
    app::SearchPageFlow& searchPage() { return m_searchPage; }
    app::NetworkPageFlow& networkPage() { return m_networkPage; }
    app::StaticIpPageFlow& staticIpPage() { return m_staticIpPage; }
    StderrPopupPresenter& popups() { return m_popups; }

    // Runs the searches as the search page does and keeps collecting until waitMs have
    // passed in all, or until stopWhen says the wanted camera is there.
    void search(int waitMs, const std::function<bool()>& stopWhen = {});

private:
    platform::SettingsStore m_settings;
    std::unique_ptr<app::ApplicationState> m_application;
    StderrPopupPresenter m_popups;
    app::WizardController m_controller;
    app::ConfigurationFlows m_flows;
    app::StaticIpPageFlow m_staticIpPage;
    app::NetworkPageFlow m_networkPage;
    app::SearchPageFlow m_searchPage;
    app::CameraOptionalPageGate m_optionalPages;
};

} // namespace cli
