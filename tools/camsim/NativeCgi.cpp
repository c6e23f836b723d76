// The catalogue of the camera's CGIs, and the small native ones: system, basicNetwork, http,
// featureList, upnp, users and upgradeFirmware.

#include "CameraState.h"
#include "CgiCatalogue.h"
#include "Ipv4.h"
#include "NetworkConfigurator.h"

#include <QCryptographicHash>

namespace camsim::cgi {

namespace {

// Access classifiers: each catalogue entry pairs a path with one of these, which maps a request to
// the access it needs; readOnly, writes and adminOnly ignore the request entirely.
CgiAccess readOnly(const CgiRequest&)
{
    return CgiAccess::Read;
}

CgiAccess writes(const CgiRequest&)
{
    return CgiAccess::Write;
}

// "action=get" reads, every other action writes.
CgiAccess byAction(const CgiRequest& request)
{
    return request.action() == QLatin1String("get") ? CgiAccess::Read : CgiAccess::Write;
}

CgiAccess adminOnly(const CgiRequest&)
{
    return CgiAccess::Admin;
}

// Table searched for every camera that is not a param.cgi device; find() compares the path exactly
// and case-sensitively, so "/cgi-bin/System.cgi" matches nothing.
const CgiEntry kNative[] = {
    {"/cgi-bin/system.cgi", readOnly, system},
    {"/cgi-bin/basicNetwork.cgi", byAction, basicNetwork},
    {"/cgi-bin/http.cgi", readOnly, http},
    {"/cgi-bin/featureList.cgi", readOnly, featureList},
    {"/cgi-bin/upnp.cgi", byAction, upnp},
    {"/cgi-bin/channels.cgi", byAction, channels},
    {"/cgi-bin/Discovery.cgi", byAction, discovery},
    {"/cgi-bin/msn.cgi", byAction, msn},
    {"/cgi-bin/camera.cgi", writes, camera},
    {"/cgi-bin/users.cgi", writes, users},
    {"/cgi-bin/upgradeFirmware.cgi", writes, upgradeFirmware},
};

// The only CGIs a param.cgi device offers; both ask for Admin access whatever the action.
const CgiEntry kVideoServer[] = {
    {"/cgi-bin/admin/param.cgi", adminOnly, param},
    {"/cgi-bin/admin/pwdgrp.cgi", adminOnly, pwdgrp},
};

// Exact match, so "GET" or an empty action is not a read.
bool isGet(const CgiRequest& request)
{
    return request.action() == QLatin1String("get");
}

} // namespace

// Substring test on the model, so a model such as "KTR-500C-2" also counts.
bool isParamCgiDevice(const CameraData& camera)
{
    return camera.identity.model.contains(QStringLiteral("KTR-500C"));
}

// A param.cgi device sees only kVideoServer and any other camera only kNative, so a path from the
// other table gets nullptr just like an unknown one; the returned pointer refers to static
// storage.
const CgiEntry* find(const QString& path, const CameraData& camera)
{
    if (isParamCgiDevice(camera)) {
        for (const CgiEntry& entry : kVideoServer) {
            if (path == QLatin1String(entry.path))
                return &entry;
        }
        return nullptr;
    }
    for (const CgiEntry& entry : kNative) {
        if (path == QLatin1String(entry.path))
            return &entry;
    }
    return nullptr;
}

// A set call names only parameters it knows; a misspelt name is refused, not ignored.
std::optional<CgiOutcome> refuseUnknown(const CgiRequest& request, const QStringList& known)
{
    // "action" is always allowed; the first unknown name in request order is reported, and
    // repeated known names pass.
    for (const auto& [name, value] : request.params) {
        if (name != QLatin1String("action") && !known.contains(name))
            return CgiOutcome::answer(cgitext::statusError(
                MissingOrUnknownParameter, QStringLiteral("unknown parameter ") + name));
    }
    return std::nullopt;
}

CgiOutcome refused(int code, const QString& text)
{
    return CgiOutcome::answer(cgitext::statusError(code, text));
}

CgiOutcome missing(const QString& name)
{
    // Both missing and unknown parameters share the MissingOrUnknownParameter code; only the text
    // tells them apart.
    return refused(MissingOrUnknownParameter, QStringLiteral("missing parameter ") + name);
}

CgiOutcome invalid(const QString& name)
{
    return refused(InvalidValue, QStringLiteral("invalid ") + name);
}

CgiOutcome unknownAction(const CgiRequest& request)
{
    const QString action = request.action();
    // An absent or empty action gets "missing action" rather than "unknown action ".
    return refused(UnknownAction, action.isEmpty() ? QStringLiteral("missing action")
                                                   : QStringLiteral("unknown action ") + action);
}

bool isFlag(const QString& value)
{
    return value == QLatin1String("0") || value == QLatin1String("1");
}

std::optional<int> integerIn(const QString& value, int lowest, int highest)
{
    bool ok = false;
    // Base-10 parse; text that is not a number, an explicit "+5" and anything outside
    // lowest..highest all give nullopt, e.g. integerIn("31", 1, 30) is nullopt.
    const int number = value.toInt(&ok, 10);
    if (!ok || value.startsWith(QLatin1Char('+')) || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

bool fitsBytes(const QString& value, int bytes)
{
    // Counts UTF-8 bytes, not characters: "é" takes 2, so 65 such letters already exceed 128.
    return value.toUtf8().size() <= bytes;
}

CgiOutcome system(const CgiRequest& request, const CameraData& camera)
{
    // An empty action is taken as get here, unlike http and featureList, which require "get".
    if (!request.action().isEmpty() && !isGet(request))
        return unknownAction(request);
    const DeviceIdentity& id = camera.identity;
    return CgiOutcome::answer(cgitext::lines({
        {QStringLiteral("model"), id.model},
        {QStringLiteral("firmwareVersion"), id.firmware},
        {QStringLiteral("macAddress"), id.mac},
        {QStringLiteral("cameraName"), id.cameraName},
        {QStringLiteral("manufacturer"), id.manufacturer},
        {QStringLiteral("bootCount"), QString::number(camera.bootCount)},
    }));
}

CgiOutcome basicNetwork(const CgiRequest& request, const CameraData& camera)
{
    const QString action = request.action();
    if (action == QLatin1String("get")) {
        const Ipv4Settings& a = camera.address;
        return CgiOutcome::answer(cgitext::lines({
            {QStringLiteral("addressType"),
             a.type == AddressType::Dhcp ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("ipv4Address"), a.ip},
            {QStringLiteral("subnetMask"), a.mask},
            {QStringLiteral("gatewayAddress"), a.gateway},
            {QStringLiteral("dnsAddress1"), a.dns1},
            {QStringLiteral("dnsAddress2"), a.dns2},
        }));
    }
    if (action != QLatin1String("set"))
        return unknownAction(request);
    // The order must match targets below: index 0 and 1 (ipv4Address, subnetMask) are required for
    // a static setting, and the other three may be absent or empty.
    static const QStringList fields = {QStringLiteral("ipv4Address"), QStringLiteral("subnetMask"),
                                       QStringLiteral("gatewayAddress"),
                                       QStringLiteral("dnsAddress1"),
                                       QStringLiteral("dnsAddress2")};
    // The copy plus addressType is the full allowed set; for DHCP the address fields are still
    // accepted but ignored, since only the type is set.
    if (auto unknown = refuseUnknown(request, QStringList(fields) << QStringLiteral("addressType")))
        return *unknown;
    const auto type = request.value(QStringLiteral("addressType"));
    if (!type)
        return missing(QStringLiteral("addressType"));
    Ipv4Settings requested;
    if (*type == QLatin1String("1")) {
        requested.type = AddressType::Dhcp;
    } else if (*type == QLatin1String("0")) {
        requested.type = AddressType::Static;
        QString* targets[] = {&requested.ip, &requested.mask, &requested.gateway, &requested.dns1,
                              &requested.dns2};
        for (int i = 0; i < fields.size(); ++i) {
            const auto given = request.value(fields[i]);
            // An absent gateway or DNS becomes an empty string; a present but empty ipv4Address
            // skips the parse check and is then refused by acceptable().
            if (!given && i < 2)
                return missing(fields[i]);
            *targets[i] = given.value_or(QString());
            if (!targets[i]->isEmpty() && !ipv4::parse(*targets[i]))
                return invalid(fields[i]);
        }
        if (!NetworkConfigurator::acceptable(requested))
            return refused(InvalidValue, QStringLiteral("invalid network setting"));
    } else {
        // Any other value, e.g. "2" or "dhcp", is refused.
        return invalid(QStringLiteral("addressType"));
    }
    // The handler moves nothing itself: it reports the requested setting in newAddress, and the
    // caller acts on it.
    CgiOutcome outcome = CgiOutcome::answer(cgitext::statusOk());
    outcome.newAddress = requested;
    return outcome;
}

CgiOutcome http(const CgiRequest& request, const CameraData& camera)
{
    // An empty action is refused here.
    if (!isGet(request))
        return unknownAction(request);
    return CgiOutcome::answer(cgitext::lines({
        {QStringLiteral("enabled"),
         camera.http.enabled ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("port"), QString::number(camera.http.port)},
    }));
}

CgiOutcome featureList(const CgiRequest& request, const CameraData& camera)
{
    if (!isGet(request))
        return unknownAction(request);
    // Both features are reported as "1"/"0" flags.
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return CgiOutcome::answer(cgitext::lines({
        {QStringLiteral("Orbisync"), flag(camera.features.orbisync)},
        {QStringLiteral("MSNSetting"), flag(camera.features.msnSetting)},
    }));
}

CgiOutcome upnp(const CgiRequest& request, const CameraData& camera)
{
    const QString action = request.action();
    if (action == QLatin1String("get")) {
        // "enabled" reports camera.answers.upnp, the same field a set changes.
        return CgiOutcome::answer(cgitext::lines({
            {QStringLiteral("enabled"),
             camera.answers.upnp ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("name"), camera.upnp.friendlyName},
        }));
    }
    if (action != QLatin1String("set"))
        return unknownAction(request);
    // A set with neither parameter passes and yields a change that edits nothing.
    if (auto unknown = refuseUnknown(request, {QStringLiteral("enabled"), QStringLiteral("name")}))
        return *unknown;
    const auto enabled = request.value(QStringLiteral("enabled"));
    // Only "0" or "1"; "yes" or "true" is refused.
    if (enabled && !isFlag(*enabled))
        return invalid(QStringLiteral("enabled"));
    const auto name = request.value(QStringLiteral("name"));
    if (name && name->isEmpty())
        return refused(InvalidValue, QStringLiteral("camera name is empty"));
    if (name && !fitsBytes(*name, 128))
        return refused(InvalidValue, QStringLiteral("camera name is longer than 128 bytes"));
    CgiOutcome outcome = CgiOutcome::answer(cgitext::statusOk());
    // Identity and Services are flagged because a new name goes into both identity.cameraName and
    // upnp.friendlyName.
    outcome.changes = StateChange::Identity | StateChange::Services;
    // The optionals are captured by value, so the edit does not depend on the request once it
    // runs.
    outcome.change = [enabled, name](CameraData& d) {
        if (enabled)
            d.answers.upnp = *enabled == QLatin1String("1");
        if (name) {
            d.identity.cameraName = *name;
            d.upnp.friendlyName = *name;
        }
    };
    return outcome;
}

CgiOutcome users(const CgiRequest& request, const CameraData& camera)
{
    // Only "update" exists; "get" or an empty action is refused.
    if (request.action() != QLatin1String("update"))
        return unknownAction(request);
    if (auto unknown =
            refuseUnknown(request, {QStringLiteral("username"), QStringLiteral("password"),
                                    QStringLiteral("privilege")}))
        return *unknown;
    const auto name = request.value(QStringLiteral("username"));
    if (!name)
        return missing(QStringLiteral("username"));
    const auto password = request.value(QStringLiteral("password"));
    if (!password)
        return missing(QStringLiteral("password"));
    // Only existing accounts can be changed; this CGI never adds a user.
    const bool known = std::any_of(camera.users.begin(), camera.users.end(),
                                   [&](const User& u) { return u.name == *name; });
    if (!known)
        return refused(InvalidValue, QStringLiteral("user %1 does not exist").arg(*name));
    // The multicast authentication block holds 30 bytes of password.
    if (password->isEmpty() || !fitsBytes(*password, 30))
        return refused(InvalidValue, QStringLiteral("password must have 1 to 30 bytes"));
    std::optional<int> privilege;
    if (const auto given = request.value(QStringLiteral("privilege"))) {
        // Privilege must be a positive int: "0", "-1" or "+3" is refused, and leaving it out keeps
        // the old one.
        privilege = integerIn(*given, 1, 0x7fffffff);
        if (!privilege)
            return invalid(QStringLiteral("privilege"));
    }
    CgiOutcome outcome = CgiOutcome::answer(cgitext::statusOk());
    outcome.changes = StateChange::Users;
    // Every user with that exact name is updated, should the list hold several.
    outcome.change = [name = *name, password = *password, privilege](CameraData& d) {
        for (User& u : d.users) {
            if (u.name == name) {
                u.password = password;
                if (privilege)
                    u.privilege = *privilege;
            }
        }
    };
    return outcome;
}

CgiOutcome upgradeFirmware(const CgiRequest& request, const CameraData&)
{
    // The action is not checked; the request only needs a non-empty multipart part named "file".
    const QByteArray boundary = cgitext::multipartBoundary(request.contentType);
    const auto file = cgitext::formDataPart(request.body, boundary, "file");
    if (!file || file->content.isEmpty()) {
        CgiOutcome outcome =
            refused(InvalidValue, QStringLiteral("no firmware file in the request"));
        // Unlike the other refusals this one also sets HTTP 400 along with the status-error body.
        outcome.httpStatus = 400;
        return outcome;
    }
    CgiOutcome outcome = CgiOutcome::answer(cgitext::statusOk());
    // The reply is status OK with a reboot requested; the image itself is not stored here.
    outcome.reboot = true;
    // The log shows the body with the image itself left out.
    const QByteArray shown = request.body.left(file->offset) + "<" +
                             QByteArray::number(file->content.size()) + " bytes>" +
                             request.body.mid(file->offset + file->content.size());
    // E.g. a 1000-byte image at body offset 200 is logged as the first 200 bytes, "<1000 bytes>",
    // then the rest of the body.
    outcome.logFields.insert(QStringLiteral("body"), QString::fromUtf8(shown));
    // The image is logged only as name, size and hex SHA-256 of its content.
    outcome.logFields.insert(
        QStringLiteral("upload"),
        QJsonObject{
            {QStringLiteral("fileName"), file->fileName},
            {QStringLiteral("size"), file->content.size()},
            {QStringLiteral("sha256"),
             QString::fromLatin1(
                 QCryptographicHash::hash(file->content, QCryptographicHash::Sha256).toHex())},
        });
    return outcome;
}

} // namespace camsim::cgi
