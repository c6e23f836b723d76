#pragma once

namespace discovery {
struct CameraRecord;
}

namespace batch {

// Pushes the batch settings of one native camera over its CGI interface: name (upnp.cgi,
// only when it changes), streams (channels.cgi), overlay (camera.cgi) and password
// (users.cgi), then reads back the first enabled stream for the site exports. The first
// refused or failed step ends the worker with its result (-402 name, -403 streams, -405
// overlay, -404 password) and the camera's reason in errorDetail. Writes only this record
// and returns 0. Blocks: run it on a worker thread.
int ConfigureWorker(discovery::CameraRecord* camera);

} // namespace batch
