/*
 * Connects the command line presenters to the wizard session. CliFrontEnd builds the session
 * around presenters that write to stderr. When destroyed it flushes both streams and gives the
 * session a bounded shutdown. Its search caps the first search at the search page's wait.
 */
#include "cli/CliFrontEnd.h"

namespace cli {

namespace {

// Longest time the session's shutdown is given when the front end is destroyed.
constexpr auto kShutdownWait = std::chrono::seconds(5);

} // namespace

bool PrintingUrlOpener::openUrl(const QUrl& url)
{
    m_err << "lumeris-cli: open " << url.toString() << "\n" << Qt::flush;
    // Returns true after only printing the address to stderr.
    return true;
}

// m_session is declared last, so the presenters it refers to are built before it and destroyed
// after it.
CliFrontEnd::CliFrontEnd(QTextStream& out, QTextStream& err, const QString& userName,
                         const QString& password)
    : m_out(out), m_err(err), m_popups(err), m_login(err, userName, password), m_urls(err),
      m_session({.presenters = {.popups = m_popups,
                                .login = m_login,
                                .files = m_files,
                                .urls = m_urls},
                 .adapters = {}})
{
}

CliFrontEnd::~CliFrontEnd()
{
    m_out << Qt::flush;
    m_err << Qt::flush;
    m_session.shutdown(kShutdownWait);
}

void CliFrontEnd::search(int waitMs, const std::function<bool()>& stopWhen)
{
    // The first search is capped at the page's kSearchWaitMs, while waitMs remains the total time
    // the session collects.
    m_session.search(std::min(waitMs, app::SearchPageFlow::kSearchWaitMs), waitMs, stopWhen);
}

} // namespace cli
