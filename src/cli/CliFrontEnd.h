#pragma once

#include "app/Presenters.h"
#include "app/WizardSession.h"
#include "cli/StderrPopupPresenter.h"
#include "cli/TerminalLoginPrompt.h"

#include <QTextStream>

namespace cli {

// Files the command line was given: the chooser answers with them instead of asking.
class GivenFileChooser final : public app::FileChooser
{
public:
    void setOpenPath(const QString& path) { m_openPath = path; }
    void setSavePath(const QString& path) { m_savePath = path; }
    std::optional<QString> openFile(const QString& filter) override;
    std::optional<QString> saveFile(const QString& filter, const QString& defaultSuffix) override;

private:
    QString m_openPath;
    QString m_savePath;
};

// The command line opens nothing: it names what the wizard would open.
class PrintingUrlOpener final : public app::UrlOpener
{
public:
    explicit PrintingUrlOpener(QTextStream& err) : m_err(err) {}
    bool openUrl(const QUrl& url) override;

private:
    QTextStream& m_err;
};

// lumeris-cli's presenters around the wizard's session: the commands drive the same
// session, verbs and flows as the window does.
class CliFrontEnd final
{
public:
    // The login given on the command line answers the first refusal (empty: none).
    CliFrontEnd(QTextStream& err, const QString& userName = QString(),
                const QString& password = QString());
    ~CliFrontEnd();
    CliFrontEnd(const CliFrontEnd&) = delete;
    CliFrontEnd& operator=(const CliFrontEnd&) = delete;

    app::WizardSession& session() { return m_session; }
    StderrPopupPresenter& popups() { return m_popups; }
    GivenFileChooser& files() { return m_files; }

    // Searches as the search page does and keeps collecting until waitMs have passed in
    // all, or until stopWhen says the wanted camera is there.
    void search(int waitMs, const std::function<bool()>& stopWhen = {});

private:
    StderrPopupPresenter m_popups;
    TerminalLoginPrompt m_login;
    GivenFileChooser m_files;
    PrintingUrlOpener m_urls;
    app::WizardSession m_session;
};

} // namespace cli
