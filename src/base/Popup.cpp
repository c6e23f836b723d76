/*
 * Maps camera result codes to the warning the user sees. A fixed table pairs each listed code with
 * a diagnostic log line, a language-file key and a built-in English text, and any other code falls
 * back to the general configuration-error row. Popup logs that line at level 2, looks up the text
 * through TextLookup and hands both to the presenter.
 */
#include "base/Popup.h"

#include "base/AppIdentity.h"
#include "base/DiagnosticLog.h"
#include "base/PopupPresenter.h"
#include "base/ResultCodes.h"
#include "base/TextLookup.h"

#include <array>

namespace base {
namespace {

constexpr char16_t kConfigureNetworkFailed[] =
    u"Fail to configure network. Please verify your IP settings.";
constexpr char16_t kEnterCorrectLogin[] = u"Please enter the correct username and password.";

// Several codes share a key and text: the seven connection failures all use str8 and the three
// login failures all use str5, so the user sees the same message for each of them.
constexpr std::array<PopupMessage, 13> kRows{{
    {result::kPending, "Connect Error - time out\r\n", u"str8", kConfigureNetworkFailed},
    {result::CONNECTION_TIMEOUT, "Connect Error - time out\r\n", u"str8", kConfigureNetworkFailed},
    {result::kNoMatchingAdapter, "Connect Error - no specified network card (client)\r\n", u"str8",
     kConfigureNetworkFailed},
    {result::CONNECTION_ILLEGAL_IP, "Connect Error - get illegal ip (192.168.1.245)\r\n", u"str8",
     kConfigureNetworkFailed},
    {result::kCgiFileMissing, "Connect Error - cgi file doesn't exist\r\n", u"str8",
     kConfigureNetworkFailed},
    {result::kParameterMissing, "Connect Error - parameter doesn't exist\r\n", u"str8",
     kConfigureNetworkFailed},
    {result::kParameterWrong, "Connect Error - parameter is wrong\r\n", u"str8",
     kConfigureNetworkFailed},
    {result::kDomainNameInUse, "Connect Error - domain name used\r\n", u"str19",
     u"Sorry! This domain name has been used. Please reenter."},
    {result::kUnreachableFromOtherPcs, "Connect Error - IPCam can't connect by others PC/NB\r\n",
     u"str20",
     u"Sorry, the setting is failed!  Click \"skip\" to leave out this setting, or reenter "
     u"again!"},
    {result::kWrongUserId, "Connect Error - wrong ID\r\n", u"str5", kEnterCorrectLogin},
    {result::kWrongPassword, "Connect Error - wrong password\r\n", u"str5", kEnterCorrectLogin},
    {result::kNotEnoughPrivilege, "Connect Error - not enough privilege\r\n", u"str5",
     kEnterCorrectLogin},
    {result::CONFIG_ERROR, "Connect Error - Config IP Error\r\n", u"str30", u"Config IP error!"},
}};

// The 0 here is only a marker. popupMessageFor returns this row without matching on it, so
// CONNECTION_SUCCESS and any unlisted code, such as kBusy, get the general error text.
constexpr PopupMessage kOtherCodes{0, "Connect Error - Config Error\r\n", u"str31",
                                   u"Config error!"};

} // namespace

const PopupMessage& popupMessageFor(int code)
{
    for (const PopupMessage& row : kRows) {
        if (row.code == code)
            return row;
    }
    return kOtherCodes;
}

QString popupText(int code, const TextLookup& texts)
{
    const PopupMessage& message = popupMessageFor(code);
    // The default capacity of 260 cuts the text shown to 259 characters.
    return texts.LookupText(u"UI_PopupMessage", QStringView(message.key),
                            QString::fromUtf16(message.builtInText), TextLookup::kDefaultCapacity);
}

bool Popup(int code, const TextLookup& texts, PopupPresenter& presenter)
{
    // The line is passed as the format with no arguments, so formatMessage takes it as it stands.
    DebugLog(2, popupMessageFor(code).diagnosticLine);
    presenter.showWarning(kApplicationName, popupText(code, texts));
    return true;
}

} // namespace base
