#pragma once

#include <QString>

namespace base {
class TextLookup;
}
namespace discovery {
struct CameraRecord;
}

namespace batch {

// The state text the result page shows for a camera after a Mass Deployment run, from
// the language file's [BatchResultPage] State1..State14: the text of the camera's
// result, its error detail for the setting failures that have one, and the translated
// text of a known camera complaint. A camera that is no longer listed (nullptr) shows
// State9.
QString batchStateText(const discovery::CameraRecord* camera, const base::TextLookup& texts);

} // namespace batch
