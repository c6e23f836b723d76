#pragma once

namespace discovery {
struct CameraRecord;
}

namespace app {

// Worker operations that check a camera's login; each leaves its outcome in the record's
// result (0 accepted, -301 refused, -303 not an administrator, -2 no answer, or another
// code). They block the calling (worker) thread.

// By param.cgi for video servers, by system.cgi for cameras found by UPnP, else by the
// multicast authentication request.
void workerAuthenticate(discovery::CameraRecord& record);

// Asks the camera for its HTTP and HTTPS services over multicast, then checks the login
// with system.cgi on the service found (once more when the first try timed out).
void workerHttpInformQueryWithLoginCheck(discovery::CameraRecord& record);

} // namespace app
