/*
 * Carries the search page's actions: runSearch empties the camera list and starts the searches
 * under a waiting indication, and next walks the selected camera through the Simple mode shortcut,
 * the login check, the configuration read and the choice of the next page. The waiting indication
 * set by the login check stays on through the configuration read; showOutcome, or the prompt loop
 * before asking, ends it. Each Next records its outcome and result code for the page to read
 * afterwards.
 */
#include "app/flows/SearchPageFlow.h"

#include "app/controller/LoginPrompt.h"
#include "app/controller/WizardController.h"
#include "app/flows/CameraLogin.h"
#include "app/flows/CameraWorkerRun.h"
#include "app/flows/ConfigurationFlows.h"
#include "app/flows/NetworkPageFlow.h"
#include "app/flows/ProxyBypass.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "base/WorkerRun.h"
#include "camera/CameraRecord.h"
#include "camera/DefaultLogin.h"
#include "camera/Ipv4Text.h"
#include "http/ParamCgi.h"

namespace app {

namespace {

using discovery::CameraRecord;

constexpr int kWorkerPollMs = 1000;

// The camera as the login step names it: its name, else its address.
QString shownName(const CameraRecord& camera)
{
    const QString name = camera.cameraName();
    return name.isEmpty() ? camera.ipAddress() : name;
}

// The three refusals that send the user to the login prompt; any other code ends the prompt loop.
bool isLoginRefusal(int code)
{
    return code == base::result::kWrongUserId || code == base::result::kWrongPassword ||
           code == base::result::kNotEnoughPrivilege;
}

} // namespace

SearchPageFlow::SearchPageFlow(WizardController& controller, ConfigurationFlows& flows,
                               NetworkPageFlow& networkPage, LoginPrompt& login)
    : m_controller(controller), m_flows(flows), m_networkPage(networkPage), m_login(login)
{
}

void SearchPageFlow::runSearch(int waitMs)
{
    base::DebugLog(2, "Lumeris::Click search button on search page.");
    m_controller.setWaiting(WaitingStep::Searching);
    // The list is emptied before searching, so only cameras that answer this search are listed.
    m_controller.cameras().clear();
    base::PumpMessages(10);
    m_controller.searches().StartSearch(SearchSession::kAllSearches, waitMs);
    m_controller.endWaiting();
}

SearchPageFlow::NextOutcome SearchPageFlow::next(const QString& selectedMac)
{
    m_lastOutcome = runNext(selectedMac);
    return m_lastOutcome;
}

SearchPageFlow::NextOutcome SearchPageFlow::runNext(const QString& selectedMac)
{
    base::PumpMessages(100);
    if (selectedMac.isEmpty())
        return NextOutcome::NotStarted;
    // A MAC no longer in the list ends with NotStarted, after the searches were already stopped.
    m_controller.searches().StopSearches();
    CameraRecord* camera = m_controller.cameras().Lookup(selectedMac);
    if (!camera)
        return NextOutcome::NotStarted;

    m_controller.selectCamera(selectedMac);
    m_controller.setChosenAdapter(discovery::dottedQuad(camera->header.ipAddress),
                                  discovery::dottedQuad(camera->header.subnetMask));
    base::DebugLog(2, "Lumeris::Click next button on search page (MAC=%s).\r\n", selectedMac);
    // Every Next starts again from the default login, whatever was typed at an earlier prompt.
    camera->credentials.setUserName(discovery::kDefaultUserName);
    camera->credentials.setPassword(discovery::kDefaultPassword);

    if (m_controller.isSimpleMode()) {
        bool handled = false;
        const NextOutcome outcome = simpleModeShortcut(selectedMac, handled);
        // An unhandled shortcut returns NotStarted, which is ignored here; the full login check
        // follows.
        if (handled)
            return outcome;
    }
    bool cancelled = false;
    int code = checkLogin(selectedMac, cancelled);
    // On cancel the refusal code becomes the last result and no configuration is read.
    if (cancelled) {
        m_lastResult = code;
        return NextOutcome::Cancelled;
    }
    base::PumpMessages(500);
    bool isVideoServer = false;
    // The configuration is read only after a successful login; any other code goes straight to
    // showOutcome as a failure.
    if (code == base::result::CONNECTION_SUCCESS)
        code = readConfiguration(selectedMac, isVideoServer);
    return showOutcome(code, isVideoServer);
}

// Cameras found by UPnP, and multicast cameras whose web server answers, need no login
// check in Simple mode.
SearchPageFlow::NextOutcome SearchPageFlow::simpleModeShortcut(const QString& mac, bool& handled)
{
    CameraRecord& camera = *m_controller.cameras().Lookup(mac);
    if (camera.foundBy == CameraRecord::kByMulticast) {
        m_controller.setWaiting(WaitingStep::CheckingLogin, shownName(camera));
        const int code = runOnCopy(m_controller.cameras(), camera.macAddress(),
                                   &workerHttpInformQueryWithLoginCheck, kWorkerPollMs);
        m_controller.endWaiting();
        // A camera that refuses only the user id still counts as answering, so it also takes the
        // shortcut.
        handled = code == base::result::CONNECTION_SUCCESS || code == base::result::kWrongUserId;
    } else {
        // Cameras found otherwise than by multicast or UPnP are not handled here and go through
        // the login check.
        handled = camera.foundBy == CameraRecord::kByUpnp;
    }
    if (!handled)
        return NextOutcome::NotStarted;
    m_lastResult = base::result::CONNECTION_SUCCESS;
    AddProxyBypass(camera.ipAddress(), kSingleHostMask);
    m_controller.showNext(PageId::Search, PageOutcome::Configured);
    return NextOutcome::PageShown;
}

int SearchPageFlow::checkLogin(const QString& mac, bool& cancelled)
{
    CameraRecord& camera = *m_controller.cameras().Lookup(mac);
    m_controller.setWaiting(WaitingStep::CheckingLogin, shownName(camera));
    int code = runOnCopy(m_controller.cameras(), mac, &workerAuthenticate, kWorkerPollMs);
    // Repeats as long as the camera refuses; only a non-refusal code or a cancelled prompt ends
    // it.
    while (isLoginRefusal(code)) {
        m_controller.endWaiting();
        QString userName;
        QString password;
        if (!m_login.ask(userName, password)) {
            base::DebugLog(2, "Lumeris::Click cancel button on login page.");
            cancelled = true;
            return code;
        }
        m_controller.setWaiting(WaitingStep::CheckingLogin, shownName(camera));
        // The typed credentials go into the listed record before the worker runs again, so the
        // next check uses them.
        camera.credentials.setUserName(userName);
        camera.credentials.setPassword(password);
        code = runOnCopy(m_controller.cameras(), mac, &workerAuthenticate, kWorkerPollMs);
    }
    return code;
}

int SearchPageFlow::readConfiguration(const QString& mac, bool& isVideoServer)
{
    const CameraRecord& camera = *m_controller.cameras().Lookup(mac);
    // Devices recognised by model name as param.cgi devices skip the configuration read and count
    // as success.
    isVideoServer = discovery::IsParamCgiDevice(camera.modelName());
    if (isVideoServer)
        return base::result::CONNECTION_SUCCESS;
    return camera.foundBy == CameraRecord::kByUpnp ? m_flows.Cgi_UPnPConfig()
                                                   : m_flows.Multicast_Config();
}

SearchPageFlow::NextOutcome SearchPageFlow::showOutcome(int code, bool isVideoServer)
{
    m_lastResult = code;
    if (code != base::result::CONNECTION_SUCCESS) {
        // The error popup shows only after the waiting indication ends; the page stays.
        m_controller.endWaiting();
        m_controller.showErrorPopup(code);
        return NextOutcome::Failed;
    }
    if (isVideoServer) {
        m_controller.endWaiting();
        m_controller.showNext(PageId::Search, PageOutcome::Configured);
    } else if (m_controller.isSimpleMode()) {
        // In Simple mode the stream settings and features are read while the indication still
        // shows, then configuration continues from the search page.
        const int features = m_controller.readStreamSettingsAndFeatures();
        m_controller.endWaiting();
        m_controller.continueAfterConfiguration(PageId::Search, features);
    } else {
        // The network page is loaded while waiting, since its load may probe the subnet for a free
        // address, and then shown with ChooseAddressing.
        m_networkPage.load();
        m_controller.endWaiting();
        m_controller.showNext(PageId::Search, PageOutcome::ChooseAddressing);
    }
    return NextOutcome::PageShown;
}

} // namespace app
