/*
 * Runs the configure command. The options are checked into a ConfigureRequest before any network
 * traffic. A CliFrontEnd then searches until the camera with the given MAC is listed or the wait
 * ends. runPages presses Next on the search page, follows each page the session requests, answers
 * the network and static-IP pages from the request, and applies the optional pages on a success
 * page. The outcome and the camera, if listed, are printed as text or JSON.
 */
#include "cli/ConfigureCommand.h"

#include "base/Popup.h"
#include "camera/CameraRecord.h"
#include "cli/AddressArguments.h"
#include "cli/CameraReport.h"
#include "cli/CliFrontEnd.h"
#include "cli/CommandLine.h"
#include "cli/OptionalPagesRun.h"

#include <optional>
#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

namespace {

using app::NetworkPageFlow;
using app::PageId;

// --wait in seconds when the option is not given.
constexpr int kDefaultWaitSeconds = 10;

// The checked command line: the MAC and the mode, and for professional mode the addressing choice,
// static address and gateway, plus the optional page settings.
struct ConfigureRequest
{
    QString mac;
    app::WizardMode mode = app::WizardMode::Simple;
    std::optional<NetworkPageFlow::Choice> choice; // empty: the page's checked choice
    // Empty unless --static was given; it is then set together with staticMask.
    QString staticIp;
    QString staticMask;
    // Set only when --gateway is given, which also needs --static; when empty, the page's gateway
    // field stays as it was.
    std::optional<QString> gateway;
    OptionalPagesRequest optionalPages;
};

// What the run came to: the result code, its message and the page the wizard ends on.
struct ConfigureOutcome
{
    // kPending also marks stops that have no result of their own, such as a camera that was not
    // found.
    int result = base::result::kPending;
    QString message;
    // Stays Search when the session requests no page.
    PageId page = PageId::Search;
};

// A page with no name here prints as its number.
QString pageName(PageId page)
{
    switch (page) {
    case PageId::Search:
        return QStringLiteral("search");
    case PageId::Network:
        return QStringLiteral("network");
    case PageId::StaticIp:
        return QStringLiteral("static-ip");
    case PageId::ConnectionFailure:
        return QStringLiteral("connection-failure");
    case PageId::Congratulation:
        return QStringLiteral("congratulation");
    case PageId::InternetDiscovery:
        return QStringLiteral("internet-discovery");
    case PageId::MsnSetting:
        return QStringLiteral("msn-setting");
    default:
        return QString::number(int(page));
    }
}

// The pages counted as a successful end; the optional pages are applied only when the run ends on
// one of them.
bool isSuccessPage(PageId page)
{
    return page == PageId::Congratulation || page == PageId::InternetDiscovery ||
           page == PageId::MsnSetting;
}

std::optional<ConfigureRequest> readRequest(const QCommandLineParser& parser, QTextStream& err)
{
    ConfigureRequest request;
    const QStringList positional = parser.positionalArguments();
    // positionalArguments includes the command word, so a size of two means the command word plus
    // one MAC.
    if (positional.size() != 2) {
        err << "lumeris-cli: configure needs exactly one MAC address\n";
        return std::nullopt;
    }
    const Checked<QString> mac = checkMacAddress(positional.at(1));
    if (!mac.ok()) {
        err << "lumeris-cli: " << mac.problem << "\n";
        return std::nullopt;
    }
    request.mac = mac.value;
    const QString mode = parser.value(QStringLiteral("mode"));
    // An absent --mode reads as empty and is refused below, so --mode must be either simple or
    // professional.
    if (mode == u"professional")
        request.mode = app::WizardMode::Professional;
    else if (mode != u"simple") {
        err << "lumeris-cli: --mode must be simple or professional\n";
        return std::nullopt;
    }
    const bool keep = parser.isSet(QStringLiteral("keep"));
    const bool dhcp = parser.isSet(QStringLiteral("dhcp"));
    const bool isStatic = parser.isSet(QStringLiteral("static"));
    // Adding the flags counts how many are set; --keep with --dhcp adds up to 2 and is refused.
    if (int(keep) + int(dhcp) + int(isStatic) > 1) {
        err << "lumeris-cli: choose one of --keep, --dhcp and --static\n";
        return std::nullopt;
    }
    // The addressing choices belong to the professional path, so simple mode accepts none of them.
    if ((keep || dhcp || isStatic) && request.mode != app::WizardMode::Professional) {
        err << "lumeris-cli: --keep, --dhcp and --static need --mode professional\n";
        return std::nullopt;
    }
    // --gateway only fills the static-IP page, which --static leads to.
    if (parser.isSet(QStringLiteral("gateway")) && !isStatic) {
        err << "lumeris-cli: --gateway needs --static\n";
        return std::nullopt;
    }
    if (keep)
        request.choice = NetworkPageFlow::Choice::KeepCurrent;
    if (dhcp)
        request.choice = NetworkPageFlow::Choice::Dhcp;
    if (isStatic) {
        request.choice = NetworkPageFlow::Choice::StaticIp;
        // The address and mask come back in the form the static-IP page takes, with the mask given
        // either dotted or as a prefix length.
        const Checked<StaticAddress> address =
            checkStaticAddress(parser.value(QStringLiteral("static")));
        if (!address.ok()) {
            err << "lumeris-cli: " << address.problem << "\n";
            return std::nullopt;
        }
        request.staticIp = address.value.ip;
        request.staticMask = address.value.mask;
    }
    if (parser.isSet(QStringLiteral("gateway"))) {
        const Checked<QString> gateway =
            checkIpv4Address(QStringLiteral("--gateway"), parser.value(QStringLiteral("gateway")));
        if (!gateway.ok()) {
            err << "lumeris-cli: " << gateway.problem << "\n";
            return std::nullopt;
        }
        request.gateway = gateway.value;
    }
    const Checked<OptionalPagesRequest> optionalPages = readOptionalPageOptions(parser);
    if (!optionalPages.ok()) {
        err << "lumeris-cli: " << optionalPages.problem << "\n";
        return std::nullopt;
    }
    request.optionalPages = optionalPages.value;
    // Discovery and notification settings are refused in simple mode, just as the addressing
    // choices are.
    if ((request.optionalPages.setsDiscovery() || request.optionalPages.setsNotification()) &&
        request.mode != app::WizardMode::Professional) {
        err << "lumeris-cli: --discovery-name and the --notify options need --mode professional\n";
        return std::nullopt;
    }
    // The two go together: a user name without a password, or a password without a user name, is
    // refused.
    if (parser.isSet(QStringLiteral("user")) != parser.isSet(QStringLiteral("password"))) {
        err << "lumeris-cli: --user and --password go together\n";
        return std::nullopt;
    }
    return request;
}

// Follows the pages from the search page's Next to the page the wizard ends on.
ConfigureOutcome runPages(CliFrontEnd& frontEnd, const ConfigureRequest& request)
{
    app::WizardSession& session = frontEnd.session();
    ConfigureOutcome outcome;
    // Each requested page overwrites outcome.page, so after each step it holds the page the
    // session moved to last.
    QObject::connect(&session, &app::WizardSession::pageRequested,
                     [&outcome](PageId page) { outcome.page = page; });

    // searchNext's result stays the outcome's result unless a later step replaces it.
    outcome.result = session.searchNext(request.mac);
    const app::SearchPageFlow::NextOutcome next = session.searchPage().lastOutcome();
    // NotStarted is taken as the MAC not being listed and is reported with kPending.
    if (next == app::SearchPageFlow::NextOutcome::NotStarted) {
        outcome.result = base::result::kPending;
        outcome.message = QStringLiteral("No camera with MAC %1 was found.").arg(request.mac);
        return outcome;
    }
    if (next == app::SearchPageFlow::NextOutcome::Cancelled) {
        // Without a terminal nobody can answer the login prompt: tell why it stopped.
        session.showErrorPopup(outcome.result);
        // The popup presenter keeps the last text it showed, and that text becomes the message.
        outcome.message = frontEnd.popups().lastText();
        return outcome;
    }
    // Each page step runs only when the step before moved to that page. One run can therefore pass
    // the network page, then the static-IP page, then a result page.
    if (outcome.page == PageId::Network) {
        app::NetworkPageFlow& networkPage = session.networkPage();
        // Without --keep, --dhcp or --static, the choice the page has checked is used, just as
        // pressing Next would use it.
        const NetworkPageFlow::Choice choice = request.choice.value_or(networkPage.checkedChoice());
        // Keeping is refused before Next when the page reports that the current settings cannot be
        // kept.
        if (choice == NetworkPageFlow::Choice::KeepCurrent && !networkPage.canKeepCurrent()) {
            outcome.message = QStringLiteral("The camera's current settings cannot be kept.");
            outcome.result = base::result::kPending;
            return outcome;
        }
        session.networkNext(choice);
    }
    if (outcome.page == PageId::StaticIp) {
        // Starts from the page's own fields, so any value not given on the command line stays as
        // the page filled it.
        app::StaticIpInput input = session.staticIpPage().fields();
        if (!request.staticIp.isEmpty()) {
            input.ip = request.staticIp;
            input.mask = request.staticMask;
        }
        if (request.gateway)
            input.gateway = *request.gateway;
        // A refused input stops the run on the static-IP page, and the popup text that explains
        // the refusal becomes the message.
        if (session.staticIpNext(input) == base::result::kInputRefused) {
            outcome.result = base::result::kPending;
            outcome.message = frontEnd.popups().lastText();
            return outcome;
        }
    }
    // On the failure page the session's connection failure code becomes the result.
    if (outcome.page == PageId::ConnectionFailure) {
        outcome.result = session.connectionFailureCode();
    } else if (isSuccessPage(outcome.page)) {
        const std::optional<OptionalPagesFailure> failure =
            applyOptionalPages(frontEnd, request.optionalPages, outcome.page);
        // An optional page failure turns a successful connection into a failure with that
        // failure's own result and message.
        outcome.result = failure ? failure->result : base::result::CONNECTION_SUCCESS;
        outcome.message = failure ? failure->message : QString();
    }
    // A result other than success with no message takes the last popup text.
    if (outcome.result != base::result::CONNECTION_SUCCESS && outcome.message.isEmpty())
        outcome.message = frontEnd.popups().lastText();
    return outcome;
}

// Prints the page as both its number and its name, and adds the camera only when a record is
// given.
void printOutcome(const ConfigureOutcome& outcome, const discovery::CameraRecord* camera, bool json,
                  QTextStream& out)
{
    if (json) {
        QJsonObject result{{QStringLiteral("result"), outcome.result},
                           {QStringLiteral("message"), outcome.message},
                           {QStringLiteral("page"), int(outcome.page)},
                           {QStringLiteral("pageName"), pageName(outcome.page)}};
        if (camera)
            result.insert(QStringLiteral("camera"), cameraJson(*camera));
        out << QJsonDocument(result).toJson(QJsonDocument::Indented);
        return;
    }
    out << "Page: " << int(outcome.page) << " " << pageName(outcome.page) << "\n";
    out << "Result: " << outcome.result << "\n";
    if (!outcome.message.isEmpty())
        out << "Message: " << outcome.message << "\n";
    if (camera)
        out << cameraTableHeader() << "\n" << cameraTableRow(1, *camera) << "\n";
}

// Declares configure's own options; CommandLine adds the shared ones, and runConfigureCommand adds
// --wait.
void addOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("MAC"), QStringLiteral("The camera to configure."));
    parser.addOptions(
        {{QStringLiteral("mode"), QStringLiteral("simple or professional."),
          QStringLiteral("MODE")},
         {QStringLiteral("keep"), QStringLiteral("Professional: keep the current addressing.")},
         {QStringLiteral("dhcp"), QStringLiteral("Professional: use DHCP.")},
         {QStringLiteral("static"),
          QStringLiteral("Professional: this static address; the mask dotted or as a prefix "
                         "length (10.9.0.40/24)."),
          QStringLiteral("IP/MASK")},
         {QStringLiteral("gateway"), QStringLiteral("Gateway of the static address."),
          QStringLiteral("G")},
         {QStringLiteral("user"),
          QStringLiteral("Login to use when the camera refuses the default."), QStringLiteral("U")},
         {QStringLiteral("password"), QStringLiteral("Password of that login."),
          QStringLiteral("P")},
         {QStringLiteral("json"), QStringLiteral("Print a JSON result object.")}});
    addOptionalPageOptions(parser);
}

} // namespace

int runConfigureCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CommandLine commandLine(QStringLiteral("configure: sets up one camera as the wizard would."));
    QCommandLineParser& parser = commandLine.parser();
    addOptions(parser);
    commandLine.addWaitOption(kDefaultWaitSeconds);
    if (const std::optional<int> status = commandLine.parse(arguments, out, err))
        return *status;
    // Both are read before the check, so a bad request and a bad --wait are both reported in one
    // run.
    const std::optional<ConfigureRequest> request = readRequest(parser, err);
    const std::optional<int> waitMs = commandLine.waitMilliseconds(err);
    if (!request || !waitMs)
        return kExitUsage;

    // The user and password are empty when not given, and an empty login answers no refusal.
    CliFrontEnd frontEnd(out, err, parser.value(QStringLiteral("user")),
                         parser.value(QStringLiteral("password")));
    app::WizardSession& session = frontEnd.session();
    // Set before the search and the page steps run.
    session.application().setWizardMode(request->mode);
    // The search stops as soon as the MAC is listed; otherwise it runs for the full wait.
    frontEnd.search(*waitMs, [&] { return session.camera(request->mac).has_value(); });

    const ConfigureOutcome outcome = runPages(frontEnd, *request);
    // Read after the run, so the printed record is the one the session holds at the end.
    const std::optional<discovery::CameraRecord> camera = session.camera(request->mac);
    printOutcome(outcome, camera ? &*camera : nullptr, parser.isSet(QStringLiteral("json")), out);
    // Exits 0 only when the result is a connection success and the run ended on a success page;
    // anything else exits 1.
    return outcome.result == base::result::CONNECTION_SUCCESS && isSuccessPage(outcome.page)
               ? kExitSuccess
               : kExitFailure;
}

} // namespace cli
