/*
 * Runs the batch and export-settings commands of the command-line tool against a wizard session.
 * Each command first reads and checks its arguments and returns the usage status on any problem.
 * It then searches for cameras through the front end and drives the session's job, pumping events
 * until the session is no longer busy. The batch command imports the camera settings file and
 * plans the run, then either reports the plan or starts the run, showing progress on standard
 * error. It prints the results on standard output and then writes the optional site and retry
 * files, and the exit status reflects every one of these steps.
 */
#include "cli/BatchCommand.h"

#include "base/ResultCodes.h"
#include "base/WorkerRun.h"
#include "batch/CameraSettingsWriter.h"
#include "batch/FirmwareImages.h"
#include "batch/UploadProgressTexts.h"
#include "camera/CameraRecord.h"
#include "cli/CliFrontEnd.h"
#include "cli/CommandLine.h"
#include "cli/FileArguments.h"
#include "cli/FirmwareArguments.h"
#include "cli/PlanReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <unistd.h>

namespace cli {

namespace {

constexpr int kDefaultSearchSeconds = 8;
// How often waitForJob checks whether the session's job has ended, while events keep being handled
// in between.
constexpr int kProgressPollMs = 100;

struct BatchRequest
{
    batch::BatchEngine::Mode mode = batch::BatchEngine::Mode::Configure;
    QString file;
    batch::FirmwareImages images;
    QString siteFile;  // --save-sites
    QString retryFile; // --retry-file
    bool dryRun = false;
};

// A dry run changes nothing, so it writes none of a run's files.
QString dryRunProblem(const BatchRequest& request)
{
    // Only a dry run can conflict here. The first named output file is reported.
    if (!request.dryRun)
        return {};
    for (const auto& [option, path] :
         {std::pair(QStringLiteral("--save-sites"), request.siteFile),
          std::pair(QStringLiteral("--retry-file"), request.retryFile)}) {
        if (!path.isEmpty())
            return QStringLiteral("--dry-run changes nothing: %1 belongs to a run").arg(option);
    }
    return {};
}

// The files the request names, in the order of the command line's checks.
QString fileProblem(const BatchRequest& request)
{
    // The settings file is checked first, then each output file that was named. Only the first
    // problem is returned.
    QString problem = settingsFileProblem(request.file);
    if (problem.isEmpty() && !request.siteFile.isEmpty())
        problem = outputFileProblem(QStringLiteral("--save-sites"), request.siteFile);
    if (problem.isEmpty() && !request.retryFile.isEmpty())
        problem = outputFileProblem(QStringLiteral("--retry-file"), request.retryFile);
    return problem;
}

// The checks run in a fixed order and the first failure ends the request, each with one problem
// line on err: the positional shape, the site file's extension, --firmware with configure, the
// firmware images, dry-run conflicts, and then the files.
std::optional<BatchRequest> readBatchRequest(const QCommandLineParser& parser, QTextStream& err)
{
    const QStringList positional = parser.positionalArguments();
    // Positional 0 is not checked here. Position 1 must be the job and position 2 the file, and
    // anything more is refused.
    if (positional.size() != 3 ||
        (positional.at(1) != u"configure" && positional.at(1) != u"upgrade")) {
        err << "lumeris-cli: use \"batch configure FILE\" or \"batch upgrade FILE --firmware "
               "...\"\n";
        return std::nullopt;
    }
    BatchRequest request;
    request.file = positional.at(2);
    request.siteFile = parser.value(QStringLiteral("save-sites"));
    request.retryFile = parser.value(QStringLiteral("retry-file"));
    request.dryRun = parser.isSet(QStringLiteral("dry-run"));
    // The extension decides the site format, .csv for a list and .xml for a site file, so no other
    // ending is taken.
    if (!request.siteFile.isEmpty() && !request.siteFile.endsWith(u".csv") &&
        !request.siteFile.endsWith(u".xml")) {
        err << "lumeris-cli: --save-sites needs a path ending in .csv or .xml\n";
        return std::nullopt;
    }
    const QStringList firmware = parser.values(QStringLiteral("firmware"));
    if (positional.at(1) == u"configure" && !firmware.isEmpty()) {
        err << "lumeris-cli: --firmware belongs to batch upgrade\n";
        return std::nullopt;
    }
    if (positional.at(1) == u"upgrade") {
        request.mode = batch::BatchEngine::Mode::Upgrade;
        // For an upgrade with no --firmware, the firmware check alone decides whether the empty
        // list passes.
        const Checked<batch::FirmwareImages> images = checkFirmwareImages(firmware);
        if (!images.ok()) {
            err << "lumeris-cli: " << images.problem << "\n";
            return std::nullopt;
        }
        request.images = images.value;
    }
    QString problem = dryRunProblem(request);
    if (problem.isEmpty())
        problem = fileProblem(request);
    if (!problem.isEmpty()) {
        err << "lumeris-cli: " << problem << "\n";
        return std::nullopt;
    }
    return request;
}

// The run's progress on standard error. On a terminal a block rewritten in place: the
// progress line, then a line per camera whose firmware is going out. Elsewhere (a log) one
// line per change of the progress line, without the uploads' figures.
class ProgressLines final
{
public:
    // Whether stderr is a terminal is decided once, and decides between redrawing in place and
    // appending lines.
    explicit ProgressLines(QTextStream& err) : m_err(err), m_terminal(isatty(STDERR_FILENO)) {}
    ~ProgressLines()
    {
        // Ends the drawn block with a line break so that later output starts below it and does not
        // overwrite it.
        if (m_terminal && m_drawnLines > 0)
            m_err << "\n" << Qt::flush;
    }
    void show(const QString& text)
    {
        // An unchanged text neither redraws nor adds a log line, so repeated progress signals cost
        // nothing.
        if (text == m_text)
            return;
        m_text = text;
        if (m_terminal)
            redraw();
        else
            m_err << text << "\n" << Qt::flush;
    }
    // A camera's upload state ("Uploading 42%"); empty once its upload has ended.
    void showUpload(const QString& mac, const QString& state)
    {
        // Away from a terminal, upload states are dropped entirely, and only the progress line is
        // logged.
        if (!m_terminal)
            return;
        if (state.isEmpty())
            m_uploads.remove(mac);
        else
            m_uploads.insert(mac, state);
        redraw();
    }

private:
    // Back to the block's first line, the block cleared, and drawn anew.
    void redraw()
    {
        m_err << "\r";
        // The cursor sits on the block's last line. With two uploads drawn (three lines), it moves
        // up two to reach the progress line. "\033[J" then clears everything below.
        if (m_drawnLines > 1)
            m_err << "\033[" << (m_drawnLines - 1) << "A";
        m_err << "\033[J" << m_text;
        // QMap keeps the uploads sorted by MAC, so each camera keeps its line from one redraw to
        // the next.
        for (auto upload = m_uploads.cbegin(); upload != m_uploads.cend(); ++upload)
            m_err << "\n  " << upload.key() << "  " << upload.value();
        m_err << Qt::flush;
        // Records the height just drawn, so that the next redraw knows how far up to move.
        m_drawnLines = 1 + int(m_uploads.size());
    }

    QTextStream& m_err;
    bool m_terminal;
    QString m_text;
    QMap<QString, QString> m_uploads; // by MAC
    int m_drawnLines = 0;
};

void printResults(const app::WizardSession& session, bool json, QTextStream& out)
{
    QJsonArray array;
    for (const batch::BatchResultRow& row : session.massDeployment().resultRows()) {
        // The camera may no longer be in the session. Its result is then JSON null and its error
        // detail empty.
        const std::optional<discovery::CameraRecord> camera = session.camera(row.macAddress);
        if (json) {
            array.append(QJsonObject{
                {QStringLiteral("mac"), row.macAddress},
                {QStringLiteral("name"), row.cameraName},
                {QStringLiteral("ip"), row.ipAddress},
                {QStringLiteral("firmware"), row.firmware},
                {QStringLiteral("result"), camera ? QJsonValue(camera->result) : QJsonValue()},
                {QStringLiteral("state"), row.state},
                {QStringLiteral("cause"), row.cause},
                {QStringLiteral("errorDetail"), camera ? camera->errorDetail : QString()}});
            continue;
        }
        // Negative widths pad on the right, which aligns the columns when the values fit. Longer
        // values push the later columns out. A cause, when there is one, follows in parentheses.
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(row.number, -3)
                   .arg(row.cameraName, -24)
                   .arg(row.macAddress, -17)
                   .arg(row.ipAddress, -15)
                   .arg(row.firmware, -10)
                   .arg(row.state)
            << (row.cause.isEmpty() ? QString() : QStringLiteral(" (") + row.cause + u')') << "\n";
    }
    // The JSON array is printed once, after every row has been collected.
    if (json)
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// Prints the plan and changes nothing: the status says whether every row would run.
int reportDryRun(const app::WizardSession& session, bool json, QTextStream& out)
{
    // Every row of the plan is reported, including those that would not run, and the session is
    // left unchanged.
    const batch::DeploymentPlan& plan = *session.massDeployment().plan();
    if (json)
        out << QJsonDocument(planJson(plan, session.texts())).toJson(QJsonDocument::Indented);
    else
        printPlanTable(plan, session.texts(), out);
    return plan.problemRows() == 0 ? kExitSuccess : kExitPlanProblems;
}

// Reports the values a camera settings file left empty, and the file when it was not
// written. True when it was.
bool reportSettingsSaved(const batch::CameraSettingsSaveResult& saved, const QString& path,
                         QTextStream& err)
{
    // Refused values are reported even when the file was written; those cells were left empty.
    for (const base::RefusedValue& refused : saved.refused)
        err << "lumeris-cli: camera " << refused.macAddress << ": the value of column "
            << batch::cameraSettingsHeader(refused.column).toString()
            << " cannot be written (TAB, line break or comma) and was left empty\n";
    if (!saved.file.written)
        err << "lumeris-cli: " << notWrittenLine(path, saved.file.errorText) << "\n";
    return saved.file.written;
}

bool writeRetryFile(const app::WizardSession& session, const QString& path, QTextStream& err)
{
    // The count line appears only once the file was written.
    if (!reportSettingsSaved(session.saveRetryFile(path), path, err))
        return false;
    err << "lumeris-cli: " << session.massDeployment().rowsToRetry().size()
        << " rows to retry written to " << path << "\n";
    return true;
}

// Keeps events flowing while the session's job runs.
void waitForJob(const app::WizardSession& session)
{
    base::waitWhilePumping([&session] { return !session.isBusy(); }, kProgressPollMs);
}

} // namespace

// Returns the usage status for argument problems, failure when the import fails, and otherwise
// success only when the run started, every row succeeded and each requested file was written.
int runBatchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CommandLine commandLine(QStringLiteral("batch configure FILE | batch upgrade FILE --firmware "
                                           "...: configures or upgrades the cameras of a camera "
                                           "settings file."));
    QCommandLineParser& parser = commandLine.parser();
    parser.addPositionalArgument(QStringLiteral("configure|upgrade"), QStringLiteral("The job."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Camera settings file."));
    parser.addOptions(
        {{QStringLiteral("firmware"),
          QStringLiteral("Upgrade: the image for every camera (PATH) or for one model "
                         "(MODEL=PATH); repeatable."),
          QStringLiteral("IMAGE")},
         {QStringLiteral("save-sites"),
          QStringLiteral("Write the recorder's site list (.csv) or site file (.xml) of the "
                         "cameras that succeeded."),
          QStringLiteral("PATH")},
         {QStringLiteral("retry-file"),
          QStringLiteral("Write a camera settings file of the rows that did not succeed (same "
                         "columns, credentials as given), to fix and run again."),
          QStringLiteral("PATH")},
         {QStringLiteral("dry-run"),
          QStringLiteral("Print the plan (what would change, which rows would not run and why) "
                         "and change nothing; exit status 3 when a row would not run.")},
         {QStringLiteral("json"), QStringLiteral("Print JSON objects.")}});
    commandLine.addWaitOption(kDefaultSearchSeconds);
    // A status from parsing, for example after help or a parse error, ends the command before
    // anything touches the network.
    if (const std::optional<int> status = commandLine.parse(arguments, out, err))
        return *status;
    const std::optional<BatchRequest> request = readBatchRequest(parser, err);
    // Both are evaluated before the check, so a bad wait time and a bad request can each report
    // their problem in the same call.
    const std::optional<int> waitMs = commandLine.waitMilliseconds(err);
    if (!request || !waitMs)
        return kExitUsage;

    CliFrontEnd frontEnd(out, err);
    app::WizardSession& session = frontEnd.session();
    // The mode is set before the search and the import, which run under it.
    session.application().setWizardMode(app::WizardMode::MassDeployment);
    frontEnd.search(*waitMs);
    // A file that cannot be read is reported by the session's popup.
    if (session.importSettingsFile(request->file) != base::result::CONNECTION_SUCCESS)
        return kExitFailure;
    // The import planned the task selection page's task, a configure run; an upgrade's plan
    // needs its images.
    if (request->mode == batch::BatchEngine::Mode::Upgrade)
        session.planMassDeployment(request->mode, request->images);
    // A dry run returns here, so it starts nothing and writes none of the optional files.
    if (request->dryRun)
        return reportDryRun(session, parser.isSet(QStringLiteral("json")), out);
    // Plan problems go to err ahead of the run, while the results later go to out.
    printPlanProblems(*session.massDeployment().plan(), session.texts(), err);

    bool started = false;
    {
        // The scope ends the three connections and then the progress block, whose destructor adds
        // the final line break, before the results are printed.
        ProgressLines progress(err);
        const QMetaObject::Connection shown =
            QObject::connect(&session, &app::WizardSession::progress,
                             [&progress](const QString& text) { progress.show(text); });
        const QMetaObject::Connection uploading = QObject::connect(
            &session, &app::WizardSession::uploadProgress,
            [&progress, &session](const QString& mac, int percent) {
                progress.showUpload(mac, batch::uploadingStateText(session.texts(), percent));
            });
        const QMetaObject::Connection uploaded =
            QObject::connect(&session, &app::WizardSession::uploadEnded,
                             [&progress](const QString& mac) { progress.showUpload(mac, {}); });
        // A start that returns anything but CONNECTION_SUCCESS counts as not started. The session
        // is still waited on below.
        started = session.startMassDeployment(request->mode, request->images) ==
                  base::result::CONNECTION_SUCCESS;
        waitForJob(session);
        for (const QMetaObject::Connection& connection : {shown, uploading, uploaded})
            QObject::disconnect(connection);
    }
    // The results are still printed after a failed start, for every row the session holds.
    if (!started)
        err << "lumeris-cli: no row of " << request->file << " was run\n";
    printResults(session, parser.isSet(QStringLiteral("json")), out);

    // A run that never started fails even if no row reported a failure.
    bool allSucceeded = started && session.massDeployment().allSucceeded();
    // The site and retry files are written even after a failed or partial run. Each write that
    // fails turns the status to failure.
    if (!request->siteFile.isEmpty()) {
        const base::FileWriteOutcome written = session.saveSites(request->siteFile);
        if (!written.written) {
            err << "lumeris-cli: " << notWrittenLine(request->siteFile, written.errorText) << "\n";
            allSucceeded = false;
        }
    }
    if (!request->retryFile.isEmpty() && !writeRetryFile(session, request->retryFile, err))
        allSucceeded = false;
    return allSucceeded ? kExitSuccess : kExitFailure;
}

// Writes the settings of the cameras found into FILE. It returns the usage status for argument
// problems, failure when the file is not written, and success otherwise.
int runExportSettingsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CommandLine commandLine(QStringLiteral("export-settings FILE: writes the camera settings "
                                           "file of the cameras found, with their current "
                                           "settings."));
    QCommandLineParser& parser = commandLine.parser();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to write."));
    commandLine.addWaitOption(kDefaultSearchSeconds);
    if (const std::optional<int> status = commandLine.parse(arguments, out, err))
        return *status;
    // Unlike the batch command, the wait time is checked before the positional count, so a bad
    // wait is the only problem reported.
    const std::optional<int> waitMs = commandLine.waitMilliseconds(err);
    if (!waitMs)
        return kExitUsage;
    if (parser.positionalArguments().size() != 2) {
        err << "lumeris-cli: use \"export-settings FILE\"\n";
        return kExitUsage;
    }
    const QString path = parser.positionalArguments().at(1);
    // The empty option name marks FILE as a positional argument in the problem line.
    if (const QString problem = outputFileProblem({}, path); !problem.isEmpty()) {
        err << "lumeris-cli: " << problem << "\n";
        return kExitUsage;
    }

    CliFrontEnd frontEnd(out, err);
    app::WizardSession& session = frontEnd.session();
    frontEnd.search(*waitMs);
    // The search ends after its wait, so the export works from the cameras found by then.
    session.stopSearch();
    session.startExportSettings();
    waitForJob(session);

    // Values refused in a written file are reported but do not change the status. Only a file that
    // was not written fails.
    if (!reportSettingsSaved(session.saveExportedSettings(path), path, err))
        return kExitFailure;
    // The count is the export's total, which is printed only after the file was written.
    out << "Wrote " << session.exportSettings().total() << " cameras to " << path << "\n";
    return kExitSuccess;
}

} // namespace cli
