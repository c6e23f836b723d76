#pragma once

#include <QString>

namespace app {

class ConfigurationFlows;
class LoginPrompt;
class NetworkPageFlow;
class WizardController;

// What the search page does without drawing: the search run and the Next decision tree
// that checks the selected camera's login (asking again through the login prompt while
// the camera refuses it), reads its configuration and decides the next page.
class SearchPageFlow final
{
public:
    // How a Next action ended.
    enum class NextOutcome
    {
        NotStarted, // no selection, or the camera is no longer listed
        Cancelled,  // the user cancelled the login prompt; the page stays
        Failed,     // the result code was shown; the page stays
        PageShown,  // the controller was asked to show the next page
    };

    // How long the page's search waits for answers before the list shows them.
    static constexpr int kSearchWaitMs = 1000;

    SearchPageFlow(WizardController& controller, ConfigurationFlows& flows,
                   NetworkPageFlow& networkPage, LoginPrompt& login);

    // Empties the camera list and runs the three searches, keeping events flowing for
    // waitMs (the page waits 1000 ms, then lists what was found and keeps adding).
    void runSearch(int waitMs);

    // Next with the camera of the selected row (empty: no selection).
    NextOutcome next(const QString& selectedMac);

    // How the last Next ended, and its result code (0 on success).
    NextOutcome lastOutcome() const { return m_lastOutcome; }
    int lastResult() const { return m_lastResult; }

private:
    NextOutcome runNext(const QString& selectedMac);
    NextOutcome simpleModeShortcut(const QString& mac, bool& handled);
    int checkLogin(const QString& mac, bool& cancelled);
    int readConfiguration(const QString& mac, bool& isVideoServer);
    NextOutcome showOutcome(int code, bool isVideoServer);

    WizardController& m_controller;
    ConfigurationFlows& m_flows;
    NetworkPageFlow& m_networkPage;
    LoginPrompt& m_login;
    NextOutcome m_lastOutcome = NextOutcome::NotStarted;
    int m_lastResult = 0;
};

} // namespace app
