// The native CGIs of the optional services: Discovery.cgi (internet discovery name), msn.cgi
// (MSN notification account) and camera.cgi (video overlay).

#include "CameraState.h"
#include "CgiCatalogue.h"

#include <QRegularExpression>

namespace camsim::cgi {

namespace {

// Discovery.cgi answers besides 0: the name belongs to someone else, or the camera cannot
// reach the registration service.
constexpr int kNameTaken = 1;
constexpr int kNotReachable = 11;

// Needs 5 to 32 characters, with a letter or digit at each end and letters, digits or hyphens
// between. For example, "cam-01" passes, "abcd-" fails on its last character, and "abc" is too
// short.
bool validDiscoveryName(const QString& name)
{
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9][A-Za-z0-9-]{3,30}[A-Za-z0-9]$"));
    return pattern.match(name).hasMatch();
}

bool taken(const DiscoverySettings& discovery, const QString& name)
{
    // Case-insensitive, so a taken "Cam1" also blocks "cam1".
    return discovery.takenNames.contains(name, Qt::CaseInsensitive);
}

// check and set both refuse through these helpers, so they report the same codes and texts.
CgiOutcome notReachable()
{
    return refused(kNotReachable, QStringLiteral("the camera cannot reach the discovery service"));
}

CgiOutcome nameTaken()
{
    return refused(kNameTaken, QStringLiteral("the name is already in use"));
}

// Lists the known keys first, in this fixed order, then every other stored key. A known key that
// is not stored is left out rather than printed empty.
CgiOutcome discoveryGet(const CameraData& camera)
{
    static const QStringList order = {
        QStringLiteral("enabled"),         QStringLiteral("RefreshTime"),
        QStringLiteral("username"),        QStringLiteral("update"),
        QStringLiteral("weburl"),          QStringLiteral("upnp_status"),
        QStringLiteral("register_status"), QStringLiteral("online"),
        QStringLiteral("check"),           QStringLiteral("checkname"),
    };
    const QMap<QString, QString>& values = camera.discovery.values;
    CgiParams pairs;
    for (const QString& key : order) {
        if (values.contains(key))
            pairs.append({key, values.value(key)});
    }
    // QMap iterates in ascending key order, so the extra keys come out sorted.
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!order.contains(it.key()))
            pairs.append({it.key(), it.value()});
    }
    return CgiOutcome::answer(cgitext::lines(pairs));
}

// "check": is the name free? The answer's code is also kept as "check", the name as
// "checkname", the way the camera reports its last check.
CgiOutcome discoveryCheck(const CgiRequest& request, const CameraData& camera)
{
    // Any parameter other than the two named here is refused before the name is looked at.
    if (auto unknown =
            refuseUnknown(request, {QStringLiteral("apply"), QStringLiteral("username")}))
        return *unknown;
    const auto name = request.value(QStringLiteral("username"));
    if (!name)
        return missing(QStringLiteral("username"));
    // The checks run in this order. An unreachable service is therefore reported even for an
    // invalid or taken name, and an invalid name is reported even when it is also taken.
    CgiOutcome outcome;
    int code = 0;
    if (!camera.discovery.reachable) {
        outcome = notReachable();
        code = kNotReachable;
    } else if (!validDiscoveryName(*name)) {
        outcome = refused(InvalidValue, QStringLiteral("invalid domain name"));
        code = InvalidValue;
    } else if (taken(camera.discovery, *name)) {
        outcome = nameTaken();
        code = kNameTaken;
    } else {
        outcome = CgiOutcome::answer(cgitext::statusOk());
    }
    // The change is attached on each of the four branches, refusals included, so check and
    // checkname record the latest attempt. The code is 0 when the name is free.
    outcome.changes = StateChange::Discovery;
    // The lambda copies the name and the code, so it does not depend on request once this function
    // has returned.
    outcome.change = [name = *name, code](CameraData& d) {
        d.discovery.values.insert(QStringLiteral("check"), QString::number(code));
        d.discovery.values.insert(QStringLiteral("checkname"), name);
    };
    return outcome;
}

// "set": enabled=1 registers the name (needs the service and a free name); enabled=0 only
// switches the registration off.
CgiOutcome discoverySet(const CgiRequest& request, const CameraData& camera)
{
    if (auto unknown =
            refuseUnknown(request, {QStringLiteral("apply"), QStringLiteral("enabled"),
                                    QStringLiteral("username"), QStringLiteral("RefreshTime")}))
        return *unknown;
    const auto enabled = request.value(QStringLiteral("enabled"));
    if (!enabled)
        return missing(QStringLiteral("enabled"));
    // enabled is validated before the other fields, so a bad flag is reported even when
    // RefreshTime is also bad.
    if (!isFlag(*enabled))
        return invalid(QStringLiteral("enabled"));
    const auto name = request.value(QStringLiteral("username"));
    const auto refresh = request.value(QStringLiteral("RefreshTime"));
    // RefreshTime is optional, but when present it must be an integer from 1 to 525600, whatever
    // enabled is.
    if (refresh && !integerIn(*refresh, 1, 525600))
        return invalid(QStringLiteral("RefreshTime"));
    // Enabling runs the same reachability, pattern and taken checks as discoveryCheck, in the same
    // order. It returns at the first failure and records no change.
    if (*enabled == QLatin1String("1")) {
        if (!name)
            return missing(QStringLiteral("username"));
        if (!camera.discovery.reachable)
            return notReachable();
        if (!validDiscoveryName(*name))
            return refused(InvalidValue, QStringLiteral("invalid domain name"));
        if (taken(camera.discovery, *name))
            return nameTaken();
    } else if (name && !fitsBytes(*name, 64)) {
        return invalid(QStringLiteral("username"));
    }
    CgiOutcome outcome = CgiOutcome::answer(cgitext::statusOk());
    outcome.changes = StateChange::Discovery;
    // Only the fields present in the request are written; an absent username or RefreshTime keeps
    // its stored value. check and checkname are not touched here.
    outcome.change = [enabled = *enabled, name, refresh](CameraData& d) {
        d.discovery.values.insert(QStringLiteral("enabled"), enabled);
        if (name)
            d.discovery.values.insert(QStringLiteral("username"), *name);
        if (refresh)
            d.discovery.values.insert(QStringLiteral("RefreshTime"), *refresh);
    };
    return outcome;
}

CgiOutcome msnGet(const CameraData& camera)
{
    const MsnSettings& m = camera.msn;
    CgiParams pairs = {
        {QStringLiteral("account"), m.account},
        {QStringLiteral("passwd"), m.passwd},
        {QStringLiteral("friendlyName"), m.friendlyName},
    };
    // One pair of lines for each stored buddy, so the count follows the stored list rather than a
    // fixed number.
    for (size_t i = 0; i < m.buddies.size(); ++i) {
        const QString prefix = QStringLiteral("buddy%1.").arg(i + 1); // counted from 1 here
        pairs.append({prefix + QStringLiteral("enabled"),
                      m.buddies[i].enabled ? QStringLiteral("1") : QStringLiteral("0")});
        pairs.append({prefix + QStringLiteral("account"), m.buddies[i].account});
    }
    return CgiOutcome::answer(cgitext::lines(pairs));
}

// The set body counts buddies from 0 (buddyenabled0 ... buddyaccount4).
CgiOutcome msnSet(const CgiRequest& request)
{
    // A text field and its byte limit, as checked with fitsBytes.
    struct Limit
    {
        QString name;
        int bytes;
    };
    QList<Limit> texts = {{QStringLiteral("account"), 113},
                          {QStringLiteral("passwd"), 16},
                          {QStringLiteral("friendlyName"), 129}};
    QStringList flags;
    // Five buddy indices, 0 to 4, each with an account text and an enabled flag. For example, i =
    // 2 adds buddyaccount2 and buddyenabled2.
    for (int i = 0; i < 5; ++i) {
        texts.append({QStringLiteral("buddyaccount%1").arg(i), 113});
        flags.append(QStringLiteral("buddyenabled%1").arg(i));
    }
    // The accepted names are the flags plus every text field; refuseUnknown refuses anything else
    // before any value is checked.
    QStringList known = flags;
    for (const Limit& t : texts)
        known.append(t.name);
    if (auto unknown = refuseUnknown(request, known))
        return *unknown;
    // All the length checks come before any flag check. The first failing field ends the request
    // with nothing changed.
    for (const Limit& t : texts) {
        if (const auto v = request.value(t.name); v && !fitsBytes(*v, t.bytes))
            return refused(InvalidValue,
                           QStringLiteral("%1 is longer than %2 bytes").arg(t.name).arg(t.bytes));
    }
    for (const QString& f : flags) {
        if (const auto v = request.value(f); v && !isFlag(*v))
            return invalid(f);
    }
    CgiOutcome outcome = CgiOutcome::answer(cgitext::statusOk());
    outcome.changes = StateChange::Msn;
    // The whole request is copied into the lambda. Each value_or keeps the stored value when a
    // field is absent, so a set body may change a single field.
    outcome.change = [request](CameraData& d) {
        MsnSettings& m = d.msn;
        m.account = request.value(QStringLiteral("account")).value_or(m.account);
        m.passwd = request.value(QStringLiteral("passwd")).value_or(m.passwd);
        m.friendlyName = request.value(QStringLiteral("friendlyName")).value_or(m.friendlyName);
        // Walks the stored buddies with the same 0-based index as the set body, so buddyaccount0
        // updates m.buddies[0]. A request index with no stored buddy has no effect here.
        for (size_t i = 0; i < m.buddies.size(); ++i) {
            if (const auto v = request.value(QStringLiteral("buddyenabled%1").arg(i)))
                m.buddies[i].enabled = *v == QLatin1String("1");
            m.buddies[i].account = request.value(QStringLiteral("buddyaccount%1").arg(i))
                                       .value_or(m.buddies[i].account);
        }
    };
    return outcome;
}

} // namespace

// get, check and set are the only actions; any other goes to unknownAction.
CgiOutcome discovery(const CgiRequest& request, const CameraData& camera)
{
    const QString action = request.action();
    if (action == QLatin1String("get"))
        return discoveryGet(camera);
    if (action == QLatin1String("check"))
        return discoveryCheck(request, camera);
    if (action == QLatin1String("set"))
        return discoverySet(request, camera);
    return unknownAction(request);
}

// Unlike discovery, msn has no check action, only get and set.
CgiOutcome msn(const CgiRequest& request, const CameraData& camera)
{
    const QString action = request.action();
    if (action == QLatin1String("get"))
        return msnGet(camera);
    if (action == QLatin1String("set"))
        return msnSet(request);
    return unknownAction(request);
}

// camera.cgi?action=setCameraSetting: the overlay settings, kept under their own names.
CgiOutcome camera(const CgiRequest& request, const CameraData&)
{
    // Only setCameraSetting is accepted. There is no get, so the stored overlay settings cannot be
    // read back through this CGI.
    if (request.action() != QLatin1String("setCameraSetting"))
        return unknownAction(request);
    // All six names, the positions included, must pass isFlag; only the display string is free
    // text.
    const QStringList flags = {
        QStringLiteral("videoOverlay.useTimestamp"),
        QStringLiteral("videoOverlay.useText"),
        QStringLiteral("videoOverlay.osdWindow1.XPos"),
        QStringLiteral("videoOverlay.osdWindow1.YPos"),
        QStringLiteral("videoOverlay.osdWindow2.XPos"),
        QStringLiteral("videoOverlay.osdWindow2.YPos"),
    };
    const QString text = QStringLiteral("videoOverlay.displayString");
    // The copy leaves flags unchanged while adding the display string to the accepted names.
    if (auto unknown = refuseUnknown(request, QStringList(flags) << text))
        return *unknown;
    CgiParams settings;
    // Goes through the params in request order. The first invalid value refuses the whole request,
    // so nothing is stored.
    for (const auto& [name, value] : request.params) {
        // action selects this handler and is not an overlay setting, so it is neither validated
        // nor stored.
        if (name == QLatin1String("action"))
            continue;
        if (name == text ? !fitsBytes(value, 64) : !isFlag(value))
            return invalid(name);
        settings.append({name, value});
    }
    // The overlay settings are reported as a Params change.
    CgiOutcome outcome = CgiOutcome::answer(cgitext::statusOk());
    outcome.changes = StateChange::Params;
    // Only the names sent in the request are inserted; stored settings that were not sent stay as
    // they were.
    outcome.change = [settings](CameraData& d) {
        for (const auto& [name, value] : settings)
            d.cameraSettings.insert(name, value);
    };
    return outcome;
}

} // namespace camsim::cgi
