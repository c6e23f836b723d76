#pragma once

#include "app/OptionalPageGate.h"
#include "http/CDiscoverySetting.h"
#include "http/CMSNSetting.h"

#include <map>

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

    bool isAvailable(PageId page) override;
    void setBackPage(PageId page, PageId backPage) override { m_backPages[page] = backPage; }
    // Where Back leads from the page (the search page unless set).
    PageId backPage(PageId page) const;

    // The internet-discovery settings of the last check of that page (reset when the read
    // failed); it remembers the login for the page's name check and apply.
    http::CDiscoverySetting& discoverySettings() { return m_discovery; }
    // The MSN settings of the last check of that page (empty when the read failed).
    const http::CMSNSetting& msnSettings() const { return m_msn; }

private:
    bool readDiscovery(const discovery::CameraRecord& camera);
    bool readMsn(const discovery::CameraRecord& camera);

    WizardController& m_controller;
    std::map<PageId, PageId> m_backPages;
    http::CDiscoverySetting m_discovery;
    http::CMSNSetting m_msn;
};

} // namespace app
