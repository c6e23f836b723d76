#include "base/PumpMessages.h"

#include "base/StopRequest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace base {
namespace {

// How often a pump looks whether the program is ending.
constexpr int kStopCheckMs = 20;

// The application's quit is a stop request too; learnt once, on first use.
void watchForQuit()
{
    static const bool watching = [] {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), [] { requestStop(); });
        return true;
    }();
    (void)watching;
}

bool ending()
{
    return stopRequested() || QCoreApplication::closingDown();
}

} // namespace

bool PumpMessages(int milliseconds)
{
    if (!QCoreApplication::instance())
        return false;
    watchForQuit();
    if (ending())
        return false;
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), &loop, &QEventLoop::quit);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &loop, [&loop] {
        if (ending())
            loop.quit();
    });
    stopCheck.start(kStopCheckMs);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                     &QEventLoop::quit);
    loop.exec();
    return !ending();
}

} // namespace base
