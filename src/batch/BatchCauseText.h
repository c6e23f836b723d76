#pragma once

#include <QString>

namespace base {
class TextLookup;
}
namespace discovery {
struct CameraRecord;
}

namespace batch {

// Why a camera of a Mass Deployment run did not succeed, shown beside its state: the
// meaning of its result code from the language file's [BatchResultPage] Cause texts,
// followed by the camera's own reason (its error detail) when it gave one. Empty for a
// camera that succeeded. A camera that is no longer listed (nullptr) has a cause of its
// own; a code without a Cause text reads as its popup message.
QString batchCauseText(const discovery::CameraRecord* camera, const base::TextLookup& texts);

} // namespace batch
