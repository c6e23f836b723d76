#pragma once

#include "app/controller/Presenters.h"
#include "app/session/WizardSession.h"
#include "cli/StderrPopupPresenter.h"
#include "cli/TerminalLoginPrompt.h"

#include <QTextStream>

namespace cli {

// The command line names its files as arguments: nobody is asked for one.
class NoFileChooser final : public app::FileChooser
{
public:
    std::optional<QString> openFile(const QString&) override { return std::nullopt; }
    std::optional<app::ChosenFile> saveFile(const QString&, const QString&) override
    {
        return std::nullopt;
    }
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
    CliFrontEnd(QTextStream& out, QTextStream& err, const QString& userName = QString(),
                const QString& password = QString());
    // Flushes what the command printed before the session winds down, so that the result
    // is out even when the program does not end normally.
    ~CliFrontEnd();
    CliFrontEnd(const CliFrontEnd&) = delete;
    CliFrontEnd& operator=(const CliFrontEnd&) = delete;

    app::WizardSession& session() { return m_session; }
    StderrPopupPresenter& popups() { return m_popups; }

    // Searches as the search page does and keeps collecting until waitMs have passed in
    // all, or until stopWhen says the wanted camera is there.
    void search(int waitMs, const std::function<bool()>& stopWhen = {});

private:
    QTextStream& m_out;
    QTextStream& m_err;
    StderrPopupPresenter m_popups;
    TerminalLoginPrompt m_login;
    NoFileChooser m_files;
    PrintingUrlOpener m_urls;
    app::WizardSession m_session;
};

} // namespace cli
