#pragma once

#include "cli/CommandLine.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// Runs lumeris-cli with its arguments (the program name first), writing results to out
// and errors to err. Returns the exit status.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);
int runCli(const QStringList& arguments);

} // namespace cli
