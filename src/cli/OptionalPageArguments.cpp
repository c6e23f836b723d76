/*
 * Declares configure's options for the internet-discovery and MSN pages and reads them back into
 * an OptionalPagesRequest. An option that is not given stays an empty optional, so the camera's
 * own value is kept, while one given with an empty value is kept as empty text. Each value is
 * checked by the rules the pages apply: the discovery name rules, the MSN address rule and the
 * byte sizes of the MSN account's boxes. The first problem found refuses the whole request.
 */
#include "cli/OptionalPageArguments.h"

#include "app/rules/DiscoveryNameRules.h"
#include "app/rules/MsnAddressRule.h"
#include "http/MsnAccount.h"

namespace cli {

namespace {

// Buddies 1 and 2: the ones the MSN page shows.
constexpr qsizetype kNotifyAddressCount = 2;

const QString kDiscoveryName = QStringLiteral("discovery-name");
const QString kNotify = QStringLiteral("notify");
const QString kNotifyAccount = QStringLiteral("notify-account");
const QString kNotifyPassword = QStringLiteral("notify-password");
const QString kNotifyName = QStringLiteral("notify-name");
const QString kNotifyStart = QStringLiteral("notify-start");

// Keeps "not given" (nullopt) apart from "given empty" (an empty string).
std::optional<QString> valueOf(const QCommandLineParser& parser, const QString& option)
{
    return parser.isSet(option) ? std::optional(parser.value(option)) : std::nullopt;
}

// An empty address clears its box; any other must pass the address rule.
QString addressProblem(const QString& option, const QString& address)
{
    // An account that was not given arrives here as an empty string and so passes.
    if (address.isEmpty() || app::isValidMsnAddress(address))
        return {};
    return QStringLiteral("--%1 \"%2\" is not an address the notification takes: expected "
                          "NAME@DOMAIN with the domain ending in .com, .net, .org or another "
                          "generic top-level domain, optionally followed by a country code "
                          "(owner@example.com, owner@example.com.au)")
        .arg(option, address);
}

// A box of the MSN page holds at most its field's size less the terminating zero.
QString lengthProblem(const QString& option, const std::optional<QString>& value,
                      qsizetype fieldSize)
{
    // fieldSize counts the terminating zero: with a size of 33, a value of 32 UTF-8 bytes fits and
    // one of 33 is refused with "at most 32 bytes". Bytes are counted, so one non-ASCII character
    // can take more than one.
    if (!value || value->toUtf8().size() < fieldSize)
        return {};
    return QStringLiteral("--%1 is too long: at most %2 bytes").arg(option).arg(fieldSize - 1);
}

QString discoveryNameProblem(const std::optional<QString>& name)
{
    if (!name || !app::discoveryNameProblem(*name))
        return {};
    return QStringLiteral("--discovery-name \"%1\" is not a discovery name: expected 5 to 32 "
                          "of the characters A-Z, a-z, 0-9 and \"-\", not starting or ending "
                          "with \"-\"")
        .arg(*name);
}

QString notifyAddressesProblem(const std::optional<QStringList>& addresses)
{
    if (!addresses)
        return {};
    if (addresses->size() > kNotifyAddressCount)
        return QStringLiteral("--notify takes at most %1 addresses, separated by a comma")
            .arg(kNotifyAddressCount);
    for (const QString& address : *addresses) {
        if (const QString problem = addressProblem(kNotify, address); !problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

void addOptionalPageOptions(QCommandLineParser& parser)
{
    // Option names are given without dashes; --notify-start has no value name, so it is a plain
    // flag.
    parser.addOptions(
        {{kDiscoveryName,
          QStringLiteral("Professional: register this internet-discovery name (5 to 32 of "
                         "A-Z, a-z, 0-9 and \"-\")."),
          QStringLiteral("NAME")},
         {kNotify,
          QStringLiteral("Professional: notify these one or two buddy addresses (comma "
                         "separated; an empty list clears them)."),
          QStringLiteral("ADDRESS,...")},
         {kNotifyAccount, QStringLiteral("Professional: the camera's own MSN account."),
          QStringLiteral("ADDRESS")},
         {kNotifyPassword, QStringLiteral("Professional: the password of that account."),
          QStringLiteral("P")},
         {kNotifyName, QStringLiteral("Professional: the camera's MSN friendly name."),
          QStringLiteral("NAME")},
         {kNotifyStart,
          QStringLiteral("Professional: start the notification now (stream 2 becomes its "
                         "stream).")}});
}

Checked<OptionalPagesRequest> readOptionalPageOptions(const QCommandLineParser& parser)
{
    OptionalPagesRequest request;
    request.discoveryName = valueOf(parser, kDiscoveryName);
    if (const std::optional<QString> addresses = valueOf(parser, kNotify))
        request.notifyAddresses = addresses->split(u',');
    request.notifyAccount = valueOf(parser, kNotifyAccount);
    request.notifyPassword = valueOf(parser, kNotifyPassword);
    request.notifyName = valueOf(parser, kNotifyName);
    request.notifyStart = parser.isSet(kNotifyStart);

    // Every check runs, but this order decides which problem is reported: the discovery name
    // first, then the addresses, then the account rule and the lengths.
    const QString problems[] = {
        discoveryNameProblem(request.discoveryName),
        notifyAddressesProblem(request.notifyAddresses),
        addressProblem(kNotifyAccount, request.notifyAccount.value_or(QString())),
        lengthProblem(kNotifyAccount, request.notifyAccount, http::MsnAccount::kAccountSize),
        lengthProblem(kNotifyPassword, request.notifyPassword, http::MsnAccount::kPasswordSize),
        lengthProblem(kNotifyName, request.notifyName, http::MsnAccount::kFriendlyNameSize),
    };
    for (const QString& problem : problems) {
        if (!problem.isEmpty())
            return Checked<OptionalPagesRequest>::refused(problem);
    }
    return {request, {}};
}

} // namespace cli
