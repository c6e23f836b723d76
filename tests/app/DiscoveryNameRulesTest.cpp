// The rules of an internet-discovery name: the characters a name may hold, its length,
// its ends, the name box's filter with its undo, and the address preview.
#include "app/rules/DiscoveryNameRules.h"

#include <gtest/gtest.h>

namespace {

// Turns the optional problem into one comparable string: the problem's text key, or "accepted"
// when the name passes.
QString problemKey(const QString& name)
{
    const std::optional<app::PopupText> problem = app::discoveryNameProblem(name);
    return problem ? problem->key : QStringLiteral("accepted");
}

} // namespace

TEST(DiscoveryNameRulesTest, NextAcceptsFiveToThirtyTwoCharactersWithoutHyphenAtEitherEnd)
{
    // str27 is the length problem, str23 a hyphen at either end, and str22 a character outside the
    // accepted set. Upper and lower case letters, digits and an inner hyphen are accepted.
    const struct
    {
        QString name;
        const char* expected;
    } cases[] = {
        {QStringLiteral("Front-Door"), "accepted"},
        {QStringLiteral("cam01"), "accepted"},         // 5: the shortest
        {QString(32, u'a'), "accepted"},               // 32: the longest
        {QStringLiteral("cam"), "str27"},              // 3
        {QStringLiteral("cam1"), "str27"},             // 4
        {QString(33, u'a'), "str27"},                  // 33
        {QString(), "str27"},                          // empty
        {QStringLiteral("-door"), "str23"},            // hyphen first
        {QStringLiteral("door-"), "str23"},            // hyphen last
        {QStringLiteral("-ab"), "str27"},              // the length rule comes first
        {QStringLiteral("my_cam"), "str22"},           // underscore
        {QStringLiteral("front door"), "str22"},       // blank
        {QStringLiteral("\u00dcberwachung"), "str22"}, // a letter outside A-Z
    };
    for (const auto& c : cases)
        EXPECT_EQ(problemKey(c.name), QString::fromLatin1(c.expected)) << c.name.toStdString();
}

TEST(DiscoveryNameRulesTest, EditFilterKeepsTheLastAcceptedTextOnARefusedCharacter)
{
    // Each case gives the typed text, the text accepted before, and what the box must show. A
    // refused character discards the whole edit and restores lastAccepted; it is not cleaned out
    // of the typed text. Text longer than 32 characters is cut without counting as refused, and an
    // empty box is accepted.
    const struct
    {
        QString typed;
        QString lastAccepted;
        QString shown;
        bool refused;
    } cases[] = {
        {QStringLiteral("my"), QStringLiteral("m"), QStringLiteral("my"), false},
        {QStringLiteral("my_"), QStringLiteral("my"), QStringLiteral("my"), true},
        {QStringLiteral("my_cam"), QStringLiteral("mycam"), QStringLiteral("mycam"), true},
        {QStringLiteral("S\u00fcd"), QStringLiteral("Sd"), QStringLiteral("Sd"), true},
        {QString(), QStringLiteral("a"), QString(), false}, // clearing the box is fine
        {QString(40, u'b'), QString(32, u'b'), QString(32, u'b'), false}, // cut to 32
    };
    for (const auto& c : cases) {
        const app::DiscoveryNameEdit edit = app::filterDiscoveryNameEdit(c.typed, c.lastAccepted);
        EXPECT_EQ(edit.text, c.shown) << c.typed.toStdString();
        EXPECT_EQ(edit.refused, c.refused) << c.typed.toStdString();
    }
}

TEST(DiscoveryNameRulesTest, PreviewJoinsSchemeNameAndDomainSuffix)
{
    EXPECT_EQ(app::discoveryPreviewAddress(QStringLiteral("front"), QStringLiteral(".dyn.test")),
              QStringLiteral("http://front.dyn.test"));
    EXPECT_EQ(app::discoveryPreviewAddress(QStringLiteral("front"), QString()),
              QStringLiteral("http://front"));
    EXPECT_EQ(app::discoveryPreviewAddress(QString(), QStringLiteral(".dyn.test")), QString());
}
