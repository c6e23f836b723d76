/*
 * Fills a page host with the wizard's pages in one function, building each from the same skin and
 * session, so every caller gets the same set. The hardware guide contributes one page per step.
 */
#include "wizard/WizardPages.h"

#include "app/controller/PageId.h"
#include "app/flows/HardwareGuideFlow.h"
#include "pages/batch/BatchResultPage.h"
#include "pages/batch/ExportCameraPage.h"
#include "pages/batch/ImportCameraPage.h"
#include "pages/batch/SelectBatchPage.h"
#include "pages/CongratulationPage.h"
#include "pages/ConnectionFailurePage.h"
#include "pages/HardwareGuidePage.h"
#include "pages/InternetDiscoveryPage.h"
#include "pages/MsnSettingPage.h"
#include "pages/NetworkPage.h"
#include "pages/SearchPage.h"
#include "pages/SelectModePage.h"
#include "pages/StaticIpPage.h"
#include "pages/WelcomePage.h"
#include "ui/PageHost.h"

namespace wizard {

// Pages are created in a fixed order, and each is handed to the host as a unique_ptr under its
// page id.
void addWizardPages(ui::PageHost& host, const ui::SkinResources& skin, app::WizardSession& session)
{
    host.addPage(app::PageId::Welcome, std::make_unique<pages::WelcomePage>(skin, session));
    // Guide steps run from 1 to kStepCount, so the host gets kStepCount guide pages, each with the
    // id pageOfStep returns and its step number.
    for (int step = 1; step <= app::HardwareGuideFlow::kStepCount; ++step)
        host.addPage(app::HardwareGuideFlow::pageOfStep(step),
                     std::make_unique<pages::HardwareGuidePage>(skin, session, step));
    host.addPage(app::PageId::SelectMode, std::make_unique<pages::SelectModePage>(skin, session));
    host.addPage(app::PageId::Search, std::make_unique<pages::SearchPage>(skin, session));
    host.addPage(app::PageId::Network, std::make_unique<pages::NetworkPage>(skin, session));
    host.addPage(app::PageId::StaticIp, std::make_unique<pages::StaticIpPage>(skin, session));
    host.addPage(app::PageId::Congratulation,
                 std::make_unique<pages::CongratulationPage>(skin, session));
    host.addPage(app::PageId::ConnectionFailure,
                 std::make_unique<pages::ConnectionFailurePage>(skin, session));
    // The internet discovery and MSN setting pages are part of this set too.
    host.addPage(app::PageId::InternetDiscovery,
                 std::make_unique<pages::InternetDiscoveryPage>(skin, session));
    host.addPage(app::PageId::MsnSetting, std::make_unique<pages::MsnSettingPage>(skin, session));
    host.addPage(app::PageId::SelectBatch, std::make_unique<pages::SelectBatchPage>(skin, session));
    host.addPage(app::PageId::ImportCamera,
                 std::make_unique<pages::ImportCameraPage>(skin, session));
    host.addPage(app::PageId::BatchResult, std::make_unique<pages::BatchResultPage>(skin, session));
    host.addPage(app::PageId::ExportCamera,
                 std::make_unique<pages::ExportCameraPage>(skin, session));
}

} // namespace wizard
