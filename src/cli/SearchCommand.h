#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// lumeris-cli search [--wait SECONDS] [--json]: lists the cameras the three searches find.
int runSearchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace cli
