// Times a Mass Deployment configure run through the wizard's pages as a user drives it:
// Mass Deployment on the mode page, the task selection page's search until COUNT cameras
// are listed (the time from the mode page's Next), Next with Configure and the camera settings FILE
// chosen, then Next on the import page until the result page shows. Beside the times, the
// user-interface thread's largest gap (a 10 ms timer) over the whole of it, and the program's peak
// resident memory. Runs on an X display in the PC namespace of a lab (see
// run-mass-deployment-timing); prints its figures, the last line as one JSON object.
//
//   lumeris_mass_deployment_timing FILE COUNT
#include "app/controller/Presenters.h"
#include "app/session/WizardSession.h"
#include "base/PumpMessages.h"
#include "base/WorkerRun.h"
#include "GapMeter.h"
#include "pages/batch/ImportCameraPage.h"
#include "pages/batch/SelectBatchPage.h"
#include "ResidentMemory.h"
#include "ui/CfkPicture.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"
#include "wizard/WizardPages.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

constexpr qint64 kListingLimitMs = 60000;
constexpr qint64 kRunLimitMs = 600000;
constexpr int kPollMs = 10;

// The user: chooses FILE in every file dialog, refuses to log in, and reads the messages.
class BenchUser final : public app::FileChooser,
                        public app::LoginPrompt,
                        public base::PopupPresenter,
                        public app::UrlOpener
{
public:
    BenchUser(QString file, QTextStream& out) : m_file(std::move(file)), m_out(out) {}

    std::optional<QString> openFile(const QString&) override { return m_file; }
    std::optional<app::ChosenFile> saveFile(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool ask(QString&, QString&) override { return false; }
    void showWarning(const QString&, const QString& text) override
    {
        m_out << "  message: " << text << "\n";
    }
    bool openUrl(const QUrl&) override { return false; }

private:
    QString m_file;
    QTextStream& m_out;
};

// Pumps events until done holds or the limit passes.
void waitUntil(const std::function<bool()>& done, qint64 limitMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    base::waitWhilePumping([&] { return done() || elapsed.elapsed() > limitMs; }, kPollMs);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: lumeris_mass_deployment_timing FILE COUNT\n");
        return 2;
    }
    const int count = arguments.at(2).toInt();
    QTextStream out(stdout);
    BenchUser user(arguments.at(1), out);
    app::WizardSession session(
        {.presenters = {.popups = user, .login = user, .files = user, .urls = user}});
    ui::SkinResources skin(session.application().resourceLibrary());
    ui::PageHost pages(session);
    wizard::addWizardPages(pages, skin, session);
    pages.showPage(app::PageId::SelectMode);
    base::PumpMessages(500);

    bench::GapMeter gaps(out);
    gaps.take(); // from here on
    QElapsedTimer total;
    total.start();
    session.chooseMode(app::WizardMode::MassDeployment);
    auto& taskPage = *static_cast<pages::SelectBatchPage*>(pages.page(app::PageId::SelectBatch));
    waitUntil(
        [&] {
            return session.controller().cameras().count() >= count &&
                   taskPage.nextButton().isEnabled();
        },
        kListingLimitMs);
    const qint64 listedMs = total.elapsed();
    const int listed = session.controller().cameras().count();
    taskPage.nextButton().click();

    // A click reaches its page through the event loop: the import page's Next is pressed once
    // that page shows, its import done.
    auto& importPage =
        *static_cast<pages::ImportCameraPage*>(pages.page(app::PageId::ImportCamera));
    waitUntil(
        [&] {
            return session.controller().currentPage() == app::PageId::ImportCamera &&
                   !session.isBusy() && importPage.nextButton().isEnabled();
        },
        kListingLimitMs);
    QElapsedTimer run;
    run.start();
    importPage.nextButton().click();
    waitUntil([&] { return session.controller().currentPage() == app::PageId::BatchResult; },
              kRunLimitMs);
    const qint64 runMs = run.elapsed();
    const qint64 totalMs = total.elapsed();
    const bench::GapMeter::Gaps stalls = gaps.take();

    const int succeeded = int(session.massDeployment().succeededCameras().size());
    out << "listed " << listed << " of " << count << " in " << listedMs << " ms; run " << runMs
        << " ms, " << succeeded << " succeeded; in all " << totalMs << " ms; " << stalls << "\n";
    const QJsonObject figures{{QStringLiteral("listed"), listed},
                              {QStringLiteral("listedMs"), listedMs},
                              {QStringLiteral("runMs"), runMs},
                              {QStringLiteral("totalMs"), totalMs},
                              {QStringLiteral("succeeded"), succeeded},
                              {QStringLiteral("gapMs"), stalls.largestMs},
                              {QStringLiteral("gapBusyMs"), stalls.largestBusyMs},
                              {QStringLiteral("peakKb"), bench::residentMemory().value(
                                                             QStringLiteral("VmHWM"))}};
    out << QJsonDocument(figures).toJson(QJsonDocument::Compact) << "\n" << Qt::flush;
    session.shutdown(std::chrono::seconds(5));
    return 0;
}
