/*
 * Turns a failed connection into the texts a failure page shows. The cause always comes from the
 * result code. Outside simple mode, advice is added to match the network choice: the recommended
 * static settings, or a list of DHCP checks. Every line is read from one language section with an
 * English default, and a "%s" in it is filled by plain text replacement. The kind and a raise
 * value are set for each case.
 */
#include "app/ConnectionFailureAdvice.h"

#include "base/Popup.h"
#include "base/TextLookup.h"

#include <QStringList>

namespace app {

namespace {

// Every key this file reads is looked up in this one section.
constexpr QStringView kSection = u"ConnectionFailurePage";
constexpr int kDhcpAdviceRaise = 35;
constexpr int kNoAdviceRaise = 132;

QString text(QStringView key, const char* defaultText, const base::TextLookup& texts)
{
    return texts.LookupText(kSection, key, QString::fromUtf8(defaultText));
}

// A language text with its "%s" replaced by value; the text is never used as a format.
QString withValue(QStringView key, const char* defaultText, const QString& value,
                  const base::TextLookup& texts)
{
    QString line = text(key, defaultText, texts);
    const qsizetype placeholder = line.indexOf(u"%s");
    return placeholder < 0 ? line : line.replace(placeholder, 2, value);
}

// The warning about the camera, a blank line, then one line each.
QString staticAdvice(const ConnectionFailure& failure, const base::TextLookup& texts)
{
    const discovery::NetworkBlock& settings = failure.recommended;
    // The lines are joined with single newlines; the empty string between the warning and the
    // settings becomes the blank line.
    return QStringList{
        withValue(u"StaticIPWarningLabel",
                  "IP Camera(%s) has no response, the following settings are recommended",
                  failure.modelName, texts),
        QString(),
        withValue(u"StaticIPIPLabel", "IP Address: %s", settings.ipAddress.text(), texts),
        withValue(u"StaticIPSubmaskLabel", "Subnet Mask: %s", settings.subnetMask.text(), texts),
        withValue(u"StaticIPGatewayLabel", "Gateway: %s", settings.gateway.text(), texts),
        withValue(u"StaticIPDNS1Label", "DNS1: %s", settings.dns1.text(), texts),
        withValue(u"StaticIPDNS2Label", "DNS2: %s", settings.dns2.text(), texts)}
        .join(u'\n');
}

QString dhcpAdvice(const ConnectionFailure& failure, const base::TextLookup& texts)
{
    return QStringList{
        withValue(u"DHCPWarningLabel", "IP Camera(%s) has no response, please check",
                  failure.modelName, texts),
        QString(), text(u"DHCPCheck1Label", "1. If your router has DHCP server supported", texts),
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
    advice.cause = base::popupText(failure.resultCode, texts);
    // Simple mode, or any choice other than static IP or DHCP, falls to the last branch, which
    // adds no advice text and leaves the kind at its default.
    if (!failure.simpleMode && failure.choice == NetworkPageFlow::Choice::StaticIp) {
        advice.kind = ConnectionFailureAdvice::Kind::StaticSettings;
        advice.advice = staticAdvice(failure, texts);
    } else if (!failure.simpleMode && failure.choice == NetworkPageFlow::Choice::Dhcp) {
        advice.kind = ConnectionFailureAdvice::Kind::DhcpChecks;
        advice.advice = dhcpAdvice(failure, texts);
        advice.secondLineRaise = kDhcpAdviceRaise;
    } else {
        advice.secondLineRaise = kNoAdviceRaise;
    }
    return advice;
}

} // namespace app
