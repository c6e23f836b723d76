/*
 * Hands the path to xdg-open in a detached process and returns once the launcher has started.
 */
#include "platform/ShellOpen.h"

#include <QProcess>
#include <QStringList>

namespace platform {

bool shellOpen(const QString& filePath, const QString& workingFolder)
{
    if (filePath.isEmpty())
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{filePath},
                                   workingFolder);
}

} // namespace platform
