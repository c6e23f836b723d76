#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>

// What the simulated cameras of an end-to-end test left in $CAMSIM_OUT, and the fleet file
// they started from ($CAMSIM_FLEET).
namespace testing_support {

// The simulator's live state of a camera (its dump, written before an answer leaves);
// empty, and the test failed, when there is none.
QJsonObject camsimState(const char* camera);

// The request-log lines of one camera, in order.
QList<QJsonObject> camsimRequests(const char* camera);

// The same without the unauthenticated first tries that the HTTP layer's login
// negotiation makes (answered 401).
QList<QJsonObject> authenticatedRequests(const char* camera);

// The MACs of the fleet's cameras, upper case, in the fleet file's order; empty, and the
// test failed, when the file cannot be read.
QStringList camsimFleetMacs();

} // namespace testing_support
