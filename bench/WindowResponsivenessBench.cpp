// Measures the wizard's window as a user drives it against a simulated fleet, with every
// page and the camera list live: how long the search page takes to list COUNT cameras,
// how long the user-interface thread goes without serving its events (the largest gap of
// a 10 ms timer) while it searches, while Search pressed again over the full list clears
// and fills it anew, and while it configures camera MAC in Simple mode; the replies the
// kernel dropped unread in each search, whether the accessibility bridge was live, and
// the memory the program holds. Each row of the first search keeps its MAC and UTC time,
// to be matched with the simulators' request log. Runs on an X display in the PC
// namespace of a lab (see run-window-responsiveness); prints its figures, the last line
// as one JSON object.
//
//   lumeris_window_responsiveness COUNT [MAC USER PASSWORD]
#include "app/controller/PageId.h"
#include "app/controller/SearchSession.h"
#include "app/models/CameraListModel.h"
#include "base/PumpMessages.h"
#include "base/WorkerRun.h"
#include "GapMeter.h"
#include "pages/LoginDialog.h"
#include "pages/SearchPage.h"
#include "ResidentMemory.h"
#include "ui/CfkPicture.h"
#include "ui/CMyListCtrl.h"
#include "wizard/WindowFrontEnd.h"

#include <cstdio>
#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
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
constexpr qint64 kFlowLimitMs = 120000;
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

// The search page's rows as one search lists them: when the last came since the search
// began, and (when asked) each row's MAC and UTC time. A search begins by clearing the
// list; it counts as done once the list was cleared and holds COUNT rows again.
class Listing final
{
public:
    Listing(const QAbstractItemModel& rows, bool keepRows) : m_rows(rows), m_keepRows(keepRows)
    {
        m_added = QObject::connect(&rows, &QAbstractItemModel::rowsInserted,
                                   [this](const QModelIndex&, int first, int last) {
                                       added(first, last);
                                   });
        m_removed = QObject::connect(&rows, &QAbstractItemModel::rowsRemoved,
                                     [this] { m_cleared = true; });
        m_began.start();
    }
    ~Listing()
    {
        QObject::disconnect(m_added);
        QObject::disconnect(m_removed);
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    // Pumps events until COUNT rows are listed anew or the limit passes.
    void waitForRows(int count, bool listWasEmpty)
    {
        m_cleared = m_cleared || listWasEmpty;
        base::waitWhilePumping(
            [&] {
                return (m_cleared && m_rows.rowCount() >= count) ||
                       m_began.elapsed() > kListingLimitMs;
            },
            kPollMs);
    }
    qint64 lastRowMs() const { return m_lastRowMs; }
    const QJsonArray& rowTimes() const { return m_rowTimes; }

private:
    void added(int first, int last)
    {
        m_lastRowMs = m_began.elapsed();
        if (!m_keepRows)
            return;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (int row = first; row <= last; ++row)
            m_rowTimes.append(
                QJsonArray{m_rows.index(row, 0).data(app::CameraListModel::MacRole).toString(), now});
    }

    const QAbstractItemModel& m_rows;
    const bool m_keepRows;
    QElapsedTimer m_began;
    QMetaObject::Connection m_added;
    QMetaObject::Connection m_removed;
    bool m_cleared = false;
    qint64 m_lastRowMs = -1;
    QJsonArray m_rowTimes; // [MAC, milliseconds since the epoch (UTC)] of each row
};

// Clicks the button as a user would and pumps events until the flow it starts has ended
// (the click itself is delivered through the event loop).
void clickAndWait(ui::CfkPicture& button, app::WizardSession& session)
{
    bool started = false;
    const QMetaObject::Connection busy = QObject::connect(
        &session, &app::WizardSession::busyChanged, [&started](bool on) { started = started || on; });
    QElapsedTimer elapsed;
    elapsed.start();
    button.click();
    base::waitWhilePumping(
        [&] { return (started && !session.isBusy()) || elapsed.elapsed() > kFlowLimitMs; },
        kPollMs);
    QObject::disconnect(busy);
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
    {
        Listing listing(rows, true);
        session.chooseMode(app::WizardMode::Simple);
        listing.waitForRows(count, true);
        figures.insert(QStringLiteral("listed"), rows.rowCount());
        figures.insert(QStringLiteral("listedMs"), listing.lastRowMs());
        figures.insert(QStringLiteral("rows"), listing.rowTimes());
        out << "search: " << rows.rowCount() << " of " << count << " rows, the last at "
            << listing.lastRowMs() << " ms\n";
    }
    figures.insert(QStringLiteral("afterSearchKb"), bench::residentMemory());
    takeGaps(gaps, QStringLiteral("search"), figures, out);
    // The first search's drops so far (it runs on until Search stops it).
    figures.insert(QStringLiteral("dropped"), session.controller().searches().droppedReplies());

    // Search pressed again over the full list: the list is cleared and filled anew.
    {
        Listing listing(rows, false);
        clickAndWait(searchPage.searchButton(), session);
        listing.waitForRows(count, false);
        figures.insert(QStringLiteral("relisted"), rows.rowCount());
        figures.insert(QStringLiteral("relistedMs"), listing.lastRowMs());
        out << "search again: " << rows.rowCount() << " of " << count << " rows, the last at "
            << listing.lastRowMs() << " ms\n";
    }
    figures.insert(QStringLiteral("afterResearchKb"), bench::residentMemory());
    takeGaps(gaps, QStringLiteral("research"), figures, out);
    // The second search's drops so far (it runs on until Next stops it).
    figures.insert(QStringLiteral("redropped"), session.controller().searches().droppedReplies());

    if (!mac.isEmpty()) {
        QElapsedTimer configuring;
        configuring.start();
        searchPage.cameraList().selectRow(searchPage.cameraList().findRow(mac));
        clickAndWait(searchPage.nextButton(), session);
        figures.insert(QStringLiteral("configureMs"), configuring.elapsed());
        figures.insert(QStringLiteral("page"), int(session.controller().currentPage()));
        out << "simple-mode configuration: page " << int(session.controller().currentPage())
            << " in " << configuring.elapsed() << " ms\n";
        takeGaps(gaps, QStringLiteral("configure"), figures, out);
    }
    figures.insert(QStringLiteral("accessibilityActive"), QAccessible::isActive());
    figures.insert(QStringLiteral("endKb"), bench::residentMemory());
    out << QJsonDocument(figures).toJson(QJsonDocument::Compact) << "\n" << Qt::flush;
    session.shutdown(std::chrono::seconds(5));
    return 0;
}
