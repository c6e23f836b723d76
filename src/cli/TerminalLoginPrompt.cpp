/*
 * Answers the camera's login requests. The first request takes the user name and password given on
 * the command line when both are non-empty; every later request, or a first one without both, asks
 * on the terminal. When standard input is not a terminal it returns false instead of waiting for
 * input.
 */
#include "cli/TerminalLoginPrompt.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace cli {

namespace {

QString readLine()
{
    QTextStream in(stdin);
    return in.readLine().trimmed();
}

// Reads a line with the terminal's echo off.
QString readSecretLine()
{
    termios saved{};
    // tcgetattr fails when standard input is not a terminal; then the line is read as it is and no
    // settings are changed.
    const bool isTerminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (isTerminal) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    // The saved settings are restored so echo comes back after the password.
    if (isTerminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return line;
}

} // namespace

TerminalLoginPrompt::TerminalLoginPrompt(QTextStream& err, QString userName, QString password)
    : m_err(err), m_givenUserName(std::move(userName)), m_givenPassword(std::move(password))
{
}

bool TerminalLoginPrompt::ask(QString& userName, QString& password)
{
    ++m_timesAsked;
    // Because calls are counted, a refused command-line login falls through to the terminal
    // instead of being sent again.
    if (m_timesAsked == 1 && !m_givenUserName.isEmpty() && !m_givenPassword.isEmpty()) {
        userName = m_givenUserName;
        password = m_givenPassword;
        return true;
    }
    if (!isatty(STDIN_FILENO))
        return false;
    return askTerminal(userName, password);
}

// Asks until both texts are given, as the login dialog insists; an empty user name
// (or the end of input) cancels.
bool TerminalLoginPrompt::askTerminal(QString& userName, QString& password)
{
    for (;;) {
        m_err << "The camera refused the login. User name (empty to cancel): " << Qt::flush;
        userName = readLine();
        if (userName.isEmpty())
            return false;
        m_err << "Password: " << Qt::flush;
        // The password is read untrimmed, so leading or trailing spaces stay part of it.
        password = readSecretLine();
        // Echo was off, so the newline the user typed was not shown.
        m_err << "\n" << Qt::flush;
        if (!password.isEmpty())
            return true;
        m_err << "Please enter correct username and password.\n";
    }
}

} // namespace cli
