/*
 * Builds the connection-failure page's texts from the failed configuration: the cause always comes
 * from the result code through base::popupText, and the advice depends on Simple mode and the
 * addressing asked for. Each line is looked up in the "ConnectionFailurePage" section with a
 * built-in default, and values are spliced in by position, never through a format. The static
 * advice lists the recommended settings, the DHCP advice lists two checks, and each warning line
 * says whether the camera refused the settings or did not answer.
 */
#include "app/rules/ConnectionFailureAdvice.h"

#include "base/Popup.h"
#include "base/ResultCodes.h"
#include "base/TextLookup.h"

#include <QStringList>

namespace app {

namespace {

constexpr QStringView kSection = u"ConnectionFailurePage";
constexpr int kDhcpAdviceRaise = 35;
constexpr int kNoAdviceRaise = 132;

// Whether the camera answered the configuration: every result but no answer in time, no
// decision and no adapter to ask through comes from the camera.
bool cameraAnswered(int resultCode)
{
    return resultCode != base::result::kPending && resultCode != base::result::CONNECTION_TIMEOUT &&
           resultCode != base::result::kNoMatchingAdapter;
}

QString text(QStringView key, const char* defaultText, const base::TextLookup& texts)
{
    return texts.LookupText(kSection, key, QString::fromUtf8(defaultText));
}

// A language text with its "%s" replaced by value; the text is never used as a format.
QString withValue(QStringView key, const char* defaultText, const QString& value,
                  const base::TextLookup& texts)
{
    // Only the first "%s" is replaced, and the value goes in as it stands. A language text without
    // "%s" comes back unchanged, so the value is then simply left out.
    QString line = text(key, defaultText, texts);
    const qsizetype placeholder = line.indexOf(u"%s");
    return placeholder < 0 ? line : line.replace(placeholder, 2, value);
}

QString staticWarning(const ConnectionFailure& failure, const base::TextLookup& texts)
{
    // The same result code picks the wording here and in dhcpAdvice, so both pages agree on
    // whether the camera refused the settings or stayed silent.
    if (cameraAnswered(failure.resultCode))
        return withValue(u"StaticIPRefusedLabel",
                         "IP Camera(%s) refused the new settings, the following settings are "
                         "recommended",
                         failure.modelName, texts);
    return withValue(u"StaticIPWarningLabel",
                     "IP Camera(%s) has no response, the following settings are recommended",
                     failure.modelName, texts);
}

// The recommended address, or that the search found none free.
QString recommendedAddressLine(const discovery::NetworkBlock& settings,
                               const base::TextLookup& texts)
{
    // An empty address is how the wizard's proposal marks a failed free-address search, so it gets
    // its own line rather than "IP Address: " with nothing after it.
    const QString address = settings.ipAddress.text();
    if (address.isEmpty())
        return text(u"StaticIPNoFreeIPLabel", "IP Address: no free address found in this subnet",
                    texts);
    return withValue(u"StaticIPIPLabel", "IP Address: %s", address, texts);
}

// The warning about the camera, a blank line, then one line each.
QString staticAdvice(const ConnectionFailure& failure, const base::TextLookup& texts)
{
    const discovery::NetworkBlock& settings = failure.recommended;
    // Seven lines in a fixed order: the warning, a blank line, then the address, mask, gateway and
    // both DNS servers. An empty field still gets its label, for example "DNS2: ".
    return QStringList{
        staticWarning(failure, texts),
        QString(),
        recommendedAddressLine(settings, texts),
        withValue(u"StaticIPSubmaskLabel", "Subnet Mask: %s", settings.subnetMask.text(), texts),
        withValue(u"StaticIPGatewayLabel", "Gateway: %s", settings.gateway.text(), texts),
        withValue(u"StaticIPDNS1Label", "DNS1: %s", settings.dns1.text(), texts),
        withValue(u"StaticIPDNS2Label", "DNS2: %s", settings.dns2.text(), texts)}
        .join(u'\n');
}

QString dhcpAdvice(const ConnectionFailure& failure, const base::TextLookup& texts)
{
    const QString warning =
        cameraAnswered(failure.resultCode)
            ? withValue(u"DHCPRefusedLabel", "IP Camera(%s) refused the new settings, please check",
                        failure.modelName, texts)
            : withValue(u"DHCPWarningLabel", "IP Camera(%s) has no response, please check",
                        failure.modelName, texts);
    // Four lines: the warning, a blank line, then the two numbered checks, which take no values.
    return QStringList{
        warning, QString(),
        text(u"DHCPCheck1Label", "1. If your router has DHCP server supported", texts),
        text(u"DHCPCheck2Label",
             "2. Please set computer IP address and subnet mask to 192.168.1.100 and "
             "255.255.255.0 if your computer connect to the IP camera directly.",
             texts)}
        .join(u'\n');
}

} // namespace

ConnectionFailureAdvice connectionFailureAdvice(const ConnectionFailure& failure,
                                                const base::TextLookup& texts)
{
    ConnectionFailureAdvice advice;
    // The cause is set for every kind, including None, so the page can always show why the
    // configuration ended.
    advice.cause = base::popupText(failure.resultCode, texts);
    // Simple mode never gets advice, whatever the choice. Any choice other than StaticIp or Dhcp
    // also falls through to None.
    if (!failure.simpleMode && failure.choice == AddressingChoice::StaticIp) {
        advice.kind = ConnectionFailureAdvice::Kind::StaticSettings;
        // StaticSettings keeps the default raise of 0, because its advice is the longest of the
        // three.
        advice.advice = staticAdvice(failure, texts);
    } else if (!failure.simpleMode && failure.choice == AddressingChoice::Dhcp) {
        advice.kind = ConnectionFailureAdvice::Kind::DhcpChecks;
        advice.advice = dhcpAdvice(failure, texts);
        advice.secondLineRaise = kDhcpAdviceRaise;
    } else {
        // Both a simple-mode failure and an addressing without advice get the larger raise, since
        // nothing is shown between the cause and the line below.
        advice.secondLineRaise = kNoAdviceRaise;
    }
    return advice;
}

} // namespace app
