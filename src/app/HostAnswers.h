#pragma once

#include <QString>

namespace app {

// Whether a host answers one echo request at the dotted address. The probe (up to one
// second) runs on a worker thread while the calling thread keeps its events flowing.
bool hostAnswers(const QString& address);

} // namespace app
