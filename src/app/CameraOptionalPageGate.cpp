#include "app/CameraOptionalPageGate.h"

#include "app/WizardController.h"
#include "discovery/CameraRecord.h"
#include "http/CDiscoverySetting.h"
#include "http/CMSNSetting.h"

namespace app {

namespace {

int readSettings(http::CSettingBase& settings, const discovery::CameraRecord& camera)
{
    return settings.Query(camera.cgiScheme(), camera.ipAddress(), camera.cgiPort(),
                          camera.credentials.userName.text(), camera.credentials.password.text());
}

} // namespace

bool CameraOptionalPageGate::isAvailable(PageId page)
{
    const discovery::CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return false;
    if (page == PageId::InternetDiscovery) {
        http::CDiscoverySetting discovery;
        return readSettings(discovery, *camera) == base::result::CONNECTION_SUCCESS;
    }
    if (page == PageId::MsnSetting) {
        http::CMSNSetting msn;
        return readSettings(msn, *camera) == base::result::CONNECTION_SUCCESS;
    }
    return false;
}

PageId CameraOptionalPageGate::backPage(PageId page) const
{
    const auto found = m_backPages.find(page);
    return found == m_backPages.end() ? PageId::Search : found->second;
}

} // namespace app
