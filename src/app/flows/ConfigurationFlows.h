#pragma once

#include "app/rules/FreeAddressSearch.h"
#include "camera/NetworkBlock.h"

namespace app {

class WizardController;

// The single-camera configuration flows the pages start for the selected camera. Each
// runs on the user-interface thread, keeps its events flowing while it waits, and returns
// a result code; a camera that is not in the list gives -1.
class ConfigurationFlows final
{
public:
    explicit ConfigurationFlows(WizardController& controller);
    ConfigurationFlows(WizardController& controller, AddressProbe probe);

    // Reads the addressing and web services of a camera found by multicast; Simple mode
    // then gives it DHCP or a free static address next to the PC's.
    int Multicast_Config();
    // Reads the system, addressing and web services of a camera found by UPnP.
    int Cgi_UPnPConfig();
    // Apply DHCP, or the static settings of the controller's new network settings.
    int SetIPCamDHCP();
    int SetIPCamStatic();
    // Finds a UPnP camera again (by MAC) after its address changed.
    int RefreshDeviceInfoByValue(const QString& mac);

    // CGI steps on the selected camera.
    int Cgi_SystemGet();
    int Cgi_BasicNetworkGet(qint32& addressType);
    int Cgi_HttpGet();
    int Cgi_BasicNetworkSet(const discovery::NetworkBlock& settings);

private:
    int configureSimpleMode(const QString& mac);
    int applyAddressing(const discovery::NetworkBlock& settings);
    int applyAddressingByMulticast(const QString& mac, const discovery::NetworkBlock& settings);

    WizardController& m_controller;
    AddressProbe m_probe;
};

} // namespace app
