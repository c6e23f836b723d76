#include "platform/NamedInstance.h"

#include <QLocalSocket>

namespace platform {

namespace {
// A listening Unix socket accepts the connection at once; this only bounds a stalled
// connect.
constexpr int kConnectWaitMs = 200;
} // namespace

bool isNamedInstanceRunning(const QString& name)
{
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    const bool running = socket.waitForConnected(kConnectWaitMs);
    socket.abort();
    return running;
}

} // namespace platform
