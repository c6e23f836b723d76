#include "app/StaticIpValidation.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QStringList>
#include <vector>

namespace {

QStringList keysOf(const app::StaticIpValidation& result)
{
    QStringList keys;
    for (const app::PopupText& message : result.messages)
        keys << message.key;
    return keys;
}

app::StaticIpInput input(const char* ip, const char* mask, const char* gateway = "",
                         const char* dns1 = "", const char* dns2 = "")
{
    return {QString::fromUtf8(ip), QString::fromUtf8(mask), QString::fromUtf8(gateway),
            QString::fromUtf8(dns1), QString::fromUtf8(dns2)};
}

} // namespace

TEST(StaticIpValidationTest, FirstFailingRuleGivesItsMessage)
{
    struct Case
    {
        const char* what;
        app::StaticIpInput fields;
        const char* key; // nullptr: accepted
    };
    const Case cases[] = {
        {"plain", input("192.168.1.20", "255.255.255.0", "192.168.1.1", "8.8.8.8", "1.1.1.1"),
         nullptr},
        // Rule 1: IP.
        {"broadcast-like IP", input("10.0.0.255", "255.0.0.0"), "str12"},
        {"multicast IP", input("224.1.1.1", "255.0.0.0"), "str12"},
        {"zero first octet", input("0.1.2.3", "255.0.0.0"), "str12"},
        {"IP of three parts", input("10.0.0", "255.0.0.0"), "str12"},
        {"IP octet over 255", input("10.0.0.256", "255.0.0.0"), "str12"},
        {"IP of five parts", input("10.0.0.1.2", "255.0.0.0"), "str12"},
        {"IP with blanks", input(" 10.0.0.1", "255.0.0.0"), "str12"},
        {"IP that is a name", input("camera.local", "255.0.0.0"), "str12"},
        // Rule 2: mask.
        {"all-ones mask", input("10.0.0.1", "255.255.255.255"), "str13"},
        {"mask with zero first octet", input("10.0.0.1", "0.255.255.0"), "str13"},
        {"mask of three parts", input("10.0.0.1", "255.255.255"), "str13"},
        // Rule 3: DNS.
        {"DNS 1 multicast", input("10.0.0.1", "255.0.0.0", "", "224.0.0.1"), "str14"},
        {"DNS 2 not an address", input("10.0.0.1", "255.0.0.0", "", "", "dns"), "str14"},
        {"DNS 223 passes", input("10.0.0.1", "255.0.0.0", "", "223.1.1.1", "223.2.2.2"), nullptr},
        // Rule 4: gateway.
        {"gateway multicast", input("10.0.0.1", "255.0.0.0", "224.0.0.1"), "str15"},
        {"gateway not an address", input("10.0.0.1", "255.0.0.0", "10.0.0"), "str15"},
        {"gateway 223 passes", input("10.0.0.1", "255.0.0.0", "223.255.255.254"), nullptr},
        // Rules 5 and 6: blanks.
        {"blank IP", input("", "255.255.255.0"), "str16"},
        {"blank mask", input("10.0.0.1", ""), "str17"},
        {"all blank", input("", ""), "str16"},
        {"blank DNS and gateway pass", input("10.0.0.1", "255.0.0.0", "", "", ""), nullptr},
        // Rule 7a: mask shape.
        {"mask with a hole", input("10.0.0.1", "255.0.255.0"), "str10"},
        {"mask octet not a prefix", input("10.0.0.1", "255.255.253.0"), "str10"},
        {"ones after a partial octet", input("10.0.0.1", "255.254.255.0"), "str10"},
        {"short prefix mask", input("10.1.0.1", "255.128.0.0"), nullptr},
        // Rule 7b: all-ones subnet octet, network part zero, host part zero.
        {"all-ones subnet octet", input("10.0.0.200", "255.255.255.192"), "str10"},
        {"all-ones subnet in second octet", input("172.240.0.1", "255.240.0.0"), "str10"},
        {"subnet octet not all ones", input("10.0.0.70", "255.255.255.192"), nullptr},
        {"network part zero", input("10.0.0.1", "128.0.0.0"), "str11"},
        {"host part zero", input("192.168.1.0", "255.255.255.0"), "str11"},
        // Rule 8: last octet 0 with a host part elsewhere.
        {"last octet zero", input("10.1.2.0", "255.255.0.0"), "str9"},
        // Order: each failing rule hides the later ones.
        {"IP before mask", input("224.0.0.1", "0.0.0.0", "224.0.0.1", "240.0.0.1"), "str12"},
        {"mask before DNS", input("10.0.0.1", "0.0.0.0", "224.0.0.1", "240.0.0.1"), "str13"},
        {"DNS before gateway", input("10.0.0.1", "255.0.0.0", "224.0.0.1", "240.0.0.1"), "str14"},
        {"gateway before blank IP", input("", "", "224.0.0.1"), "str15"},
        {"mask before blank IP", input("", "255.255.255.255"), "str13"},
        {"blank mask before combination", input("192.168.1.0", ""), "str17"},
        {"combination before last octet", input("10.0.0.0", "255.0.255.0"), "str10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const app::StaticIpValidation result = app::validateStaticIpInput(c.fields);
        if (c.key == nullptr) {
            EXPECT_TRUE(result.accepted);
            EXPECT_TRUE(result.messages.isEmpty());
        } else {
            EXPECT_FALSE(result.accepted);
            EXPECT_EQ(keysOf(result), QStringList{QString::fromUtf8(c.key)});
            EXPECT_TRUE(result.ip.isEmpty());
        }
    }
}

TEST(StaticIpValidationTest, MessagesCarryTheirBuiltInTexts)
{
    struct Case
    {
        app::StaticIpInput fields;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {input("10.1.2.0", "255.255.0.0"), "str9",
         "Invalid subnet mask. Please enter a valid mask."},
        {input("10.0.0.1", "255.0.255.0"), "str10", "Invalid IP or subnet mask address."},
        {input("10.0.0.1", "128.0.0.0"), "str11",
         "The combination of IP address and subnet mask is invalid. All of the bits in the "
         "network address portion of the IP address are set to 0. Please enter a valid "
         "combination of IP address and subnet mask."},
        {input("192.168.1.0", "255.255.255.0"), "str11",
         "The combination of IP address and subnet mask is invalid. All of the bits in the "
         "network address portion of the IP naddress are set to 0. Please enter a valid "
         "combination of IP address and subnet mask."},
        {input("0.1.2.3", ""), "str12", "Invalid IP address."},
        {input("10.0.0.1", "0.255.255.0"), "str13", "Invalid subnet mask address."},
        {input("10.0.0.1", "", "", "255.1.1.1"), "str14", "Invalid DNS address."},
        {input("10.0.0.1", "", "240.1.1.1"), "str15", "Invalid Default Gateway address."},
        {input("", ""), "str16", "The adapter requires at least one IP address."},
        {input("10.0.0.1", ""), "str17", "You have entered an address with no subnet mask."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const app::StaticIpValidation result = app::validateStaticIpInput(c.fields);
        ASSERT_EQ(result.messages.size(), 1);
        EXPECT_EQ(result.messages.first().key, QString::fromUtf8(c.key));
        EXPECT_EQ(result.messages.first().defaultText, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(app::addressInUseText().key, QStringLiteral("str28"));
    EXPECT_EQ(app::addressInUseText().defaultText, QStringLiteral("This IP has been used."));
}

TEST(StaticIpValidationTest, AcceptedInputIsFormattedAndZeroGatewayDropped)
{
    struct Case
    {
        app::StaticIpInput fields;
        const char* ip;
        const char* mask;
        const char* gateway;
    };
    const Case cases[] = {
        {input("192.168.001.020", "255.255.255.000", "192.168.1.001"), "192.168.1.20",
         "255.255.255.0", "192.168.1.1"},
        {input("10.0.0.1", "255.0.0.0", "0.0.0.0"), "10.0.0.1", "255.0.0.0", ""},
        {input("10.0.0.1", "255.0.0.0", "000.0.00.0"), "10.0.0.1", "255.0.0.0", ""},
        {input("10.0.0.1", "255.0.0.0", ""), "10.0.0.1", "255.0.0.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        const app::StaticIpValidation result = app::validateStaticIpInput(c.fields);
        ASSERT_TRUE(result.accepted);
        EXPECT_EQ(result.ip, QString::fromUtf8(c.ip));
        EXPECT_EQ(result.mask, QString::fromUtf8(c.mask));
        EXPECT_EQ(result.gateway, QString::fromUtf8(c.gateway));
    }
}

TEST(StaticIpValidationTest, AddressIsUsableWhenSilentOrTheCamerasOwn)
{
    const QSet<QString> answering = {QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.6")};
    QStringList probed;
    const app::AddressProbe probe = [&](const QString& address) {
        probed << address;
        return answering.contains(address);
    };
    const QString camera = QStringLiteral("10.0.0.5");

    EXPECT_TRUE(app::staticAddressUsable(QStringLiteral("10.0.0.7"), camera, probe));
    EXPECT_TRUE(app::staticAddressUsable(QStringLiteral("10.0.0.5"), camera, probe));
    EXPECT_FALSE(app::staticAddressUsable(QStringLiteral("10.0.0.6"), camera, probe));
    EXPECT_EQ(probed, (QStringList{QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.5"),
                                   QStringLiteral("10.0.0.6")}));
}
