#include "app/CameraOptionalPageGate.h"

#include "app/WizardController.h"
#include "base/ResultCodes.h"
#include "discovery/CameraRecord.h"
#include "http/NativeCgi.h"

namespace app {

bool CameraOptionalPageGate::isAvailable(PageId page)
{
    const discovery::CameraRecord* selected = m_controller.selectedCamera();
    if (!selected)
        return false;
    // The reads keep events flowing: work on a copy of the record.
    const discovery::CameraRecord camera = *selected;
    if (page == PageId::InternetDiscovery)
        return readDiscovery(camera);
    if (page == PageId::MsnSetting)
        return readMsn(camera);
    return false;
}

PageId CameraOptionalPageGate::backPage(PageId page) const
{
    const auto found = m_backPages.find(page);
    return found == m_backPages.end() ? PageId::Search : found->second;
}

bool CameraOptionalPageGate::readDiscovery(const discovery::CameraRecord& camera)
{
    return m_discovery.Query(camera.cgiScheme(), camera.ipAddress(), camera.cgiPort(),
                             camera.credentials.userName.text(),
                             camera.credentials.password.text()) ==
           base::result::CONNECTION_SUCCESS;
}

// The MSN page reads msn.cgi itself (the setting object's Query does not contact the
// camera), so the page is offered when that read succeeds.
bool CameraOptionalPageGate::readMsn(const discovery::CameraRecord& camera)
{
    m_msn.Reset();
    http::MsnAccount account;
    if (http::MsnGet(camera, account) != base::result::CONNECTION_SUCCESS)
        return false;
    m_msn.account() = account;
    return true;
}

} // namespace app
