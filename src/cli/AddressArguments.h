#pragma once

#include "cli/Checked.h"

#include <QString>

namespace cli {

// The addresses a command line names. Only the form is checked here; whether an address
// suits the camera's network is the static IP page's decision.

// Six hex pairs separated by colons; the value in upper case, as the camera list keys it.
Checked<QString> checkMacAddress(const QString& text);

// A dotted IPv4 address (four numbers from 0 to 255); what names the option in the
// problem line.
Checked<QString> checkIpv4Address(const QString& what, const QString& text);

// A subnet mask, dotted or as a prefix length from 0 to 32; the value dotted.
Checked<QString> checkSubnetMask(const QString& what, const QString& text);

struct StaticAddress
{
    QString ip;
    QString mask; // dotted
};

// --static's IP/MASK.
Checked<StaticAddress> checkStaticAddress(const QString& text);

} // namespace cli
