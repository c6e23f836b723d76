/*
 * Checks validateStaticIpInput, which takes the five text fields of a static address and returns
 * either an accepted result with normalised text or a failure carrying the message of the first
 * rule that fails. It also checks staticSettings, which turns an accepted result into the network
 * block sent to the camera, and staticAddressUsable, which asks a probe whether an address
 * answers. The rules run in a fixed order: IP, mask, DNS, gateway, blank IP, blank mask, then mask
 * shape and the combination of IP, mask and gateway. Messages are compared by their key, apart
 * from one test that checks their built-in texts.
 */
#include "app/rules/StaticIpValidation.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QStringList>
#include <vector>

namespace {

// The keys are collected in order, so comparing with a one-element list also proves that exactly
// one message was produced.
QStringList keysOf(const app::StaticIpValidation& result)
{
    QStringList keys;
    for (const app::PopupText& message : result.messages)
        keys << message.key;
    return keys;
}

// Gateway and DNS default to blank, which every rule accepts.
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
        // A null key means the input must be accepted with no messages.
        const char* key; // nullptr: accepted
    };
    const Case cases[] = {
        {"plain", input("192.168.1.20", "255.255.255.0", "192.168.1.1", "8.8.8.8", "1.1.1.1"),
         nullptr},
        // Rule 1: IP.
        {"broadcast IP of a /24", input("10.0.0.255", "255.255.255.0"), "str12"},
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
        {"gateway 223 passes", input("223.0.0.1", "255.0.0.0", "223.255.255.254"), nullptr},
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
        // Rule 7b-e: no host in a /31, network part zero, network address, broadcast
        // address, gateway outside the subnet.
        {"a /31", input("10.0.0.4", "255.255.255.254"), "str9"},
        {"network part zero", input("10.0.0.1", "128.0.0.0"), "str11"},
        {"host part zero", input("192.168.1.0", "255.255.255.0"), "str11"},
        {"broadcast of a /26", input("10.0.0.255", "255.255.255.192"), "str12"},
        {"gateway in another subnet", input("10.9.0.60", "255.255.255.0", "10.8.0.1"), "str15"},
        // Order: each failing rule hides the later ones.
        {"IP before mask", input("224.0.0.1", "0.0.0.0", "224.0.0.1", "240.0.0.1"), "str12"},
        {"mask before DNS", input("10.0.0.1", "0.0.0.0", "224.0.0.1", "240.0.0.1"), "str13"},
        {"DNS before gateway", input("10.0.0.1", "255.0.0.0", "224.0.0.1", "240.0.0.1"), "str14"},
        {"gateway before blank IP", input("", "", "224.0.0.1"), "str15"},
        {"mask before blank IP", input("", "255.255.255.255"), "str13"},
        {"blank mask before combination", input("192.168.1.0", ""), "str17"},
        {"mask shape before network address", input("10.0.0.0", "255.0.255.0"), "str10"},
        {"network address before gateway", input("10.9.0.0", "255.255.255.0", "10.8.0.1"),
         "str11"},
        {"broadcast before gateway", input("10.9.0.255", "255.255.255.0", "10.8.0.1"), "str12"},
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
            // A rejected result carries no formatted address.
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
    // Each key has a fixed built-in text; key str11 appears twice, once for a zero network part
    // and once for a zero host part.
    const Case cases[] = {
        {input("10.0.0.4", "255.255.255.254"), "str9",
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
        // Every failing input here yields a single message.
        ASSERT_EQ(result.messages.size(), 1);
        EXPECT_EQ(result.messages.first().key, QString::fromUtf8(c.key));
        EXPECT_EQ(result.messages.first().defaultText, QString::fromUtf8(c.text));
    }
    // The address-in-use message is not produced by validation; it is fetched on its own under key
    // str28.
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

TEST(StaticIpValidationTest, EveryUsableHostOfTheMasksSubnetIsAccepted)
{
    struct Case
    {
        const char* ip;
        const char* mask;
        const char* key; // nullptr: accepted
    };
    const Case cases[] = {
        // Hosts whose subnet number or host part has octets of all ones.
        {"10.0.0.200", "255.255.255.192", nullptr},
        {"192.168.1.130", "255.255.255.128", nullptr},
        {"172.240.0.1", "255.240.0.0", nullptr},
        {"10.1.2.0", "255.255.0.0", nullptr},
        // /8: first and last host, a last octet of 0 or 255 inside; network, broadcast.
        {"10.0.0.0", "255.0.0.0", "str11"},
        {"10.0.0.1", "255.0.0.0", nullptr},
        {"10.0.0.255", "255.0.0.0", nullptr},
        {"10.1.0.0", "255.0.0.0", nullptr},
        {"10.255.255.254", "255.0.0.0", nullptr},
        {"10.255.255.255", "255.0.0.0", "str12"},
        // /12.
        {"172.240.0.0", "255.240.0.0", "str11"},
        {"172.255.255.254", "255.240.0.0", nullptr},
        {"172.255.255.255", "255.240.0.0", "str12"},
        // /16.
        {"172.16.0.0", "255.255.0.0", "str11"},
        {"172.16.0.1", "255.255.0.0", nullptr},
        {"172.16.1.255", "255.255.0.0", nullptr},
        {"172.16.255.254", "255.255.0.0", nullptr},
        {"172.16.255.255", "255.255.0.0", "str12"},
        // /24.
        {"192.168.1.0", "255.255.255.0", "str11"},
        {"192.168.1.1", "255.255.255.0", nullptr},
        {"192.168.1.254", "255.255.255.0", nullptr},
        {"192.168.1.255", "255.255.255.0", "str12"},
        // /25: both halves.
        {"192.168.1.0", "255.255.255.128", "str11"},
        {"192.168.1.1", "255.255.255.128", nullptr},
        {"192.168.1.126", "255.255.255.128", nullptr},
        {"192.168.1.127", "255.255.255.128", "str12"},
        {"192.168.1.128", "255.255.255.128", "str11"},
        {"192.168.1.129", "255.255.255.128", nullptr},
        {"192.168.1.254", "255.255.255.128", nullptr},
        {"192.168.1.255", "255.255.255.128", "str12"},
        // /26.
        {"10.0.0.192", "255.255.255.192", "str11"},
        {"10.0.0.193", "255.255.255.192", nullptr},
        {"10.0.0.254", "255.255.255.192", nullptr},
        {"10.0.0.191", "255.255.255.192", "str12"},
        // /30: two hosts.
        {"10.0.0.4", "255.255.255.252", "str11"},
        {"10.0.0.5", "255.255.255.252", nullptr},
        {"10.0.0.6", "255.255.255.252", nullptr},
        {"10.0.0.7", "255.255.255.252", "str12"},
        // /31 and /32: no usable host.
        {"10.0.0.4", "255.255.255.254", "str9"},
        {"10.0.0.5", "255.255.255.254", "str9"},
        {"10.0.0.4", "255.255.255.255", "str13"},
        {"10.0.0.5", "255.255.255.255", "str13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + "/" + c.mask);
        // Only IP and mask are set, so any failure comes from those two fields.
        const app::StaticIpValidation result = app::validateStaticIpInput(input(c.ip, c.mask));
        EXPECT_EQ(result.accepted, c.key == nullptr);
        EXPECT_EQ(keysOf(result), c.key ? QStringList{QString::fromUtf8(c.key)} : QStringList{});
        if (c.key == nullptr) {
            // These inputs have no leading zeros, so the accepted address equals the text entered.
            EXPECT_EQ(result.ip, QString::fromUtf8(c.ip));
        }
    }
}

TEST(StaticIpValidationTest, GatewayMustBeAHostOfTheSubnet)
{
    struct Case
    {
        const char* ip;
        const char* mask;
        const char* gateway;
        bool accepted;
    };
    const Case cases[] = {
        {"10.9.0.60", "255.255.255.0", "10.9.0.1", true},
        {"10.9.0.60", "255.255.255.0", "10.9.0.254", true},
        {"10.9.0.60", "255.255.255.0", "", true},
        {"10.9.0.60", "255.255.255.0", "0.0.0.0", true},
        {"10.9.0.60", "255.255.255.0", "10.9.1.1", false},
        {"10.9.0.60", "255.255.255.0", "10.9.0.0", false},
        {"10.9.0.60", "255.255.255.0", "10.9.0.255", false},
        {"10.9.0.60", "255.255.0.0", "10.9.1.1", true},
        {"192.168.1.130", "255.255.255.128", "192.168.1.129", true},
        {"192.168.1.130", "255.255.255.128", "192.168.1.1", false},
        {"192.168.1.130", "255.255.255.128", "192.168.1.255", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + "/" + c.mask + " via " + c.gateway);
        const app::StaticIpValidation result =
            app::validateStaticIpInput(input(c.ip, c.mask, c.gateway));
        EXPECT_EQ(result.accepted, c.accepted);
        EXPECT_EQ(keysOf(result),
                  c.accepted ? QStringList{} : QStringList{QStringLiteral("str15")});
    }
}

TEST(StaticIpValidationTest, EnteredDnsServersReachTheSettingsSent)
{
    const app::StaticIpValidation result = app::validateStaticIpInput(
        input("192.168.001.020", "255.255.255.0", "192.168.1.1", "8.8.8.8", "001.1.1.1"));
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(result.dns1, QStringLiteral("8.8.8.8"));
    EXPECT_EQ(result.dns2, QStringLiteral("1.1.1.1"));

    // The block uses the static address type and the normalised text of each accepted field.
    const discovery::NetworkBlock settings = app::staticSettings(result);
    EXPECT_EQ(settings.addressType, discovery::NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(settings.ipAddress.text(), u"192.168.1.20");
    EXPECT_EQ(settings.subnetMask.text(), u"255.255.255.0");
    EXPECT_EQ(settings.gateway.text(), u"192.168.1.1");
    EXPECT_EQ(settings.dns1.text(), u"8.8.8.8");
    EXPECT_EQ(settings.dns2.text(), u"1.1.1.1");

    // Blank and "0.0.0.0" servers are none.
    const app::StaticIpValidation none =
        app::validateStaticIpInput(input("10.0.0.1", "255.0.0.0", "", "0.0.0.0", ""));
    ASSERT_TRUE(none.accepted);
    EXPECT_EQ(app::staticSettings(none).dns1.text(), QString());
    EXPECT_EQ(app::staticSettings(none).dns2.text(), QString());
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
    // The recorded list shows the probe is called once per check, even for the camera's own
    // address.
    EXPECT_EQ(probed, (QStringList{QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.5"),
                                   QStringLiteral("10.0.0.6")}));
}
