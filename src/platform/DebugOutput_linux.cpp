#include "platform/DebugOutput.h"

#include <cstdio>

namespace platform {

void writeDebugOutput(const QString& message)
{
    QByteArray line = message.toUtf8();
    if (!line.endsWith('\n'))
        line.append('\n');
    // One fwrite per message keeps lines of concurrent writers whole.
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace platform
