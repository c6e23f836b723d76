#pragma once

#include <QStringList>

namespace testing_support {

// Starts the named cameras of the end-to-end test's fleet anew from the fleet file, each as
// it was before the test changed it (start-fleet --restart in the lab of run-e2e). True
// once all of them are ready; the test failed otherwise.
bool restartCameras(const QStringList& names);

} // namespace testing_support
