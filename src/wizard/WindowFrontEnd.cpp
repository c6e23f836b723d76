#include "wizard/WindowFrontEnd.h"

#include "wizard/WizardPages.h"

namespace wizard {

WindowFrontEnd::WindowFrontEnd()
    : m_session(
          {.presenters = {.popups = m_popups, .login = m_login, .files = m_files, .urls = m_urls},
           .adapters = {}}),
      m_skin(m_session.application().resourceLibrary()), m_pages(m_session)
{
    m_login.attach(m_skin, m_session.texts(), m_popups);
    addWizardPages(m_pages, m_skin, m_session);
}

WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::start()
{
    m_pages.showPage(app::PageId::Welcome);
}

} // namespace wizard
