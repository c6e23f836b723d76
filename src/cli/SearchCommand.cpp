#include "cli/SearchCommand.h"

#include "cli/CameraReport.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/TerminalLoginPrompt.h"
#include "discovery/CameraRecord.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace cli {

namespace {

constexpr int kDefaultWaitSeconds = 6;
constexpr int kMaxWaitSeconds = 3600;

void printCameras(discovery::CameraList& cameras, bool json, QTextStream& out)
{
    QJsonArray array;
    if (!json)
        out << cameraTableHeader() << "\n";
    for (int i = 0; i < cameras.count(); ++i) {
        const discovery::CameraRecord* camera = cameras.Lookup(*cameras.keyAt(i));
        if (json)
            array.append(cameraJson(*camera));
        else
            out << cameraTableRow(i + 1, *camera) << "\n";
    }
    if (json)
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace

int runSearchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CommandLine commandLine(QStringLiteral("search: lists the cameras found by the multicast, "
                                           "UPnP and broadcast searches."));
    QCommandLineParser& parser = commandLine.parser();
    parser.addOption(
        {QStringLiteral("wait"),
         QStringLiteral("Seconds to collect answers (default %1).").arg(kDefaultWaitSeconds),
         QStringLiteral("SECONDS")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print a JSON array.")});
    int status = kExitSuccess;
    if (!commandLine.parse(arguments, err, status))
        return status;
    if (commandLine.helpRequested()) {
        out << parser.helpText();
        return kExitSuccess;
    }
    int waitSeconds = 0;
    if (!numberOption(parser, QStringLiteral("wait"), 1, kMaxWaitSeconds, kDefaultWaitSeconds,
                      waitSeconds, err))
        return kExitUsage;

    TerminalLoginPrompt noLogin(err, QString(), QString());
    CliSession session(err, noLogin);
    session.search(waitSeconds * 1000);
    session.controller().searches().StopSearches();
    printCameras(session.controller().cameras(), parser.isSet(QStringLiteral("json")), out);
    return kExitSuccess;
}

} // namespace cli
