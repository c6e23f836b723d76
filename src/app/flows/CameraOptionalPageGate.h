#pragma once

#include "app/controller/OptionalPageGate.h"
#include "http/CDiscoverySetting.h"
#include "http/CMSNSetting.h"

#include <map>
#include <set>

namespace discovery {
struct CameraRecord;
}

namespace app {

class WizardController;

// Offers an optional page when the selected camera's settings it edits can be read:
// internet discovery (Discovery.cgi) or MSN notification (msn.cgi). What the check read
// stays here for the page to show, so the page does not read the camera a second time.
class CameraOptionalPageGate final : public OptionalPageGate
{
public:
    explicit CameraOptionalPageGate(WizardController& controller) : m_controller(controller) {}

    // Once a page has shown what it read, it is offered without reading again until the
    // next camera choice (loadFromCameraAgain), so that it keeps what the user typed.
    bool isAvailable(PageId page) override;
    void setBackPage(PageId page, PageId backPage) override { m_backPages[page] = backPage; }
    // Where Back leads from the page (the search page unless set).
    PageId backPage(PageId page) const;

    // Each time the search page shows: the pages fill their fields from the camera again.
    void loadFromCameraAgain()
    {
        m_loadFromCamera = {PageId::InternetDiscovery, PageId::MsnSetting};
    }
    // Whether the page is to fill its fields from the camera; the answer is given once.
    bool takeLoadFromCamera(PageId page) { return m_loadFromCamera.erase(page) > 0; }

    // Reads the page's settings from the selected camera again: 0 or the read's result code.
    int read(PageId page);

    // The internet-discovery settings of the last read (reset when the read failed); it
    // remembers the login for the page's name check and apply.
    http::CDiscoverySetting& discoverySettings() { return m_discovery; }
    // The MSN settings of the last read (empty when the read failed).
    const http::CMSNSetting& msnSettings() const { return m_msn; }

private:
    int readDiscovery(const discovery::CameraRecord& camera);
    int readMsn(const discovery::CameraRecord& camera);

    WizardController& m_controller;
    std::map<PageId, PageId> m_backPages;
    std::set<PageId> m_loadFromCamera{PageId::InternetDiscovery, PageId::MsnSetting};
    http::CDiscoverySetting m_discovery;
    http::CMSNSetting m_msn;
};

} // namespace app
