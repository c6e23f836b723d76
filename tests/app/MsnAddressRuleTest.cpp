// The address rule of the MSN account and buddy boxes, and the marks beside them.
#include "app/rules/MsnAddressRule.h"

#include <gtest/gtest.h>

TEST(MsnAddressRuleTest, AcceptsLocalPartAndDomainAsTheRuleGivesThem)
{
    const QString local64(64, u'a');
    const QString domain48 = QString(44, u'd') + QStringLiteral(".com"); // 48 characters
    const struct
    {
        QString address;
        bool valid;
    } cases[] = {
        {QStringLiteral("owner@example.com"), true},
        {QStringLiteral("john.smith@example.com"), true},    // one inner dot
        {QStringLiteral("john.m.smith@example.com"), false}, // two dots
        {QStringLiteral(".john@example.com"), false},        // dot first
        {QStringLiteral("john.@example.com"), false},        // dot last
        {QStringLiteral("a+b!#$%&'*/=?^_`{|}~-@example.net"), true},
        {QStringLiteral("j\u00f6rg@example.com"), false}, // a letter outside A-Z
        {QStringLiteral("jo hn@example.com"), false},
        {local64 + QStringLiteral("@example.com"), true},
        {local64 + QStringLiteral("a@example.com"), false}, // local part of 65
        {QStringLiteral("a@") + domain48, true},
        {QStringLiteral("a@d") + domain48, false}, // domain of 49
        {QStringLiteral("a@mail.example.org"), true},
        {QStringLiteral("a@example.com.au"), true},      // generic, then a country
        {QStringLiteral("a@example.de"), false},         // a country alone
        {QStringLiteral("a@example.co.uk"), false},      // country second-level part
        {QStringLiteral("a@example.com.zz"), false},     // not a country code
        {QStringLiteral("a@example.com.au.nz"), false},  // a country code not last
        {QStringLiteral("a@example.com.net"), true},     // generic labels always pass
        {QStringLiteral("a@example.com.de.net"), false}, // a country code not last
        {QStringLiteral("a@EXAMPLE.COM"), false},        // domains compare exactly
        {QStringLiteral("a@-example.com"), false},
        {QStringLiteral("a@example-.com"), false},
        {QStringLiteral("a@exa_mple.com"), false},
        {QStringLiteral("a@example..com"), true},   // a run of dots is one
        {QStringLiteral("a@@example.com"), true},   // a run of "@" is one
        {QStringLiteral("a@b@example.com"), false}, // three parts
        {QStringLiteral("example.com"), false},     // no "@"
        {QStringLiteral("@example.com"), false},    // no local part
        {QStringLiteral("a@"), false},              // no domain
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::isValidMsnAddress(c.address), c.valid) << c.address.toStdString();
}

TEST(MsnAddressRuleTest, MarkIsHiddenForAnEmptyBoxElseValidOrInvalid)
{
    EXPECT_EQ(app::addressMarkOf(QString()), app::AddressMark::None);
    EXPECT_EQ(app::addressMarkOf(QStringLiteral("owner@example.com")), app::AddressMark::Valid);
    EXPECT_EQ(app::addressMarkOf(QStringLiteral("owner@example")), app::AddressMark::Invalid);
}
