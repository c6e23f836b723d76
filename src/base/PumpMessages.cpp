#include "base/PumpMessages.h"

#include <atomic>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace base {
namespace {

std::atomic<bool> g_quitting{false};

// Learns of the application's quit once, on first use.
void watchForQuit()
{
    static const bool watching = [] {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), [] { g_quitting = true; });
        return true;
    }();
    (void)watching;
}

} // namespace

bool PumpMessages(int milliseconds)
{
    if (!QCoreApplication::instance())
        return false;
    watchForQuit();
    if (g_quitting || QCoreApplication::closingDown())
        return false;
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), &loop, &QEventLoop::quit);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                     &QEventLoop::quit);
    loop.exec();
    return !g_quitting;
}

} // namespace base
