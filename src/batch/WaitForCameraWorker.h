#pragma once

namespace discovery {
struct CameraRecord;
}

namespace batch {

// Waits for a multicast camera to answer at its new address, asking for its addressing
// until two network queries in a row are answered or the camera's multicast time limit
// (timeLimitMs) is used up. Result 0 with the record's network block and address taken
// from the answer; -5 when the camera has no usable address (0.0.0.0, or the DHCP
// fallback 192.168.1.245 in DHCP mode); -2 when it did not answer in time. Writes only
// this record and returns 0. Blocks: run it on a worker thread.
int WaitForCameraWorker(discovery::CameraRecord* camera);

} // namespace batch
