#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// lumeris-cli configure MAC --mode simple|professional [--keep|--dhcp|--static IP/MASK
// [--gateway G]] [--user U --password P] [--discovery-name NAME] [--notify ADDRESS,...
// --notify-account ADDRESS --notify-password P --notify-name NAME --notify-start] [--json]:
// configures one camera as the wizard's pages would, sets what is asked on the optional
// pages the camera offers, and reports the page the wizard ends on.
int runConfigureCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace cli
