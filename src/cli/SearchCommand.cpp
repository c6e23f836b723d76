#include "cli/SearchCommand.h"

#include "cli/CameraReport.h"
#include "cli/CliFrontEnd.h"
#include "cli/CommandLine.h"
#include "discovery/CameraRecord.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace cli {

namespace {

constexpr int kDefaultWaitSeconds = 6;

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
    commandLine.addWaitOption(kDefaultWaitSeconds);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print a JSON array.")});
    if (const std::optional<int> status = commandLine.parse(arguments, out, err))
        return *status;
    const std::optional<int> waitMs = commandLine.waitMilliseconds(err);
    if (!waitMs)
        return kExitUsage;

    CliFrontEnd frontEnd(err);
    frontEnd.search(*waitMs);
    app::WizardController& controller = frontEnd.session().controller();
    controller.searches().StopSearches();
    printCameras(controller.cameras(), parser.isSet(QStringLiteral("json")), out);
    return kExitSuccess;
}

} // namespace cli
