/*
 * Checks a dynamic DNS host name against its character, length and hyphen rules, in that order,
 * and returns the first failure's popup key and default text. The edit filter works on the typed
 * text, so a refused keystroke or paste puts back the last accepted text. The preview address is
 * built from the name without checking it.
 */
#include "app/rules/DiscoveryNameRules.h"

#include <algorithm>

namespace app {

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'-';
}

} // namespace

bool hasOnlyDiscoveryNameCharacters(const QString& text)
{
    // An empty text passes this check, because all_of holds on an empty range.
    // discoveryNameProblem then rejects it through the length rule.
    return std::all_of(text.begin(), text.end(), isNameCharacter);
}

PopupText discoveryCharacterText()
{
    return {QStringLiteral("str22"),
            QStringLiteral("Only Non case-sensitive A-Z, 0-9 and hyphen (\"-\") are accepted.")};
}

std::optional<PopupText> discoveryNameProblem(const QString& name)
{
    if (!hasOnlyDiscoveryNameCharacters(name))
        return discoveryCharacterText();
    // At this point every character is ASCII, so the size counts characters exactly.
    if (name.size() < kDiscoveryNameMinLength || name.size() > kDiscoveryNameMaxLength)
        return PopupText{QStringLiteral("str27"),
                         QStringLiteral("The domain name must be 5 to 32 characters long.")};
    if (name.startsWith(u'-') || name.endsWith(u'-'))
        return PopupText{QStringLiteral("str23"),
                         QStringLiteral("The first and last character of the domain name must "
                                        "be alphabet or numbers.")};
    return std::nullopt;
}

DiscoveryNameEdit filterDiscoveryNameEdit(const QString& typed, const QString& lastAccepted)
{
    // The text is cut to 32 characters before the check, so a long paste of allowed characters
    // keeps its first 32 rather than being refused.
    const QString text = typed.left(kDiscoveryNameMaxLength);
    if (hasOnlyDiscoveryNameCharacters(text))
        return {text, false};
    return {lastAccepted, true};
}

QString discoveryPreviewAddress(const QString& name, const QString& domainSuffix)
{
    // The name is used as given: it is not checked, and the suffix is appended unchanged.
    return name.isEmpty() ? QString() : QStringLiteral("http://") + name + domainSuffix;
}

} // namespace app
