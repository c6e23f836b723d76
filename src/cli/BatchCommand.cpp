#include "cli/BatchCommand.h"

#include "base/PumpMessages.h"
#include "base/WorkerRun.h"
#include "batch/BatchEngine.h"
#include "batch/BatchResultRows.h"
#include "batch/CameraSettingsReader.h"
#include "batch/CameraSettingsWriter.h"
#include "batch/ExportSettingsReader.h"
#include "batch/FirmwareImages.h"
#include "cli/CliFrontEnd.h"
#include "cli/CommandLine.h"
#include "discovery/CameraRecord.h"
#include "discovery/CUPnPSearch.h"
#include "discovery/DefaultLogin.h"
#include "recorder/SiteFile.h"
#include "recorder/SiteListFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <thread>
#include <unistd.h>

namespace cli {

namespace {

constexpr int kDefaultSearchSeconds = 8;
constexpr int kProgressPollMs = 100;

struct BatchRequest
{
    batch::BatchEngine::Mode mode = batch::BatchEngine::Mode::Configure;
    QString file;
    batch::FirmwareImages images;
    QString siteFile; // --save-sites
};

std::optional<BatchRequest> readBatchRequest(const QCommandLineParser& parser, QTextStream& err)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 3 ||
        (positional.at(1) != u"configure" && positional.at(1) != u"upgrade")) {
        err << "lumeris-cli: use \"batch configure FILE\" or \"batch upgrade FILE --firmware "
               "...\"\n";
        return std::nullopt;
    }
    BatchRequest request;
    request.file = positional.at(2);
    request.siteFile = parser.value(QStringLiteral("save-sites"));
    if (!request.siteFile.isEmpty() && !request.siteFile.endsWith(u".csv") &&
        !request.siteFile.endsWith(u".xml")) {
        err << "lumeris-cli: --save-sites needs a path ending in .csv or .xml\n";
        return std::nullopt;
    }
    const QStringList firmware = parser.values(QStringLiteral("firmware"));
    if (positional.at(1) == u"configure") {
        if (!firmware.isEmpty()) {
            err << "lumeris-cli: --firmware belongs to batch upgrade\n";
            return std::nullopt;
        }
        return request;
    }
    request.mode = batch::BatchEngine::Mode::Upgrade;
    if (firmware.isEmpty()) {
        err << "lumeris-cli: batch upgrade needs --firmware PATH or --firmware MODEL=PATH\n";
        return std::nullopt;
    }
    for (const QString& image : firmware) {
        const qsizetype equals = image.indexOf(u'=');
        if (equals < 0)
            request.images.defaultImage = image;
        else
            request.images.byModel.insert(image.left(equals), image.mid(equals + 1));
    }
    return request;
}

// The progress line: rewritten in place on a terminal, one line per change otherwise.
class ProgressLine final
{
public:
    explicit ProgressLine(QTextStream& err) : m_err(err), m_terminal(isatty(STDERR_FILENO)) {}
    ~ProgressLine()
    {
        if (m_terminal && !m_last.isEmpty())
            m_err << "\n" << Qt::flush;
    }
    void show(const QString& text)
    {
        if (text == m_last)
            return;
        m_last = text;
        m_err << (m_terminal ? QStringLiteral("\r\033[K") : QString()) << text
              << (m_terminal ? "" : "\n") << Qt::flush;
    }

private:
    QTextStream& m_err;
    bool m_terminal;
    QString m_last;
};

void printResults(const QList<batch::BatchResultRow>& rows, const discovery::CameraList& cameras,
                  bool json, QTextStream& out)
{
    QJsonArray array;
    for (const batch::BatchResultRow& row : rows) {
        const discovery::CameraRecord* camera = cameras.Lookup(row.macAddress);
        if (json) {
            array.append(QJsonObject{
                {QStringLiteral("mac"), row.macAddress},
                {QStringLiteral("name"), row.cameraName},
                {QStringLiteral("ip"), row.ipAddress},
                {QStringLiteral("firmware"), row.firmware},
                {QStringLiteral("result"), camera ? QJsonValue(camera->result) : QJsonValue()},
                {QStringLiteral("state"), row.state},
                {QStringLiteral("errorDetail"), camera ? camera->errorDetail : QString()}});
            continue;
        }
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(row.number, -3)
                   .arg(row.cameraName, -24)
                   .arg(row.macAddress, -17)
                   .arg(row.ipAddress, -15)
                   .arg(row.firmware, -10)
                   .arg(row.state)
            << "\n";
    }
    if (json)
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// Writes the site list (.csv) or site file (.xml) of the cameras that succeeded.
bool saveSites(const QString& path, const QList<batch::BatchResultRow>& rows,
               const discovery::CameraList& cameras, QTextStream& err)
{
    QList<discovery::CameraRecord> succeeded;
    for (const batch::BatchResultRow& row : rows) {
        if (row.succeeded && cameras.Lookup(row.macAddress))
            succeeded.append(*cameras.Lookup(row.macAddress));
    }
    const base::FileWriteOutcome written = path.endsWith(u".csv")
                                                ? recorder::saveSiteListFile(path, succeeded).file
                                                : recorder::saveSitesAs(path, succeeded).file;
    if (!written.written)
        err << "lumeris-cli: " << path << " was not written: " << written.errorText << "\n";
    return written.written;
}

QList<batch::ImportListRow> importRows(app::WizardSession& session,
                                       const QList<batch::CameraSettingsRow>& rows)
{
    QList<batch::ImportListRow> listRows;
    for (qsizetype i = 0; i < rows.size(); ++i)
        listRows.append(batch::importCameraRow(rows.at(i), int(i + 1),
                                               session.controller().cameras(),
                                               session.controller().application().texts()));
    return listRows;
}

void assignFirmware(const batch::FirmwareImages& images, const QList<batch::ImportListRow>& rows,
                    discovery::CameraList& cameras)
{
    for (const batch::ImportListRow& row : rows) {
        if (discovery::CameraRecord* camera = cameras.Lookup(row.macAddress))
            camera->firmwareImagePath = images.imageFor(camera->modelName());
    }
}

int runJob(app::WizardSession& session, const BatchRequest& request,
           const QList<batch::ImportListRow>& rows, QList<batch::BatchHandOverEntry>& handOver,
           QTextStream& err)
{
    app::WizardController& controller = session.controller();
    batch::BatchEngine engine({.cameras = controller.cameras(),
                               .texts = controller.application().texts(),
                               .startUpnpSearch =
                                   [&controller](int timeLimitMs) {
                                       return controller.searches().startUpnpSearch(timeLimitMs);
                                   },
                               .retireUpnpSearch =
                                   [&controller](std::unique_ptr<discovery::CUPnPSearch> search) {
                                       controller.searches().retire(std::move(search));
                                   }});
    ProgressLine progress(err);
    engine.setProgressHandler([&progress](const QString& text) { progress.show(text); });
    const int total = engine.start(request.mode, rows, handOver);
    while (engine.isRunning())
        base::PumpMessages(kProgressPollMs);
    return total;
}

} // namespace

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
         {QStringLiteral("json"), QStringLiteral("Print JSON objects.")}});
    commandLine.addWaitOption(kDefaultSearchSeconds);
    if (const std::optional<int> status = commandLine.parse(arguments, out, err))
        return *status;
    const std::optional<BatchRequest> request = readBatchRequest(parser, err);
    const std::optional<int> waitMs = commandLine.waitMilliseconds(err);
    if (!request || !waitMs)
        return kExitUsage;
    const batch::CameraSettingsReadResult file = batch::loadCameraSettingsFile(request->file);
    if (file.code != batch::CameraSettingsReadCode::Ok) {
        err << "lumeris-cli: " << request->file << " cannot be read"
            << (file.errorText.isEmpty() ? QString() : QStringLiteral(": ") + file.errorText)
            << "\n";
        return kExitFailure;
    }

    CliFrontEnd frontEnd(err);
    app::WizardSession& session = frontEnd.session();
    session.application().setWizardMode(app::WizardMode::MassDeployment);
    frontEnd.search(*waitMs);
    session.controller().searches().StopSearches();
    const QList<batch::ImportListRow> rows = importRows(session, file.rows);
    discovery::CameraList& cameras = session.controller().cameras();
    if (request->mode == batch::BatchEngine::Mode::Upgrade)
        assignFirmware(request->images, rows, cameras);

    QList<batch::BatchHandOverEntry> handOver;
    const int total = runJob(session, *request, rows, handOver, err);
    const QList<batch::BatchResultRow> results =
        batch::buildBatchResultRows(handOver, cameras, session.controller().application().texts());
    printResults(results, cameras, parser.isSet(QStringLiteral("json")), out);

    bool allSucceeded = total > 0;
    for (const batch::ImportListRow& row : rows) {
        const discovery::CameraRecord* camera = cameras.Lookup(row.macAddress);
        if (row.active && (!camera || camera->result != base::result::CONNECTION_SUCCESS))
            allSucceeded = false;
    }
    if (!request->siteFile.isEmpty() && !saveSites(request->siteFile, results, cameras, err))
        allSucceeded = false;
    return allSucceeded ? kExitSuccess : kExitFailure;
}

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
    const std::optional<int> waitMs = commandLine.waitMilliseconds(err);
    if (parser.positionalArguments().size() != 2 || !waitMs) {
        err << "lumeris-cli: use \"export-settings FILE\"\n";
        return kExitUsage;
    }
    const QString path = parser.positionalArguments().at(1);

    CliFrontEnd frontEnd(err);
    app::WizardSession& session = frontEnd.session();
    frontEnd.search(*waitMs);
    session.controller().searches().StopSearches();

    // Every camera's settings are read at once, each on a thread of its own.
    discovery::CameraList& cameras = session.controller().cameras();
    QList<discovery::CameraRecord*> found;
    for (int i = 0; i < cameras.count(); ++i) {
        discovery::CameraRecord* camera = cameras.Lookup(*cameras.keyAt(i));
        camera->credentials.setUserName(discovery::kDefaultUserName);
        camera->credentials.setPassword(discovery::kDefaultPassword);
        found.append(camera);
    }
    base::runWhilePumping(
        [&found] {
            std::vector<std::thread> readers;
            for (discovery::CameraRecord* camera : found)
                readers.emplace_back([camera] { batch::ExportSettingsReader(camera); });
            for (std::thread& reader : readers)
                reader.join();
        },
        kProgressPollMs);

    QList<discovery::CameraRecord> records;
    for (const discovery::CameraRecord* camera : found)
        records.append(*camera);
    const batch::CameraSettingsSaveResult saved = batch::saveCameraSettingsFile(path, records);
    for (const base::RefusedValue& refused : saved.refused)
        err << "lumeris-cli: camera " << refused.macAddress << ": the value of column "
            << batch::cameraSettingsHeader(refused.column).toString()
            << " cannot be written (TAB, line break or comma) and was left empty\n";
    if (!saved.file.written) {
        err << "lumeris-cli: " << path << " was not written: " << saved.file.errorText << "\n";
        return kExitFailure;
    }
    out << "Wrote " << records.size() << " cameras to " << path << "\n";
    return kExitSuccess;
}

} // namespace cli
