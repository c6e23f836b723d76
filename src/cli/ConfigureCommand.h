#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// lumeris-cli configure MAC --mode simple|professional [--keep|--dhcp|--static IP/MASK
// [--gateway G]] [--user U --password P] [--json]: configures one camera as the wizard's
// pages would and reports the page the wizard ends on.
int runConfigureCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace cli
