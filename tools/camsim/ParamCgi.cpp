// param.cgi and pwdgrp.cgi of KTR-500C-class video servers (under /cgi-bin/admin/).
//
// Answers are text lines; a refused request still gets status 200 with "# Error: ..." lines
// (the wizard reads only the HTTP status of an update), and a refused update changes nothing.

#include "CameraState.h"
#include "CgiCatalogue.h"
#include "Ipv4.h"
#include "NetworkConfigurator.h"
#include "ParamTree.h"

#include <QRegularExpression>

namespace camsim::cgi {

namespace {

// Prefix that names may carry in requests and that list output always adds.
const QString kRoot = QStringLiteral("root.");

// "root.Network.IPAddress" and "Network.IPAddress" name the same parameter.
QString withoutRoot(const QString& name)
{
    return name.startsWith(kRoot) ? name.mid(kRoot.size()) : name;
}

QByteArray errorLine(const QString& text)
{
    // Error lines go into a normal answer body; refusals never change the HTTP status here.
    return "# Error: " + text.toUtf8() + '\n';
}

bool listOf(const QString& value, const QStringList& allowed)
{
    // Every comma-separated item must be allowed: "H264,MJPEG" passes, while "H264," or an empty
    // value fails on the empty item.
    const QStringList items = value.split(QLatin1Char(','));
    return std::all_of(items.begin(), items.end(),
                       [&](const QString& item) { return allowed.contains(item); });
}

bool yesNo(const QString& value)
{
    return value == QLatin1String("yes") || value == QLatin1String("no");
}

// Why `value` cannot be stored under `name`, or empty when it can.
QString storedValueProblem(const QString& name, const QString& value,
                           const QMap<QString, QString>& tree)
{
    // Checked in order: presence in the effective tree, then the read-only names, then value
    // rules; a stored name with no rule takes any value.
    if (!tree.contains(name))
        return QStringLiteral("no such parameter");
    if (name.startsWith(QLatin1String("Brand.")) || name == QLatin1String("Network.Port") ||
        name == QLatin1String("HTTPS.Port") || name == QLatin1String("Properties.Firmware.Version"))
        return QStringLiteral("read-only parameter");
    bool ok = true;
    if (name == QLatin1String("Properties.Image.Format"))
        ok = listOf(value,
                    {QStringLiteral("H264"), QStringLiteral("MJPEG"), QStringLiteral("MPEG4")});
    else if (name == QLatin1String("Image.I0.Appearance.Resolution"))
        ok = listOf(value,
                    {QStringLiteral("1080p"), QStringLiteral("720p"), QStringLiteral("sxga"),
                     QStringLiteral("xga"), QStringLiteral("svga"), QStringLiteral("d1"),
                     QStringLiteral("vga"), QStringLiteral("cif"), QStringLiteral("disable")});
    else if (name == QLatin1String("Properties.Audio.Format"))
        ok = listOf(value, {QStringLiteral("G711"), QStringLiteral("AAC"), QStringLiteral("AMR")});
    else if (name == QLatin1String("Image.I0.Appearance.H264Bitrate"))
        ok = integerIn(value, 16, 16384).has_value();
    else if (name.startsWith(QLatin1String("Framerate.")))
        ok = integerIn(value, 1, 30).has_value();
    else if (name == QLatin1String("Properties.Audio.Audio") ||
             name == QLatin1String("Network.UPnP.Enabled") ||
             name == QLatin1String("Network.UPnP.NATTraversal.Enabled"))
        ok = yesNo(value);
    else if (name == QLatin1String("Network.UPnP.FriendlyName"))
        ok = !value.isEmpty() && fitsBytes(value, 128);
    return ok ? QString() : QStringLiteral("invalid value");
}

CgiOutcome list(const CgiRequest& request, const CameraData& camera)
{
    // Works on the effective tree of the camera, so only names present there are listed.
    const QMap<QString, QString> tree = paramtree::effective(camera);
    QStringList groups;
    for (const auto& [name, value] : request.params) {
        if (name == QLatin1String("group"))
            groups.append(withoutRoot(value));
    }
    // No group parameter adds one empty group, which matches every parameter.
    if (groups.isEmpty())
        groups.append(QString());
    QByteArray body;
    QSet<QString> listed;
    for (const QString& group : groups) {
        bool found = false;
        for (auto it = tree.begin(); it != tree.end(); ++it) {
            // A group matches itself or names below it at a dot, so "Network" matches
            // "Network.IPAddress" but not "NetworkX.Y".
            if (!group.isEmpty() && it.key() != group &&
                !it.key().startsWith(group + QLatin1Char('.')))
                continue;
            found = true;
            // A parameter that several groups match is listed once, yet still counts as found for
            // each group.
            if (listed.contains(it.key()))
                continue;
            listed.insert(it.key());
            body += (kRoot + it.key() + QLatin1Char('=') + it.value()).toUtf8() + '\n';
        }
        // Only a group that matches nothing gets the error line; the others are still listed.
        if (!found)
            body += errorLine(QStringLiteral("Error -1 getting param in group '%1'").arg(group));
    }
    return CgiOutcome::answer(body);
}

CgiOutcome update(const CgiRequest& request, const CameraData& camera)
{
    const QMap<QString, QString> tree = paramtree::effective(camera);
    static const QMap<QString, QString Ipv4Settings::*> addressFields = {
        {QStringLiteral("Network.IPAddress"), &Ipv4Settings::ip},
        {QStringLiteral("Network.SubnetMask"), &Ipv4Settings::mask},
        {QStringLiteral("Network.DefaultRouter"), &Ipv4Settings::gateway},
        {QStringLiteral("Network.DNSServer1"), &Ipv4Settings::dns1},
        {QStringLiteral("Network.DNSServer2"), &Ipv4Settings::dns2},
    };
    QByteArray errors;
    CgiParams stored;
    // Starts from the current address, so updating only Network.IPAddress keeps the mask, gateway
    // and DNS.
    Ipv4Settings address = camera.address;
    bool addressGiven = false;
    for (const auto& [given, value] : request.params) {
        if (given == QLatin1String("action"))
            continue;
        const QString name = withoutRoot(given);
        QString problem;
        if (name == QLatin1String("Network.BootProto")) {
            addressGiven = true;
            // "DHCP" or "dhcp" is accepted, but "none" and "static" must be lower case.
            if (value.compare(QLatin1String("dhcp"), Qt::CaseInsensitive) == 0)
                address.type = AddressType::Dhcp;
            else if (value == QLatin1String("none") || value == QLatin1String("static"))
                address.type = AddressType::Static;
            else
                problem = QStringLiteral("invalid value");
        } else if (addressFields.contains(name)) {
            addressGiven = true;
            // Writes the matching Ipv4Settings member through the member pointer from
            // addressFields; an empty value clears that field.
            address.*addressFields.value(name) = value;
            if (!value.isEmpty() && !ipv4::parse(value))
                problem = QStringLiteral("invalid value");
        } else {
            // Appended even when refused; any error drops everything below, so nothing is stored.
            problem = storedValueProblem(name, value, tree);
            stored.append({name, value});
        }
        if (!problem.isEmpty())
            errors += errorLine(QStringLiteral("Error setting '%1%2' to '%3': %4")
                                    .arg(kRoot, name, value, problem));
    }
    // The whole address is checked only when every field passed, so one bad field gives one error
    // line.
    if (addressGiven && errors.isEmpty() && !NetworkConfigurator::acceptable(address))
        errors += errorLine(QStringLiteral("Error setting the network: invalid address"));
    // All error lines are returned together and no part of the update is applied.
    if (!errors.isEmpty())
        return CgiOutcome::answer(errors);

    CgiOutcome outcome = CgiOutcome::answer(QByteArrayLiteral("OK\n"));
    // A DHCP request drops the address fields so only the type reaches the configurator.
    if (addressGiven)
        outcome.newAddress = address.type == AddressType::Dhcp
                                 ? Ipv4Settings{AddressType::Dhcp, {}, {}, {}, {}, {}}
                                 : address;
    if (!stored.isEmpty()) {
        // Identity and Services are flagged too because a friendly name or UPnP flag among the
        // stored values changes them.
        outcome.changes = StateChange::Params | StateChange::Identity | StateChange::Services;
        outcome.change = [stored](CameraData& d) {
            for (const auto& [name, value] : stored) {
                d.paramTree.insert(name, value);
                // The UPnP name is the video server's name on every protocol.
                if (name == QLatin1String("Network.UPnP.FriendlyName")) {
                    d.identity.cameraName = value;
                    d.upnp.friendlyName = value;
                } else if (name == QLatin1String("Network.UPnP.Enabled")) {
                    // Only "yes" turns UPnP on; "no" turns it off.
                    d.answers.upnp = value == QLatin1String("yes");
                }
            }
        };
    }
    return outcome;
}

// The group lists of pwdgrp.cgi: "dido" is reported as I/O.
const QList<QPair<QString, QString>>& groupMarkers()
{
    // First is the marker line pwdgrp get reports, second the group name stored on users and
    // accepted in sgrp.
    static const QList<QPair<QString, QString>> markers = {
        {QStringLiteral("I/O"), QStringLiteral("dido")},
        {QStringLiteral("camctrl"), QStringLiteral("camctrl")},
        {QStringLiteral("talk"), QStringLiteral("talk")},
        {QStringLiteral("listen"), QStringLiteral("listen")},
    };
    return markers;
}

QString groupProblem(const QString& sgrp)
{
    // sgrp is colon-separated stored names: "dido:talk" passes, "I/O" fails, and an empty sgrp
    // fails as unknown group ''.
    for (const QString& group : sgrp.split(QLatin1Char(':'))) {
        const bool known = std::any_of(groupMarkers().begin(), groupMarkers().end(),
                                       [&](const auto& m) { return m.second == group; });
        if (!known)
            return QStringLiteral("unknown group '%1'").arg(group);
    }
    return {};
}

CgiOutcome pwdgrpGet(const CameraData& camera)
{
    QByteArray body;
    auto line = [&](const QString& marker, const std::function<bool(const User&)>& member) {
        QStringList names;
        for (const User& u : camera.users) {
            if (member(u))
                names.append(u.name);
        }
        body += (marker + QStringLiteral("=\"") + names.join(QLatin1Char(',')) + QLatin1Char('"'))
                    .toUtf8() +
                '\n';
    };
    // "admin" lists users with privilege 1, each group marker its members, and "digusers" every
    // user, each as a quoted comma list.
    line(QStringLiteral("admin"), [](const User& u) { return u.privilege == 1; });
    for (const auto& [marker, group] : groupMarkers())
        line(marker, [group = group](const User& u) { return u.groups.contains(group); });
    line(QStringLiteral("digusers"), [](const User&) { return true; });
    return CgiOutcome::answer(body);
}

// update: a new password (and, with sgrp, new groups) for an existing user; add: a new
// user, not an administrator, in the groups of sgrp.
CgiOutcome pwdgrpChange(const CgiRequest& request, const CameraData& camera, bool add)
{
    // A missing user parameter becomes an empty name, refused below as "no user given".
    const QString user = request.value(QStringLiteral("user")).value_or(QString());
    const auto password = request.value(QStringLiteral("pwd"));
    const auto sgrp = request.value(QStringLiteral("sgrp"));
    const bool exists = std::any_of(camera.users.begin(), camera.users.end(),
                                    [&](const User& u) { return u.name == user; });
    static const QRegularExpression userPattern(QStringLiteral("^[A-Za-z0-9_.-]{1,30}$"));
    static const QStringList known = {QStringLiteral("action"), QStringLiteral("user"),
                                      QStringLiteral("pwd"), QStringLiteral("sgrp")};
    QString problem;
    // An unknown parameter is refused before the other checks.
    for (const auto& [name, value] : request.params) {
        if (!known.contains(name))
            return CgiOutcome::answer(
                errorLine(QStringLiteral("unknown parameter '%1'").arg(name)));
    }
    // Checks run in this order and only the first failure is reported.
    if (user.isEmpty()) {
        problem = QStringLiteral("no user given");
    } else if (add && exists) {
        problem = QStringLiteral("account %1 already exists").arg(user);
    } else if (!add && !exists) {
        problem = QStringLiteral("no account %1").arg(user);
    } else if (add && !userPattern.match(user).hasMatch()) {
        problem = QStringLiteral("invalid user name");
    } else if ((add && !password) ||
               (password && (password->isEmpty() || !fitsBytes(*password, 30)))) {
        problem = QStringLiteral("password must have 1 to 30 bytes");
    } else if (sgrp) {
        problem = groupProblem(*sgrp);
    }
    if (!problem.isEmpty())
        return CgiOutcome::answer(errorLine(problem));

    CgiOutcome outcome = CgiOutcome::answer(
        (add ? QStringLiteral("Created account %1.\n") : QStringLiteral("Modified account %1.\n"))
            .arg(user)
            .toUtf8());
    outcome.changes = StateChange::Users;
    const QStringList groups = sgrp ? sgrp->split(QLatin1Char(':')) : QStringList();
    outcome.change = [add, user, password, sgrp, groups](CameraData& d) {
        if (add) {
            // Add already required pwd, so the password is present; new users get privilege 2,
            // which pwdgrp get does not list as admin.
            d.users.push_back(User{user, *password, 2, groups});
            return;
        }
        for (User& u : d.users) {
            if (u.name != user)
                continue;
            if (password)
                u.password = *password;
            if (sgrp)
                u.groups = groups;
        }
    };
    return outcome;
}

} // namespace

// Only list and update are handled; any other action, even an empty one, gets an error line with
// status 200.
CgiOutcome param(const CgiRequest& request, const CameraData& camera)
{
    const QString action = request.action();
    if (action == QLatin1String("list"))
        return list(request, camera);
    if (action == QLatin1String("update"))
        return update(request, camera);
    return CgiOutcome::answer(errorLine(QStringLiteral("unknown action '%1'").arg(action)));
}

CgiOutcome pwdgrp(const CgiRequest& request, const CameraData& camera)
{
    const QString action = request.action();
    // get lists the account groups, while update and add share pwdgrpChange and differ only in the
    // add flag.
    if (action == QLatin1String("get"))
        return pwdgrpGet(camera);
    if (action == QLatin1String("update") || action == QLatin1String("add"))
        return pwdgrpChange(request, camera, action == QLatin1String("add"));
    return CgiOutcome::answer(errorLine(QStringLiteral("unknown action '%1'").arg(action)));
}

} // namespace camsim::cgi
