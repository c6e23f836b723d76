#include "batch/BatchStateText.h"

#include "base/ResultCodes.h"
#include "base/TextLookup.h"
#include "discovery/CameraRecord.h"

#include <array>

namespace batch {
namespace {

struct StateText
{
    const char16_t* key;
    const char16_t* defaultText;
};

constexpr StateText kSucceeded{u"State1", u"成功"};
constexpr StateText kFailed{u"State2", u"失敗"};
constexpr StateText kWrongLogin{u"State3", u"使用者帳號密碼錯誤"};
constexpr StateText kNoPrivilege{u"State4", u"使用者權限不足"};
constexpr StateText kNameFailed{u"State5", u"設定Camera名稱失敗"};
constexpr StateText kVideoFailed{u"State6", u"設定Video失敗"};
constexpr StateText kPasswordFailed{u"State7", u"更新使用者密碼失敗"};
constexpr StateText kUpgradeFailed{u"State8", u"更新韌體失敗"};
constexpr StateText kNotListed{u"State9", u"不存在"};
constexpr StateText kNoDhcpServer{u"State10", u"無DHCP伺服器"};
constexpr StateText kNotRun{u"State14", u"Not run: settings conflict"};

// Complaints a camera sends in its statusString, and the texts shown in their place;
// the first that matches wins.
struct Complaint
{
    const char* phrase;
    StateText text;
};
constexpr std::array kComplaints{
    Complaint{"video resolution error", {u"State11", u"影像解析度錯誤"}},
    Complaint{"streaming fram rate error", {u"State12", u"串流影像更新率錯誤"}},
    Complaint{"streaming channel name error", {u"State13", u"串流頻道名稱錯誤"}},
};

// The address a camera takes by itself when DHCP finds no server.
constexpr QLatin1String kNoDhcpAddress("192.168.1.245");

QString lookup(const base::TextLookup& texts, const StateText& text)
{
    return texts.LookupText(u"BatchResultPage", QStringView(text.key),
                            QString::fromUtf16(text.defaultText));
}

StateText stateOf(const discovery::CameraRecord& camera)
{
    namespace result = base::result;
    switch (camera.result) {
    case base::result::CONNECTION_SUCCESS:
        return kSucceeded;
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
    default:
        return kFailed;
    }
}

// Setting failures carry the camera's own reason when it gave one.
bool showsErrorDetail(const discovery::CameraRecord& camera)
{
    return camera.result <= base::result::kCameraNameSetFailed &&
           camera.result >= base::result::kUpgradeNotPossible && !camera.errorDetail.isEmpty();
}

} // namespace

QString batchStateText(const discovery::CameraRecord* camera, const base::TextLookup& texts)
{
    if (camera == nullptr)
        return lookup(texts, kNotListed);
    const QString shown =
        showsErrorDetail(*camera) ? camera->errorDetail : lookup(texts, stateOf(*camera));
    for (const Complaint& complaint : kComplaints) {
        if (shown.contains(QLatin1String(complaint.phrase)))
            return lookup(texts, complaint.text);
    }
    return shown;
}

} // namespace batch
