/*
 * Assembles the window's front end. The session gets the desktop presenters, the skin is read from
 * the session's resource library, the login prompt is attached and the pages are registered. start
 * then shows the welcome page.
 */
#include "wizard/WindowFrontEnd.h"

#include "pages/batch/BatchResultPage.h"
#include "pages/batch/ExportCameraPage.h"
#include "pages/batch/ImportCameraPage.h"
#include "pages/batch/SelectBatchPage.h"
#include "pages/CongratulationPage.h"
#include "pages/ConnectionFailurePage.h"
#include "pages/HardwareGuidePage.h"
#include "pages/NetworkPage.h"
#include "pages/SearchPage.h"
#include "pages/SelectModePage.h"
#include "pages/StaticIpPage.h"
#include "pages/WelcomePage.h"

namespace wizard {

// Members are built in declaration order: the presenters come before m_session, which is built
// from them, and m_skin and m_pages come after the session they read.
WindowFrontEnd::WindowFrontEnd()
    : m_session(
          {.presenters = {.popups = m_popups, .login = m_login, .files = m_files, .urls = m_urls},
           .adapters = {}}),
      m_skin(m_session.application().resourceLibrary()), m_pages(m_session)
{
    // The login prompt is attached here because it needs m_skin and the session's texts, which
    // exist only after the initializer list.
    m_login.attach(m_skin, m_session.texts(), m_popups);
    addPages();
}

WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::start()
{
    // The Welcome page was added in the constructor, so it is ready to show.
    m_pages.showPage(app::PageId::Welcome);
}

void WindowFrontEnd::addPages()
{
    m_pages.addPage(app::PageId::Welcome, std::make_unique<pages::WelcomePage>(m_skin, m_session));
    // Guide steps run from 1 to kStepCount; each gets the page id that pageOfStep gives it, along
    // with its own step number.
    for (int step = 1; step <= app::HardwareGuideFlow::kStepCount; ++step)
        m_pages.addPage(app::HardwareGuideFlow::pageOfStep(step),
                        std::make_unique<pages::HardwareGuidePage>(m_skin, m_session, step));
    m_pages.addPage(app::PageId::SelectMode,
                    std::make_unique<pages::SelectModePage>(m_skin, m_session));
    m_pages.addPage(app::PageId::Search, std::make_unique<pages::SearchPage>(m_skin, m_session));
    m_pages.addPage(app::PageId::Network, std::make_unique<pages::NetworkPage>(m_skin, m_session));
    m_pages.addPage(app::PageId::StaticIp,
                    std::make_unique<pages::StaticIpPage>(m_skin, m_session));
    m_pages.addPage(app::PageId::Congratulation,
                    std::make_unique<pages::CongratulationPage>(m_skin, m_session));
    m_pages.addPage(app::PageId::ConnectionFailure,
                    std::make_unique<pages::ConnectionFailurePage>(m_skin, m_session));
    m_pages.addPage(app::PageId::SelectBatch,
                    std::make_unique<pages::SelectBatchPage>(m_skin, m_session));
    m_pages.addPage(app::PageId::ImportCamera,
                    std::make_unique<pages::ImportCameraPage>(m_skin, m_session));
    m_pages.addPage(app::PageId::BatchResult,
                    std::make_unique<pages::BatchResultPage>(m_skin, m_session));
    m_pages.addPage(app::PageId::ExportCamera,
                    std::make_unique<pages::ExportCameraPage>(m_skin, m_session));
}

} // namespace wizard
