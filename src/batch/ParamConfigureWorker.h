#pragma once

namespace discovery {
struct CameraRecord;
}

namespace batch {

// Pushes the batch settings of one KTR-500C-class video server through param.cgi and
// pwdgrp.cgi: stream 1 video (-403 on failure), audio (-407), name (-402) and password
// (-404), then reads back stream 1 for the site exports (-403). Update answers are not
// read: a request that got through counts as accepted. Writes only this record and
// returns 0. Blocks: run it on a worker thread.
int ParamConfigureWorker(discovery::CameraRecord* camera);

} // namespace batch
