// Measures how long the user-interface thread goes without serving its events while the
// wizard's core searches and configures a camera: a 10 ms timer records the largest gap
// between its ticks. Runs in the PC namespace of a lab with a simulated fleet (see
// run-ui-responsiveness); prints its figures.
//
//   lumeris_ui_responsiveness MAC [USER PASSWORD]
#include "app/flows/SearchPageFlow.h"
#include "base/PumpMessages.h"
#include "cli/CliFrontEnd.h"
#include "GapMeter.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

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
    cli::CliFrontEnd frontEnd(out, err, arguments.value(2), arguments.value(3));
    app::WizardSession& session = frontEnd.session();
    bench::GapMeter gaps(out);
    QElapsedTimer elapsed;

    // The machine's own scheduling noise, with the same fleet running: the figures below
    // mean something only above it.
    base::PumpMessages(5000);
    out << "idle: " << gaps.take() << "\n" << Qt::flush;

    elapsed.start();
    frontEnd.search(6000);
    out << "search: " << session.controller().cameras().count() << " cameras in "
        << elapsed.elapsed() << " ms, " << gaps.take() << "\n"
        << Qt::flush;

    elapsed.restart();
    const auto outcome = session.searchPage().next(arguments.at(1));
    out << "simple-mode configuration: outcome " << int(outcome) << ", result "
        << session.searchPage().lastResult() << ", page " << int(session.controller().currentPage())
        << " in " << elapsed.elapsed() << " ms, " << gaps.take() << "\n";
    session.controller().searches().DestoryComponent();
    return 0;
}
