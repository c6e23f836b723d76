#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// Exit statuses of lumeris-cli.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Runs lumeris-cli with its arguments (the program name first), writing results to out
// and errors to err. Returns the exit status.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);
int runCli(const QStringList& arguments);

} // namespace cli
