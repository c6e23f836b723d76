#pragma once

#include "app/controller/LoginPrompt.h"

#include <QTextStream>

namespace cli {

// The login prompt of the command line: answers the first refusal with the login given
// on the command line (if any), then asks on the terminal; without a terminal it cancels.
class TerminalLoginPrompt final : public app::LoginPrompt
{
public:
    TerminalLoginPrompt(QTextStream& err, QString userName, QString password);

    bool ask(QString& userName, QString& password) override;
    int timesAsked() const { return m_timesAsked; }

private:
    bool askTerminal(QString& userName, QString& password);

    QTextStream& m_err;
    QString m_givenUserName;
    QString m_givenPassword;
    int m_timesAsked = 0;
};

} // namespace cli
