#pragma once

#include <QString>
#include <QStringView>

namespace recorder {

// The recorder's plug-in for a camera, from its manufacturer text: the first key of a
// fixed table found in it (case-sensitive), "Talvenor" when none is.
QString PluginName(QStringView manufacturer);

} // namespace recorder
