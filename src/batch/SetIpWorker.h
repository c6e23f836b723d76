#pragma once

namespace discovery {
struct CameraRecord;
}

namespace batch {

// Gives one camera of a batch job its new addressing (the record's network block, when
// its address type is DHCP or static): over the multicast protocol for a camera the
// multicast search found, else over HTTP (native CGI, or param.cgi for KTR-500C-class
// devices). Writes only this record (result, errorDetail, services, status) and returns
// 0. Blocks: run it on a worker thread.
int SetIpWorker(discovery::CameraRecord* camera);

} // namespace batch
