#pragma once

#include "cli/Checked.h"

#include <optional>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace cli {

// What configure sets on the optional pages the camera offers: the internet-discovery name
// and the MSN notification. Empty options leave the camera's values as they are.
struct OptionalPagesRequest
{
    std::optional<QString> discoveryName;
    std::optional<QStringList> notifyAddresses; // buddies 1 and 2; a missing one is cleared
    std::optional<QString> notifyAccount;
    std::optional<QString> notifyPassword;
    std::optional<QString> notifyName;
    bool notifyStart = false;

    bool setsDiscovery() const { return discoveryName.has_value(); }
    bool setsNotification() const
    {
        return notifyAddresses || notifyAccount || notifyPassword || notifyName || notifyStart;
    }
};

// --discovery-name NAME, --notify ADDRESS[,ADDRESS], --notify-account ADDRESS,
// --notify-password P, --notify-name NAME, --notify-start.
void addOptionalPageOptions(QCommandLineParser& parser);

// The options as given, each checked by the rules the pages apply (name rules, address
// rule, the boxes' lengths); the problem names the first bad value.
Checked<OptionalPagesRequest> readOptionalPageOptions(const QCommandLineParser& parser);

} // namespace cli
