/*
 * Runs the search command: it parses the wait and output options, searches for that long through a
 * CliFrontEnd, stops the search and prints the cameras as plain text, as one JSON object or as
 * JSON lines. The count of replies dropped unread goes into the JSON output, or onto the error
 * stream in plain mode.
 */
#include "cli/SearchCommand.h"

#include "cli/CameraJsonLines.h"
#include "cli/CameraListReport.h"
#include "cli/CliFrontEnd.h"
#include "cli/CommandLine.h"

#include <optional>

namespace cli {

namespace {

// Used when --wait is not given.
constexpr int kDefaultWaitSeconds = 6;

} // namespace

int runSearchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CommandLine commandLine(QStringLiteral("search: lists the cameras found by the multicast, "
                                           "UPnP and broadcast searches."));
    QCommandLineParser& parser = commandLine.parser();
    commandLine.addWaitOption(kDefaultWaitSeconds);
    parser.addOptions(
        {{QStringLiteral("json"),
          QStringLiteral("Print a JSON object: the cameras (\"cameras\", an array) and the "
                         "replies the PC dropped unread (\"dropped\").")},
         {QStringLiteral("json-lines"),
          QStringLiteral("Print one JSON object per line as each camera is listed, and again "
                         "when it changes, with the milliseconds since the search started "
                         "(\"ms\"); a last line with \"event\": \"end\" tells the "
                         "replies the PC dropped unread (\"dropped\").")}});
    // A status here ends the command with that exit code before any search starts.
    if (const std::optional<int> status = commandLine.parse(arguments, out, err))
        return *status;
    const std::optional<int> waitMs = commandLine.waitMilliseconds(err);
    if (!waitMs)
        return kExitUsage;
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool jsonLines = parser.isSet(QStringLiteral("json-lines"));
    // The two JSON forms both write to out, so only one of them may be chosen.
    if (json && jsonLines) {
        err << "lumeris-cli: choose one of --json and --json-lines\n";
        return kExitUsage;
    }

    CliFrontEnd frontEnd(out, err);
    std::optional<CameraJsonLines> lines;
    // Created before the search starts so it can print each camera as it is listed during the
    // wait.
    if (jsonLines)
        lines.emplace(frontEnd.session(), out);
    frontEnd.search(*waitMs);
    app::WizardSession& session = frontEnd.session();
    // The search is stopped before the dropped count and the camera list are read.
    session.stopSearch();
    const qint64 dropped = session.droppedReplies();
    if (jsonLines)
        lines->printEnd(dropped);
    else
        printCameraList(session.cameras(), json, dropped, out);
    // The JSON forms carry the count in "dropped", so this warning is for plain output only.
    if (dropped > 0 && !json && !jsonLines)
        err << "lumeris-cli: " << dropped << " replies were dropped before they could be read\n";
    return kExitSuccess;
}

} // namespace cli
