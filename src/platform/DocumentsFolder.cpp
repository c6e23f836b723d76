/*
 * Returns the platform's writable documents location as Qt reports it.
 */
#include "platform/DocumentsFolder.h"

#include <QStandardPaths>

namespace platform {

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace platform
