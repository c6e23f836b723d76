// Measures how long the user-interface thread goes without serving its events while the
// wizard's core searches and configures a camera: a 10 ms timer records the largest gap
// between its ticks. Runs in the PC namespace of a lab with a simulated fleet (see
// run-ui-responsiveness); prints its figures.
//
//   lumeris_ui_responsiveness MAC [USER PASSWORD]
#include "base/PumpMessages.h"
#include "app/SearchPageFlow.h"
#include "cli/CliFrontEnd.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr qint64 kGoalMs = 50;

// Largest time between two ticks of a 10 ms timer on this thread; every gap above the
// goal is reported with its time, to be matched with the diagnostic log.
class GapMeter final
{
public:
    explicit GapMeter(QTextStream& out) : m_out(out)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 gap = m_sinceTick.restart();
            m_largestMs = std::max(m_largestMs, gap);
            if (gap > kGoalMs)
                m_out << "  gap of " << gap << " ms ending at " << m_sinceStart.elapsed()
                      << " ms\n";
        });
        m_timer.start(10);
        m_sinceTick.start();
        m_sinceStart.start();
    }
    qint64 takeLargestMs()
    {
        const qint64 largest = m_largestMs;
        m_largestMs = 0;
        return largest;
    }

private:
    QTextStream& m_out;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sinceStart;
    qint64 m_largestMs = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: lumeris_ui_responsiveness MAC [USER PASSWORD]\n");
        return 2;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    cli::CliFrontEnd frontEnd(err, arguments.value(2), arguments.value(3));
    app::WizardSession& session = frontEnd.session();
    GapMeter gaps(out);
    QElapsedTimer elapsed;

    // The machine's own scheduling noise, with the same fleet running: the figures below
    // mean something only above it.
    base::PumpMessages(5000);
    out << "idle: largest UI gap " << gaps.takeLargestMs() << " ms\n" << Qt::flush;

    elapsed.start();
    frontEnd.search(6000);
    out << "search: " << session.controller().cameras().count() << " cameras in "
        << elapsed.elapsed() << " ms, largest UI gap " << gaps.takeLargestMs() << " ms\n"
        << Qt::flush;

    elapsed.restart();
    const auto outcome = session.searchPage().next(arguments.at(1));
    out << "simple-mode configuration: outcome " << int(outcome) << ", result "
        << session.searchPage().lastResult() << ", page " << int(session.controller().currentPage())
        << " in " << elapsed.elapsed() << " ms, largest UI gap " << gaps.takeLargestMs() << " ms\n";
    session.controller().searches().DestoryComponent();
    return 0;
}
