#pragma once

#include <functional>
#include <QString>

namespace discovery {
class CameraList;
struct CameraRecord;
} // namespace discovery

namespace app {

// Runs a blocking operation (a login check, an HTTP request) on a worker thread with a
// copy of the camera's record while events keep flowing, then stores the worker's copy
// back in the list: the stored record is never written by another thread, and replies
// cannot replace it meanwhile. The record's result code afterwards; base::result::kBusy
// when another worker holds the camera, kPending when it is not listed.
int runOnCopy(discovery::CameraList& cameras, const QString& mac,
              const std::function<void(discovery::CameraRecord&)>& operation, int pollMs);

} // namespace app
