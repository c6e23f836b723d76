/*
 * Turns a batch camera's outcome into the cause shown on the batch result page. A missing camera
 * record reads as not found by the search, success reads as empty, and a failure reads as its
 * meaning followed by the camera's error detail. Meanings come from the Cause keys of section
 * BatchResultPage, with built-in English defaults. Codes that are not in that table reuse the
 * popup texts.
 */
#include "batch/BatchCauseText.h"

#include "base/Popup.h"
#include "base/ResultCodes.h"
#include "base/TextLookup.h"
#include "camera/CameraRecord.h"

#include <array>

namespace batch {
namespace {

namespace result = base::result;

// One row: a result code, its key in section BatchResultPage, and the text used when the language
// file lacks that key.
struct CauseText
{
    int code;
    const char16_t* key;
    const char16_t* defaultText;
};

// Some codes share a key: both login refusals use Cause7 and both waiting codes use Cause16, so
// the user sees the same text for each pair.
constexpr std::array kCauses{
    CauseText{result::kPending, u"Cause1", u"The request to the camera failed"},
    CauseText{result::CONNECTION_TIMEOUT, u"Cause2", u"The camera did not answer in time"},
    CauseText{result::CONNECTION_ILLEGAL_IP, u"Cause3",
              u"The camera came back without a usable address"},
    CauseText{result::kCgiFileMissing, u"Cause4",
              u"The camera does not offer the request (HTTP 404)"},
    CauseText{result::kParameterMissing, u"Cause5",
              u"The camera does not know a parameter of the request"},
    CauseText{result::kParameterWrong, u"Cause6", u"The camera refused a value of the request"},
    CauseText{result::kWrongUserId, u"Cause7",
              u"The camera refused the file's user name or password"},
    CauseText{result::kWrongPassword, u"Cause7",
              u"The camera refused the file's user name or password"},
    CauseText{result::kNotEnoughPrivilege, u"Cause8",
              u"The file's user lacks the camera's administrator privilege"},
    CauseText{result::CONFIG_ERROR, u"Cause9",
              u"The camera refused its new address or was not found again"},
    CauseText{result::kCameraNameSetFailed, u"Cause10", u"The camera refused the new name"},
    CauseText{result::kVideoSetFailed, u"Cause11", u"The camera refused the stream settings"},
    CauseText{result::kPasswordUpdateFailed, u"Cause12", u"The camera refused the new password"},
    CauseText{result::kOverlaySetFailed, u"Cause13", u"The camera refused the overlay settings"},
    CauseText{result::kUpgradeNotPossible, u"Cause14",
              u"No firmware image for its model, or not found by UPnP"},
    CauseText{result::kVideoServerAudioSetFailed, u"Cause15",
              u"The video server refused the audio settings"},
    CauseText{result::kWaitingForSetIp, u"Cause16", u"The run ended before the camera's turn"},
    CauseText{result::kWaitingForUpgrade, u"Cause16", u"The run ended before the camera's turn"},
    CauseText{result::kPlanConflict, u"Cause17", u"Left out of the run"},
};

// The 0 is unused: this row is chosen only when batchCauseText gets a null camera.
constexpr CauseText kNotListed{0, u"Cause18",
                               u"No camera with this MAC address answered the search"};

QString lookup(const base::TextLookup& texts, const CauseText& cause)
{
    // The default capacity applies, so texts are cut to 259 characters.
    return texts.LookupText(u"BatchResultPage", QStringView(cause.key),
                            QString::fromUtf16(cause.defaultText));
}

// The meaning of a code; codes without a Cause text read as their popup message.
QString meaningOf(int code, const base::TextLookup& texts)
{
    for (const CauseText& cause : kCauses) {
        if (cause.code == code)
            return lookup(texts, cause);
    }
    // For example, kNoMatchingAdapter has no Cause row and shows the popup's network text, and
    // kBusy, which is in neither table, shows the general configuration error.
    return base::popupText(code, texts);
}

// "meaning: reason"; a closing full stop or exclamation mark of the meaning gives way.
QString withReason(QString meaning, const QString& reason)
{
    if (reason.isEmpty())
        return meaning;
    // "Config IP error!" with the reason "timeout" gives "Config IP error: timeout"; a meaning
    // without closing punctuation is kept whole.
    if (meaning.endsWith(u'.') || meaning.endsWith(u'!'))
        meaning.chop(1);
    return meaning + QStringLiteral(": ") + reason;
}

} // namespace

QString batchCauseText(const discovery::CameraRecord* camera, const base::TextLookup& texts)
{
    if (camera == nullptr)
        return lookup(texts, kNotListed);
    // Success gives an empty cause even when errorDetail holds text.
    if (camera->result == result::CONNECTION_SUCCESS)
        return {};
    return withReason(meaningOf(camera->result, texts), camera->errorDetail);
}

} // namespace batch
