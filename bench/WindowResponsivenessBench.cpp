// Measures the wizard's window as a user drives it against a simulated fleet, with every
// page and the camera list live: how long the search page takes to list COUNT cameras,
// how long the user-interface thread goes without serving its events (the largest gap of
// a 10 ms timer) while it searches and then configures camera MAC in Simple mode, and the
// memory the program holds. Each row's MAC and UTC time are kept, to be matched with the
// simulators' request log. Runs on an X display in the PC namespace of a lab (see
// run-window-responsiveness); prints its figures, the last line as one JSON object.
//
//   lumeris_window_responsiveness COUNT [MAC USER PASSWORD]
#include "app/CameraListModel.h"
#include "app/PageId.h"
#include "base/PumpMessages.h"
#include "base/WorkerRun.h"
#include "GapMeter.h"
#include "pages/LoginDialog.h"
#include "pages/SearchPage.h"
#include "ui/CfkPicture.h"
#include "ui/CMyListCtrl.h"
#include "wizard/WindowFrontEnd.h"

#include <cstdio>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int kIdleMs = 3000;
constexpr qint64 kListingLimitMs = 120000;
constexpr int kPollMs = 10;
constexpr int kAnswerPeriodMs = 50;

template <typename Window> Window* shownWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* found = qobject_cast<Window*>(window);
        if (found != nullptr && found->isVisible())
            return found;
    }
    return nullptr;
}

template <typename Window> Window& anyWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(window))
            return *found;
    std::fprintf(stderr, "lumeris_window_responsiveness: a page is missing\n");
    std::exit(1);
}

// Answers what the window asks while a flow runs, as a user would: the login dialog with
// the given login, any message box with its default button (its text is printed).
class DialogAnswerer final
{
public:
    DialogAnswerer(QString user, QString password, QTextStream& out)
        : m_user(std::move(user)), m_password(std::move(password)), m_out(out)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(kAnswerPeriodMs);
    }

private:
    void answer()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_out << "  message box: " << box->text() << "\n";
            box->accept();
        }
        if (pages::LoginDialog* dialog = shownWindow<pages::LoginDialog>()) {
            dialog->userNameEdit().setText(m_user);
            dialog->passwordEdit().setText(m_password);
            dialog->okButton().click();
        }
    }

    QString m_user;
    QString m_password;
    QTextStream& m_out;
    QTimer m_timer;
};

// Peak and current resident memory of this process, in kB.
QJsonObject residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    QJsonObject memory;
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && (fields[0] == "VmHWM:" || fields[0] == "VmRSS:"))
            memory.insert(QString::fromLatin1(fields[0].chopped(1)), fields[1].toLongLong());
    }
    return memory;
}

// A phase's gaps, printed and kept under its name in the figures.
void takeGaps(bench::GapMeter& meter, const QString& phase, QJsonObject& figures, QTextStream& out)
{
    const bench::GapMeter::Gaps gaps = meter.take();
    figures.insert(phase + QStringLiteral("Gap"),
                   QJsonObject{{QStringLiteral("ms"), gaps.largestMs},
                               {QStringLiteral("busyMs"), gaps.largestBusyMs},
                               {QStringLiteral("mostBusyMs"), gaps.mostBusyMs}});
    out << "  " << phase << ": " << gaps << "\n" << Qt::flush;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2 && arguments.size() != 5) {
        std::fprintf(stderr, "usage: lumeris_window_responsiveness COUNT [MAC USER PASSWORD]\n");
        return 2;
    }
    const int count = arguments.at(1).toInt();
    const QString mac = arguments.value(2);
    QTextStream out(stdout);
    wizard::WindowFrontEnd frontEnd;
    frontEnd.start();
    app::WizardSession& session = frontEnd.session();
    pages::SearchPage& searchPage = anyWindow<pages::SearchPage>();
    const QAbstractItemModel& rows = *searchPage.cameraList().model();
    DialogAnswerer answers(arguments.value(3), arguments.value(4), out);
    bench::GapMeter gaps(out);
    QJsonObject figures;

    // The machine's own scheduling noise, with the same fleet running: the figures below
    // mean something only above it.
    base::PumpMessages(kIdleMs);
    takeGaps(gaps, QStringLiteral("idle"), figures, out);

    // Next on the mode page with Simple chosen: the search page shows and searches.
    QElapsedTimer sinceSearch;
    qint64 lastRowMs = -1;
    QJsonArray rowTimes; // [MAC, milliseconds since the epoch (UTC)] of each row
    QObject::connect(
        &rows, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            lastRowMs = sinceSearch.elapsed();
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            for (int row = first; row <= last; ++row)
                rowTimes.append(QJsonArray{
                    rows.index(row, 0).data(app::CameraListModel::MacRole).toString(), now});
        });
    sinceSearch.start();
    session.chooseMode(app::WizardMode::Simple);
    base::waitWhilePumping(
        [&] { return rows.rowCount() >= count || sinceSearch.elapsed() > kListingLimitMs; },
        kPollMs);
    figures.insert(QStringLiteral("listed"), rows.rowCount());
    figures.insert(QStringLiteral("listedMs"), lastRowMs);
    figures.insert(QStringLiteral("rows"), rowTimes);
    figures.insert(QStringLiteral("afterSearchKb"), residentMemory());
    out << "search: " << rows.rowCount() << " of " << count << " rows, the last at " << lastRowMs
        << " ms\n";
    takeGaps(gaps, QStringLiteral("search"), figures, out);

    if (!mac.isEmpty()) {
        QElapsedTimer configuring;
        configuring.start();
        searchPage.cameraList().selectRow(searchPage.cameraList().findRow(mac));
        searchPage.nextButton().click();
        figures.insert(QStringLiteral("configureMs"), configuring.elapsed());
        figures.insert(QStringLiteral("page"), int(session.controller().currentPage()));
        out << "simple-mode configuration: page " << int(session.controller().currentPage())
            << " in " << configuring.elapsed() << " ms\n";
        takeGaps(gaps, QStringLiteral("configure"), figures, out);
    }
    figures.insert(QStringLiteral("endKb"), residentMemory());
    out << QJsonDocument(figures).toJson(QJsonDocument::Compact) << "\n" << Qt::flush;
    session.shutdown(std::chrono::seconds(5));
    return 0;
}
