#pragma once

#include <QString>

namespace app {

// Whether a text is an acceptable MSN account or buddy address:
//  1. split at "@" (a run of "@" counts as one) into exactly two parts, a local part of
//     1 to 64 and a domain of 1 to 48 characters;
//  2. the local part holds only A-Z, a-z, 0-9, "." and ! # $ % & ' * + - / = ? ^ _ ` { | } ~,
//     with at most one "." and none first or last;
//  3. the domain, split at "." (a run counting as one), ends in a generic top-level domain
//     ("com", "net", "org", ...), optionally followed by one two-letter country code; the
//     labels before the generic one hold letters, digits and "-", not first or last.
// So "a@example.com" and "a@example.com.au" pass, "a@example.de" does not.
bool isValidMsnAddress(const QString& address);

// The mark beside an address field: none for an empty field, else valid or invalid.
enum class AddressMark
{
    None,
    Valid,
    Invalid,
};
AddressMark addressMarkOf(const QString& address);

} // namespace app
