#pragma once

#include "app/session/WizardSession.h"
#include "pages/LoginDialog.h"
#include "ui/DesktopPresenters.h"
#include "ui/MessageBoxPopupPresenter.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"

namespace wizard {

// The window's presenters around the wizard's session, the skin and the pages: the same
// session, verbs and flows as lumeris-cli drives, shown in skinned pages.
class WindowFrontEnd final
{
public:
    WindowFrontEnd();
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Shows the first page.
    void start();
    app::WizardSession& session() { return m_session; }

private:
    ui::MessageBoxPopupPresenter m_popups;
    pages::LoginDialogPrompt m_login;
    ui::DialogFileChooser m_files;
    ui::DesktopUrlOpener m_urls;
    app::WizardSession m_session;
    ui::SkinResources m_skin;
    ui::PageHost m_pages;
};

} // namespace wizard
