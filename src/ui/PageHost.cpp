/*
 * Shows one wizard page at a time as the session asks. The session's pageRequested calls showPage
 * and its exitRequested calls endProgram, while each page's closeRequested goes back to the
 * session's requestExit. Pages are owned in a map keyed by PageId. showPage carries the leaving
 * page's position to the next page, and centres it when no position is stored yet.
 */
#include "ui/PageHost.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "ui/SkinnedWindow.h"

#include <QApplication>
#include <QScreen>

namespace ui {

namespace {

QPoint centredOnPrimaryScreen(QSize size)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the page goes to the origin.
    if (screen == nullptr)
        return {};
    const QRect available = screen->availableGeometry();
    // For an available area of 1920 x 1040 at the origin and a 720 x 480 page: centre (959, 519)
    // less (360, 240) gives (599, 279).
    return available.center() - QPoint(size.width() / 2, size.height() / 2);
}

} // namespace

PageHost::PageHost(app::WizardSession& session) : m_session(session)
{
    connect(&session, &app::WizardSession::pageRequested, this, &PageHost::showPage);
    connect(&session, &app::WizardSession::exitRequested, this, &PageHost::endProgram);
}

PageHost::~PageHost() = default;

void PageHost::addPage(app::PageId id, std::unique_ptr<SkinnedWindow> page)
{
    // A page stays hidden until the session asks for it.
    page->hide();
    connect(page.get(), &SkinnedWindow::closeRequested, &m_session,
            &app::WizardSession::requestExit);
    m_pages[id] = std::move(page);
}

SkinnedWindow* PageHost::page(app::PageId id) const
{
    const auto found = m_pages.find(id);
    return found == m_pages.end() ? nullptr : found->second.get();
}

void PageHost::showPage(app::PageId id)
{
    SkinnedWindow* target = page(id);
    if (target == nullptr) {
        // An unknown id is logged and changes nothing.
        base::DebugLog(2, "Lumeris::No page %d to show.\r\n", static_cast<int>(id));
        return;
    }
    // Only a visible leaving page updates the position; otherwise the last stored one stays.
    if (SkinnedWindow* leaving = m_current ? page(*m_current) : nullptr;
        leaving && leaving->isVisible())
        m_position = leaving->pos();
    target->move(m_position.value_or(centredOnPrimaryScreen(target->size())));
    // The target first: hiding the last visible window first would look like an ending.
    target->show();
    target->raise();
    target->activateWindow();
    for (const auto& [pageId, other] : m_pages) {
        if (pageId != id)
            other->hide();
    }
    m_current = id;
}

void PageHost::endProgram()
{
    for (const auto& entry : m_pages)
        entry.second->hide();
    // The pages are hidden first, and then the event loop returns status 1.
    QCoreApplication::exit(kExitStatus);
}

} // namespace ui
