/*
 * Chooses the state text the result page shows for one camera. A camera's result code maps to a
 * keyed text in the [BatchResultPage] section, where a language file can override each built-in
 * default. Certain setting failures show the camera's own error detail instead. Whatever text is
 * chosen is then checked for known camera complaint phrases, which are replaced by their own
 * translated texts.
 */
#include "batch/BatchStateText.h"

#include "base/ResultCodes.h"
#include "base/TextLookup.h"
#include "camera/CameraRecord.h"

#include <array>

namespace batch {
namespace {

// One key of the language section with its built-in text.
struct StateText
{
    const char16_t* key;
    const char16_t* defaultText;
};

constexpr StateText kSucceeded{u"State1", u"Succeeded"};
constexpr StateText kFailed{u"State2", u"Failed"};
constexpr StateText kWrongLogin{u"State3", u"Wrong user name or password"};
constexpr StateText kNoPrivilege{u"State4", u"Insufficient user privilege"};
constexpr StateText kNameFailed{u"State5", u"Setting the camera name failed"};
constexpr StateText kVideoFailed{u"State6", u"Setting video failed"};
constexpr StateText kPasswordFailed{u"State7", u"Updating the user password failed"};
constexpr StateText kUpgradeFailed{u"State8", u"Firmware update failed"};
constexpr StateText kNotListed{u"State9", u"Does not exist"};
constexpr StateText kNoDhcpServer{u"State10", u"No DHCP server"};
constexpr StateText kNotRun{u"State14", u"Not run: settings conflict"};

// Complaints a camera sends in its statusString, and the texts shown in their place;
// the first that matches wins.
struct Complaint
{
    const char* phrase;
    StateText text;
};
constexpr std::array kComplaints{
    Complaint{"video resolution error", {u"State11", u"Video resolution error"}},
    Complaint{"streaming fram rate error", {u"State12", u"Stream frame rate error"}},
    Complaint{"streaming channel name error", {u"State13", u"Stream channel name error"}},
};

// The address a camera takes by itself when DHCP finds no server.
constexpr QLatin1String kNoDhcpAddress("192.168.1.245");

QString lookup(const base::TextLookup& texts, const StateText& text)
{
    // Every state text is read from the same section. The built-in text applies when the key is
    // absent.
    return texts.LookupText(u"BatchResultPage", QStringView(text.key),
                            QString::fromUtf16(text.defaultText));
}

StateText stateOf(const discovery::CameraRecord& camera)
{
    namespace result = base::result;
    switch (camera.result) {
    case base::result::CONNECTION_SUCCESS:
        return kSucceeded;
    // An illegal-IP result reads as "no DHCP server" only when the camera holds the address it
    // takes by itself. Any other address reads as plain failure.
    case base::result::CONNECTION_ILLEGAL_IP:
        return camera.ipAddress() == kNoDhcpAddress ? kNoDhcpServer : kFailed;
    case base::result::kWrongUserId:
        return kWrongLogin;
    case base::result::kNotEnoughPrivilege:
        return kNoPrivilege;
    case base::result::kCameraNameSetFailed:
        return kNameFailed;
    case base::result::kVideoSetFailed:
        return kVideoFailed;
    case base::result::kPasswordUpdateFailed:
        return kPasswordFailed;
    case base::result::kUpgradeNotPossible:
        return kUpgradeFailed;
    case base::result::kPlanConflict:
        return kNotRun;
    // Unlisted codes, waiting codes included, show as plain failure.
    default:
        return kFailed;
    }
}

// Setting failures carry the camera's own reason when it gave one.
bool showsErrorDetail(const discovery::CameraRecord& camera)
{
    // Accepts every code from kUpgradeNotPossible up to kCameraNameSetFailed inclusive, so which
    // codes qualify depends on how those constants are numbered. An empty detail always falls back
    // to the keyed text.
    return camera.result <= base::result::kCameraNameSetFailed &&
           camera.result >= base::result::kUpgradeNotPossible && !camera.errorDetail.isEmpty();
}

} // namespace

QString batchStateText(const discovery::CameraRecord* camera, const base::TextLookup& texts)
{
    if (camera == nullptr)
        return lookup(texts, kNotListed);
    // Either the camera's detail or the keyed text for its result becomes the text checked for
    // complaints below.
    const QString shown =
        showsErrorDetail(*camera) ? camera->errorDetail : lookup(texts, stateOf(*camera));
    for (const Complaint& complaint : kComplaints) {
        // A substring match, checked in array order, so a detail containing several phrases shows
        // the first one's text.
        if (shown.contains(QLatin1String(complaint.phrase)))
            return lookup(texts, complaint.text);
    }
    // No complaint found: the detail or keyed text is shown as it is.
    return shown;
}

} // namespace batch
