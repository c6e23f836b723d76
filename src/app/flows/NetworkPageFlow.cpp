/*
 * Each time a camera is handed over, decides whether its current addressing can be kept and which
 * addressing choice starts checked, and otherwise proposes static settings by probing the camera's
 * subnet for a free host. load stores what the page reads (keepable or not, the checked choice,
 * the no-free-address flag) and the feature-list result. next relies on what load stored and
 * carries out the choice through the controller: keeping, PPPoE and DHCP continue with the
 * configuration, while static IP hands over to the static IP page.
 */
#include "app/flows/NetworkPageFlow.h"

#include "app/controller/WizardController.h"
#include "app/flows/ConfigurationFlows.h"
#include "app/flows/ProxyBypass.h"
#include "app/flows/StaticIpPageFlow.h"
#include "app/rules/FreeAddressSearch.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "camera/CameraRecord.h"

namespace app {

namespace {

// Milliseconds of event pumping at each pause of the free-address search, so events keep being
// handled while addresses are probed.
constexpr int kProbePauseMs = 100;

// Only the exact texts "PPPoE" and "StaticIP" select those two choices; any other text, empty
// included, gives Dhcp.
NetworkPageFlow::Choice choiceForType(const QString& networkType)
{
    if (networkType == u"PPPoE")
        return NetworkPageFlow::Choice::Pppoe;
    if (networkType == u"StaticIP")
        return NetworkPageFlow::Choice::StaticIp;
    return NetworkPageFlow::Choice::Dhcp;
}

} // namespace

NetworkPageFlow::NetworkPageFlow(WizardController& controller, ConfigurationFlows& flows,
                                 StaticIpPageFlow& staticPage, AddressProbe probe)
    : m_controller(controller), m_flows(flows), m_staticPage(staticPage), m_probe(std::move(probe))
{
}

void NetworkPageFlow::load()
{
    // Counted before anything else, so even a load without a selected camera counts as a new
    // hand-over; the flag is cleared so a kept camera never reports an earlier search's result.
    ++m_loadCount;
    m_noFreeAddress = false;
    const discovery::CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return;
    // UPnP cameras can always be kept; because of the short-circuit, the system read runs only for
    // cameras not found by UPnP, and keeping is then possible only when it succeeds.
    m_canKeepCurrent = camera->foundBy == discovery::CameraRecord::kByUpnp ||
                       m_flows.Cgi_SystemGet() == base::result::CONNECTION_SUCCESS;
    // Fetched again after the system read so the address, mask and status used below come from the
    // controller's current record.
    camera = m_controller.selectedCamera();
    if (m_canKeepCurrent) {
        m_checkedChoice = Choice::KeepCurrent;
        AddProxyBypass(camera->network.ipAddress.text(), camera->network.subnetMask.text());
        // The stream settings and features are read now and their result kept, so next hands it on
        // without reading again when the current addressing is kept.
        m_featureListResult = m_controller.readStreamSettingsAndFeatures();
        return;
    }
    m_checkedChoice = choiceForType(camera->status.text.text());
    proposeStaticAddress();
}

void NetworkPageFlow::proposeStaticAddress()
{
    const discovery::CameraRecord& camera = *m_controller.selectedCamera();
    m_controller.setWaitingStep(WaitingStep::FindingFreeAddress);
    m_controller.newNetworkSettings() = proposedStaticSettings(
        camera.ipAddress(), camera.network, m_probe, [] { base::PumpMessages(kProbePauseMs); });
    // An empty proposed address is the only sign that no free host was found.
    m_noFreeAddress = m_controller.newNetworkSettings().ipAddress.text().isEmpty();
}

discovery::NetworkBlock proposedStaticSettings(const QString& cameraAddress,
                                               const discovery::NetworkBlock& current,
                                               const AddressProbe& probe, const ProbePause& pause)
{
    const QString mask = current.subnetMask.text();
    const std::optional<QString> proposal = findFreeAddress(cameraAddress, mask, probe, pause);
    if (!proposal)
        base::DebugLog(1, "No free address to propose in the subnet of %s/%s.", cameraAddress,
                       mask);

    discovery::NetworkBlock settings;
    settings.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    // With no free host, value_or leaves the address empty; the mask, gateway and DNS entries are
    // still copied from the current settings.
    settings.ipAddress.assign(proposal.value_or(QString()).toLatin1());
    settings.subnetMask = current.subnetMask;
    settings.gateway = current.gateway;
    settings.dns1 = current.dns1;
    settings.dns2 = current.dns2;
    return settings;
}

void NetworkPageFlow::next(Choice choice)
{
    base::DebugLog(2, "Lumeris::Click next button on network select page.");
    m_chosenChoice = choice;
    // KeepCurrent is honoured only when load found the addressing keepable; otherwise it is
    // neither PPPoE nor static and falls through to the DHCP switch below.
    if (choice == Choice::KeepCurrent && m_canKeepCurrent) {
        m_controller.setWaiting(WaitingStep::ReadingSettings);
        m_controller.continueAfterConfiguration(PageId::Network, m_featureListResult);
        m_controller.endWaiting();
        return;
    }
    // A camera that dials PPPoE keeps its addressing: nothing is sent to it.
    if (choice == Choice::Pppoe) {
        m_controller.setWaiting(WaitingStep::ReadingSettings);
        m_controller.continueAfterConfiguration(PageId::Network,
                                                m_controller.readStreamSettingsAndFeatures());
        m_controller.endWaiting();
        return;
    }
    if (choice == Choice::StaticIp) {
        m_staticPage.load();
        m_controller.showNext(PageId::Network, PageOutcome::StaticIpChosen);
        return;
    }
    base::PumpMessages(10);
    m_controller.setWaiting(WaitingStep::SwitchingToDhcp);
    const int code = m_flows.SetIPCamDHCP();
    // On failure the waiting indication ends before the failure page shows, and the configuration
    // is not continued.
    if (code != base::result::CONNECTION_SUCCESS) {
        m_controller.endWaiting();
        m_controller.showConnectionFailure(PageId::Network, code);
        return;
    }
    m_controller.continueAfterConfiguration(PageId::Network,
                                            m_controller.readStreamSettingsAndFeatures());
    m_controller.endWaiting();
}

} // namespace app
