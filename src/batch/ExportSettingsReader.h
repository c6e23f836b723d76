#pragma once

namespace discovery {
struct CameraRecord;
}

namespace batch {

// Reads a camera's current settings into its record so that the exported camera settings
// file shows them: addressing and both streams' batch settings (a KTR-500C-class device:
// param.cgi, stream 1 only; a multicast camera: addressing and web services over the
// multicast protocol; any other camera: basicNetwork.cgi; then channels.cgi). Uses the
// record's login, which the caller sets first. A multicast camera that does not answer
// has its login cleared. The outcome goes to the record's result; returns 0. Blocks: run
// it on a worker thread.
int ExportSettingsReader(discovery::CameraRecord* camera);

} // namespace batch
