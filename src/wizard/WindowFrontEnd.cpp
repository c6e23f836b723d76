#include "wizard/WindowFrontEnd.h"

#include "pages/SearchPage.h"
#include "ui/PageFrame.h"

namespace wizard {

WindowFrontEnd::WindowFrontEnd()
    : m_session(
          {.presenters = {.popups = m_popups, .login = m_login, .files = m_files, .urls = m_urls},
           .adapters = {}}),
      m_skin(m_session.application().resourceLibrary()), m_pages(m_session)
{
    m_login.attach(m_skin, m_session.texts(), m_popups);
    addPages();
}

WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::start()
{
    m_pages.showPage(app::PageId::Welcome);
}

void WindowFrontEnd::addPages()
{
    // The welcome page's own controls come with the page; its frame shows now.
    auto welcome = std::make_unique<ui::PageFrame>(m_skin, m_session.texts(),
                                                   QStringLiteral("WelcomePage.Style"), 10021);
    m_pages.addPage(app::PageId::Welcome, std::move(welcome));
    m_pages.addPage(app::PageId::Search, std::make_unique<pages::SearchPage>(m_skin, m_session));
}

} // namespace wizard
