#pragma once

#include "app/rules/PopupText.h"

#include <optional>
#include <QString>

namespace app {

// The rules of an internet-discovery (dynamic DNS) host name.
inline constexpr int kDiscoveryNameMinLength = 5;
inline constexpr int kDiscoveryNameMaxLength = 32;

// Whether every character is one a name may hold: A-Z, a-z, 0-9 and "-".
bool hasOnlyDiscoveryNameCharacters(const QString& text);

// The message for a name that breaks a rule, the first failing rule winning: a character
// other than those above ("str22"), a length outside 5 to 32 ("str27"), a hyphen first or
// last ("str23"). Nothing for a good name.
std::optional<PopupText> discoveryNameProblem(const QString& name);

// The message for a typed character that a name may not hold ("str22").
PopupText discoveryCharacterText();

// An edit of the name box: the text to keep (at most 32 characters) and whether the edit
// was refused, in which case the last accepted text comes back.
struct DiscoveryNameEdit
{
    QString text;
    bool refused = false;
};
DiscoveryNameEdit filterDiscoveryNameEdit(const QString& typed, const QString& lastAccepted);

// The address the camera will have on the internet: "http://" + name + suffix (the
// service's domain with its leading dot); empty for an empty name.
QString discoveryPreviewAddress(const QString& name, const QString& domainSuffix);

} // namespace app
