/*
 * Drives the network selection page without drawing anything. load decides whether the camera's
 * current settings can be kept. If they can, it reads the stream settings and features right away.
 * If not, it preselects the camera's detected network type and proposes a silent static address in
 * the camera's /24. next continues with the kept settings, or hands over to the static IP page.
 * Any other choice switches the camera to DHCP and continues, or shows the connection failure when
 * that request fails.
 */
#include "app/NetworkPageFlow.h"

#include "app/ConfigurationFlows.h"
#include "base/DiagnosticLog.h"
#include "app/FreeAddressSearch.h"
#include "app/HostAnswers.h"
#include "app/ProxyBypass.h"
#include "base/PumpMessages.h"
#include "app/StaticIpPageFlow.h"
#include "app/WizardController.h"
#include "discovery/CameraRecord.h"

namespace app {

namespace {

constexpr int kProbePauseMs = 100;

// Any type text other than these two, including an empty one, falls back to Dhcp.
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
                                 StaticIpPageFlow& staticPage)
    : m_controller(controller), m_flows(flows), m_staticPage(staticPage)
{
}

void NetworkPageFlow::load()
{
    const discovery::CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return;
    // Settings can be kept when the camera was found by UPnP, or when reading its system settings
    // succeeds. Short-circuiting means the system read only happens for cameras not found by UPnP.
    m_canKeepCurrent = camera->foundBy == discovery::CameraRecord::kByUpnp ||
                       m_flows.Cgi_SystemGet() == base::result::CONNECTION_SUCCESS;
    // Fetched again after the system read, so the branches below use the record as it stands after
    // that call.
    camera = m_controller.selectedCamera();
    if (m_canKeepCurrent) {
        m_checkedChoice = Choice::KeepCurrent;
        AddProxyBypass(camera->network.ipAddress.text(), camera->network.subnetMask.text());
        // Kept so that next can hand this exact result to continueAfterConfiguration when the user
        // keeps the current settings, without reading again.
        m_featureListResult = m_controller.readStreamSettingsAndFeatures();
        return;
    }
    m_checkedChoice = choiceForType(camera->status.text.text());
    // The static proposal is only prepared when the current settings cannot be kept.
    proposeStaticAddress();
}

// The first address after the camera's own in its /24 that nobody answers at.
void NetworkPageFlow::proposeStaticAddress()
{
    const discovery::CameraRecord& camera = *m_controller.selectedCamera();
    const QString proposal = freeAddressAfter(
        camera.ipAddress(), &hostAnswers, [] { base::PumpMessages(kProbePauseMs); },
        &proposalWithoutFreeHost);

    discovery::NetworkBlock& settings = m_controller.newNetworkSettings();
    // Reset first so nothing from an earlier proposal survives; only the address type, address,
    // mask, gateway and DNS servers are set.
    settings = discovery::NetworkBlock();
    settings.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    settings.ipAddress.assign(proposal.toLatin1());
    settings.subnetMask = camera.network.subnetMask;
    settings.gateway = camera.network.gateway;
    settings.dns1 = camera.network.dns1;
    settings.dns2 = camera.network.dns2;
}

void NetworkPageFlow::next(Choice choice)
{
    base::DebugLog(2, "Lumeris::Click next button on network select page.");
    // KeepCurrent chosen while m_canKeepCurrent is false is not caught here and falls through to
    // the DHCP path below.
    if (choice == Choice::KeepCurrent && m_canKeepCurrent) {
        m_controller.setWaiting(true);
        m_controller.continueAfterConfiguration(m_featureListResult);
        m_controller.setWaiting(false);
        return;
    }
    if (choice == Choice::StaticIp) {
        m_staticPage.load();
        m_controller.ShowPage(PageId::StaticIp);
        return;
    }
    base::PumpMessages(10);
    m_controller.setWaiting(true);
    const int code = m_flows.SetIPCamDHCP();
    // On failure the waiting state is cleared before the failure is shown; on success it stays set
    // until continuing has returned.
    if (code != base::result::CONNECTION_SUCCESS) {
        m_controller.setWaiting(false);
        m_controller.showConnectionFailure(code);
        return;
    }
    m_controller.continueAfterConfiguration(m_controller.readStreamSettingsAndFeatures());
    m_controller.setWaiting(false);
}

} // namespace app
