/*
 * Resolves the running executable through /proc/self/exe and returns its folder with a trailing
 * slash.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString programFolder()
{
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QString folder = QFileInfo(program.canonicalFilePath()).absolutePath();
    return QDir::fromNativeSeparators(folder) + u'/';
}

} // namespace platform
