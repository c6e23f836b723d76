#include "app/flows/CameraOptionalPageGate.h"

#include "app/controller/WizardController.h"
#include "base/ResultCodes.h"
#include "camera/CameraRecord.h"
#include "http/NativeCgi.h"

namespace app {

bool CameraOptionalPageGate::isAvailable(PageId page)
{
    if (!m_loadFromCamera.contains(page))
        return true;
    return read(page) == base::result::CONNECTION_SUCCESS;
}

int CameraOptionalPageGate::read(PageId page)
{
    const discovery::CameraRecord* selected = m_controller.selectedCamera();
    if (!selected)
        return base::result::kPending;
    // The reads keep events flowing: work on a copy of the record.
    const discovery::CameraRecord camera = *selected;
    if (page == PageId::InternetDiscovery)
        return readDiscovery(camera);
    if (page == PageId::MsnSetting)
        return readMsn(camera);
    return base::result::kPending;
}

PageId CameraOptionalPageGate::backPage(PageId page) const
{
    const auto found = m_backPages.find(page);
    return found == m_backPages.end() ? PageId::Search : found->second;
}

int CameraOptionalPageGate::readDiscovery(const discovery::CameraRecord& camera)
{
    return m_discovery.Query(camera.cgiScheme(), camera.ipAddress(), camera.cgiPort(),
                             camera.credentials.userName.text(),
                             camera.credentials.password.text());
}

// The MSN page reads msn.cgi itself (the setting object's Query does not contact the
// camera), so the page is offered when that read succeeds.
int CameraOptionalPageGate::readMsn(const discovery::CameraRecord& camera)
{
    m_msn.Reset();
    http::MsnAccount account;
    const int code = http::MsnGet(camera, account);
    if (code == base::result::CONNECTION_SUCCESS)
        m_msn.account() = account;
    return code;
}

} // namespace app
