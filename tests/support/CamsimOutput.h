#pragma once

#include <QJsonObject>
#include <QList>

// What the simulated cameras of an end-to-end test left in $CAMSIM_OUT.
namespace testing_support {

// The simulator's live state of a camera (its dump, written before an answer leaves);
// empty, and the test failed, when there is none.
QJsonObject camsimState(const char* camera);

// The request-log lines of one camera, in order.
QList<QJsonObject> camsimRequests(const char* camera);

// The same without the unauthenticated first tries that the HTTP layer's login
// negotiation makes (answered 401).
QList<QJsonObject> authenticatedRequests(const char* camera);

} // namespace testing_support
