#pragma once

#include <QString>

namespace app {

// Whether a host answers one echo request at the dotted address. Blocks for up to a
// second: call it off the user-interface thread (from any thread, several at once).
bool hostAnswersEcho(const QString& address);

// hostAnswersEcho run on a worker thread while the calling thread keeps its events
// flowing.
bool hostAnswers(const QString& address);

} // namespace app
