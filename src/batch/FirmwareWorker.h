#pragma once

#include "http/TransferProgress.h"

namespace discovery {
struct CameraRecord;
}

namespace batch {

// Uploads the camera's firmware image (firmwareImagePath) to its upgradeFirmware.cgi and
// leaves the outcome in the camera's result: 0 when the camera took the image, -406 when
// there is no image file, else the code of the failed check or upload. Writes only that
// record; blocks (runs on a worker thread). Returns 0. onProgress hears, on the worker's
// thread, how far the upload has gone.
int FirmwareWorker(discovery::CameraRecord* camera,
                   const http::TransferProgressHandler& onProgress = {});

} // namespace batch
