/*
 * Sends the selected camera its new addressing and finds it again afterwards. Cameras found only
 * by UPnP use CGI requests, and all others use multicast requests. In Simple mode, the camera gets
 * DHCP or a free static address on the PC adapter's subnet. Every step names itself on the waiting
 * window and pumps events between requests, so the interface stays responsive. Worker reads go
 * through runOnCopy.
 */
#include "app/flows/ConfigurationFlows.h"

#include "app/controller/WizardController.h"
#include "app/flows/CameraWorkerRun.h"
#include "app/flows/HostAnswers.h"
#include "app/flows/ProxyBypass.h"
#include "app/rules/FreeAddressSearch.h"
#include "app/rules/SimpleModeAddressing.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "base/WorkerRun.h"
#include "camera/CameraRecord.h"
#include "discovery/CUPnPSearch.h"
#include "http/CgiTarget.h"
#include "http/NativeCgi.h"
#include "protocol/MulticastRequester.h"

#include <chrono>

namespace app {

namespace {

using discovery::CameraRecord;
using discovery::NetworkBlock;
using UnusableAddress = discovery::MulticastRequester::UnusableAddress;

// Each multicast request may wait up to this many seconds for its answer.
constexpr int kRequestBudgetSeconds = 30;
constexpr int kWorkerPollMs = 1000;
constexpr int kProbePauseMs = 100;
// The refresh search's own time limit. The refresh loop gives up after 29 s, before this limit
// runs out.
constexpr int kRefreshTimeLimitMs = 30000;
constexpr auto kRefreshPeriod = std::chrono::seconds(29);

// A network query may leave the camera without a usable address (-5): it is about to get one.
bool queryFailed(int code)
{
    // A network query reporting an unusable address (-5) still lets the flow go on.
    return code != base::result::CONNECTION_SUCCESS && code != base::result::CONNECTION_ILLEGAL_IP;
}

// These two addresses count as no address. A camera found with one makes the refresh keep looking
// and, at the end, fall back to a system.cgi check.
bool isUnsetAddress(const QString& address)
{
    return address == u"192.168.1.245" || address == u"0.0.0.0";
}

} // namespace

// By default, host answers decide which addresses are taken; the second constructor accepts any
// other probe.
ConfigurationFlows::ConfigurationFlows(WizardController& controller)
    : ConfigurationFlows(controller, &hostAnswers)
{
}

ConfigurationFlows::ConfigurationFlows(WizardController& controller, AddressProbe probe)
    : m_controller(controller), m_probe(std::move(probe))
{
}

int ConfigurationFlows::Multicast_Config()
{
    base::DebugLog(1, "Lumeris::Start Multicast_Config.\r\n");
    m_controller.setWaitingStep(WaitingStep::ReadingSettings);
    // New settings from an earlier configuration are discarded before the queries.
    m_controller.newNetworkSettings() = NetworkBlock();
    discovery::MulticastRequester& multicast = m_controller.multicast();
    int code = multicast.Multicast_NetworkQueryReq(kRequestBudgetSeconds);
    if (queryFailed(code))
        return code;
    code = multicast.Multicast_HttpInformQueryReq(kRequestBudgetSeconds);
    if (code != base::result::CONNECTION_SUCCESS)
        return code;
    if (!m_controller.isSimpleMode()) {
        base::DebugLog(1,
                       "Configurate IP camera that search by multicast using professional mode.");
        // In professional mode the flow ends after the net-type detection, with its result.
        return multicast.Multicast_NetTypeDetectReq(kRequestBudgetSeconds);
    }
    return configureSimpleMode(m_controller.selectedMac());
}

int ConfigurationFlows::configureSimpleMode(const QString& mac)
{
    base::DebugLog(1, "Configurate IP camera that search by multicast using simple mode.");
    base::PumpMessages(50);
    base::PumpMessages(50);
    int code = m_controller.multicast().Multicast_NetTypeDetectReq(kRequestBudgetSeconds);
    if (code != base::result::CONNECTION_SUCCESS)
        return code;
    CameraRecord* camera = m_controller.cameras().Lookup(mac);
    if (!camera)
        return base::result::kPending;
    // The camera's stored network block is cleared before its new addressing is chosen.
    camera->network = NetworkBlock();
    // The reply header is copied before any further pumping, which may let replies change the
    // listed record.
    const discovery::FrameHeader pcAdapter = camera->header;
    if (simpleModeUsesDhcp(pcAdapter, camera->status.text.text())) {
        base::DebugLog(1, "Configurate camera to DHCP in simple mode.");
        base::PumpMessages(1000);
        code = SetIPCamDHCP();
    } else {
        base::DebugLog(1, "Configurate camera to Static IP in simple mode.");
        const QString& address = m_controller.chosenAdapterAddress();
        const QString& mask = m_controller.chosenAdapterMask();
        m_controller.setWaitingStep(WaitingStep::FindingFreeAddress);
        // Probes hosts on the chosen adapter's subnet, pumping events for 100 ms between probes.
        const std::optional<NetworkBlock> settings = simpleModeStaticSettings(
            pcAdapter, address, mask, m_probe, [] { base::PumpMessages(kProbePauseMs); });
        // A subnet in which every probed host answers leaves no address to give.
        if (!settings) {
            base::DebugLog(1, "No free address in the subnet of %s/%s.", address, mask);
            // No free address is reported as kPending, and the camera stays unchanged.
            return base::result::kPending;
        }
        m_controller.newNetworkSettings() = *settings;
        base::PumpMessages(1000);
        code = SetIPCamStatic();
    }
    base::DebugLog(1, "SetIPCamDHCP() result - %d", code);
    return code;
}

int ConfigurationFlows::SetIPCamDHCP()
{
    m_controller.setWaitingStep(WaitingStep::SwitchingToDhcp);
    NetworkBlock settings;
    settings.addressType = NetworkBlock::kAddressTypeDhcp;
    return applyAddressing(settings);
}

int ConfigurationFlows::SetIPCamStatic()
{
    // The prepared settings are sent with their address type forced to static.
    NetworkBlock settings = m_controller.newNetworkSettings();
    settings.addressType = NetworkBlock::kAddressTypeStatic;
    m_controller.setWaitingStep(WaitingStep::GivingAddress, settings.ipAddress.text());
    return applyAddressing(settings);
}

int ConfigurationFlows::applyAddressing(const NetworkBlock& settings)
{
    const CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return base::result::kPending;
    const QString mac = camera->macAddress();
    // Only a camera found by UPnP alone goes through CGI. One found by UPnP and multicast has
    // other bits set in foundBy, so it takes the multicast path.
    if (camera->foundBy != CameraRecord::kByUpnp)
        return applyAddressingByMulticast(mac, settings);
    const int code = Cgi_BasicNetworkSet(settings);
    if (code != base::result::CONNECTION_SUCCESS)
        return code;
    m_controller.setWaitingStep(WaitingStep::WaitingForCamera);
    // The camera gets 5 s to restart on its new address before the UPnP search looks for it again.
    base::PumpMessages(5000);
    return RefreshDeviceInfoByValue(mac);
}

int ConfigurationFlows::applyAddressingByMulticast(const QString& mac, const NetworkBlock& settings)
{
    CameraRecord* camera = m_controller.cameras().Lookup(mac);
    // The new settings go into the listed record before the configure request is sent.
    camera->network = settings;
    discovery::MulticastRequester& multicast = m_controller.multicast();
    int code = multicast.Multicast_NetworkConfigureReq(kRequestBudgetSeconds);
    if (code != base::result::CONNECTION_SUCCESS)
        return code;
    m_controller.setWaitingStep(WaitingStep::WaitingForCamera);
    // The camera gets 8 s to apply the settings before it is queried again.
    base::PumpMessages(8000);
    // Only a camera just switched to DHCP may still be waiting for its lease.
    const bool waitsForLease = settings.addressType == NetworkBlock::kAddressTypeDhcp;
    // Only a camera just switched to DHCP is asked again when it reports no usable address yet.
    code = multicast.Multicast_NetworkQueryReq(
        kRequestBudgetSeconds, waitsForLease ? UnusableAddress::AskAgain : UnusableAddress::Final);
    if (queryFailed(code))
        return code;
    m_controller.setWaitingStep(WaitingStep::ReadingSettings);
    code = multicast.Multicast_HttpInformQueryReq(kRequestBudgetSeconds);
    if (code != base::result::CONNECTION_SUCCESS)
        return code;
    base::PumpMessages(50);
    // Looked up again after the requests and pumps instead of reusing the earlier pointer.
    camera = m_controller.cameras().Lookup(mac);
    // The camera's new address and mask are added to the proxy bypass before the system.cgi check
    // reaches it.
    AddProxyBypass(camera->network.ipAddress.text(), camera->network.subnetMask.text());
    base::PumpMessages(50);
    return Cgi_SystemGet();
}

int ConfigurationFlows::Cgi_UPnPConfig()
{
    base::DebugLog(1, "Lumeris::Start Cgi_UPnPConfig.\r\n");
    m_controller.setWaitingStep(WaitingStep::ReadingSettings);
    m_controller.newNetworkSettings() = NetworkBlock();
    int code = Cgi_SystemGet();
    if (code != base::result::CONNECTION_SUCCESS) {
        base::DebugLog(2, "Cgi_SystemGet() error - %d", code);
        return code;
    }
    qint32 addressType = NetworkBlock::kAddressTypeUnknown;
    // The camera's current address type comes back here, and its network block is updated.
    code = Cgi_BasicNetworkGet(addressType);
    if (code != base::result::CONNECTION_SUCCESS) {
        base::DebugLog(2, "Cgi_BasicNetworkGet() error - %d", code);
        return code;
    }
    CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return base::result::kPending;
    // The HTTP service is read only when the record does not show it enabled. This read does not
    // change the flow's result.
    if (!camera->http.isEnabled())
        Cgi_HttpGet();
    if (!m_controller.isSimpleMode()) {
        const bool isStatic = addressType == NetworkBlock::kAddressTypeStatic;
        // Any type other than static, including unknown, is shown as "DHCP".
        m_controller.selectedCamera()->status.text.assign(isStatic ? "StaticIP" : "DHCP");
    }
    return base::result::CONNECTION_SUCCESS;
}

int ConfigurationFlows::RefreshDeviceInfoByValue(const QString& mac)
{
    base::DebugLog(1, "CVelaSetupWizardDlg::RefreshDeviceInfoByValue %s.\r\n", mac);
    const CameraRecord* known = m_controller.cameras().Lookup(mac);
    // Only a camera found by UPnP alone can be found again this way; any other reports a timeout.
    if (!known || known->foundBy != CameraRecord::kByUpnp)
        return base::result::CONNECTION_TIMEOUT;

    std::unique_ptr<discovery::CUPnPSearch> search =
        m_controller.searches().startUpnpSearch(kRefreshTimeLimitMs);
    int code = base::result::CONNECTION_TIMEOUT;
    const auto begin = std::chrono::steady_clock::now();
    // The search is asked about once a second until it finds the camera with a usable address or
    // 29 s pass. Finding it with an unset address keeps the loop going.
    while (code != base::result::CONNECTION_SUCCESS &&
           std::chrono::steady_clock::now() - begin <= kRefreshPeriod) {
        base::DebugLog(1, "Lumeris::Try to find %s from UPnP search.\r\n", mac);
        CameraRecord found;
        if (search->QueryDeviceInfoByValue(mac, found) == 0) {
            const QString address = found.ipAddress();
            CameraRecord* camera = m_controller.cameras().Lookup(mac);
            camera->setIpAddress(address);
            base::PumpMessages(10);
            // The bypass covers just the camera's single address.
            AddProxyBypass(address, kSingleHostMask);
            base::DebugLog(1, "UPnP Search find %s.\r\n", address);
            base::PumpMessages(10);
            if (!m_controller.cameras().Lookup(mac)->http.isEnabled())
                Cgi_HttpGet();
            code = isUnsetAddress(address) ? base::result::CONNECTION_ILLEGAL_IP
                                           : base::result::CONNECTION_SUCCESS;
        }
        base::PumpMessages(1000);
    }
    // The search is handed over instead of deleted, because its discovery thread can take a while
    // to wind down.
    m_controller.searches().retire(std::move(search));
    if (code == base::result::CONNECTION_ILLEGAL_IP)
        code = Cgi_SystemGet();
    return code;
}

int ConfigurationFlows::Cgi_SystemGet()
{
    // The probe runs on a worker with a copy of the record. kBusy is returned when another worker
    // holds the camera.
    return runOnCopy(
        m_controller.cameras(), m_controller.selectedMac(),
        [](CameraRecord& camera) {
            camera.result = http::SystemProbe(http::CgiTarget::of(camera));
        },
        kWorkerPollMs);
}

int ConfigurationFlows::Cgi_BasicNetworkGet(qint32& addressType)
{
    CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return base::result::kPending;
    const int code = http::BasicNetworkGet(*camera);
    // The address type is taken from the record even when the read failed.
    addressType = camera->network.addressType;
    return code;
}

int ConfigurationFlows::Cgi_HttpGet()
{
    CameraRecord* camera = m_controller.selectedCamera();
    return camera ? http::HttpServiceGet(*camera) : base::result::kPending;
}

int ConfigurationFlows::Cgi_BasicNetworkSet(const NetworkBlock& settings)
{
    const CameraRecord* camera = m_controller.selectedCamera();
    return camera ? http::BasicNetworkSet(*camera, settings) : base::result::kPending;
}

} // namespace app
