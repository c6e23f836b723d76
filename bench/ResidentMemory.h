#pragma once

#include <QJsonObject>

namespace bench {

// Peak ("VmHWM") and current ("VmRSS") resident memory of this process, in kB.
QJsonObject residentMemory();

} // namespace bench
