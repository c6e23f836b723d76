#pragma once

#include <QString>

namespace base {
class TextLookup;
}

namespace discovery {
struct CameraRecord;
}

namespace app {

// The congratulation page's lines about the camera just set up: its name (with the model)
// and address, then the web address that Live View opens. Empty when the camera is no
// longer listed.
QString congratulationSummary(const discovery::CameraRecord* camera, const base::TextLookup& texts);

} // namespace app
