#pragma once

#include "camera/CameraRecord.h"
#include "camera/StreamDescription.h"

#include <optional>
#include <QString>

namespace base {
class TextLookup;
}

namespace http {
class CChannelsSetting;
}

namespace app {

// Why the congratulation page offers the video recorder only as an inactive button.
enum class RecorderWarning
{
    NotInstalled,
    HttpDisabled,   // the recorder reaches cameras over HTTP only
    NoUsableStream, // no enabled unicast stream the recorder can record
};

// The congratulation page's recorder buttons: the active one with the stream handed to
// the recorder, or the inactive copy whose tooltip says why; neither in Simple mode or
// when the camera left the list.
struct RecorderOffer
{
    bool offered = false;
    bool inactiveShown = true;
    RecorderWarning warning = RecorderWarning::NotInstalled;
    discovery::StreamDescription stream;
};

// The stream the recorder records: a KTR-500C video server's own stream, else the first
// of the two channels that can be watched live ("Stream1", "Stream2"); nothing when none.
std::optional<discovery::StreamDescription>
chooseRecorderStream(const discovery::CameraRecord& camera, const http::CChannelsSetting& channels);

// camera is nullptr when the selected camera is no longer listed.
RecorderOffer recorderOfferFor(bool simpleMode, bool recorderInstalled,
                               const discovery::CameraRecord* camera,
                               const http::CChannelsSetting& channels);

// The inactive button's tooltip for a warning, from the language file.
QString recorderWarningText(RecorderWarning warning, const base::TextLookup& texts);

} // namespace app
