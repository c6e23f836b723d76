#pragma once

#include <QString>

namespace base {

class PopupPresenter;
class TextLookup;

// What the user is told about a failed result code.
struct PopupMessage
{
    int code;                    // the exact code, or 0 for the row of all other codes
    const char* diagnosticLine;  // written to the diagnostic log at level 2
    const char16_t* key;         // key in section "UI_PopupMessage" of the language file
    const char16_t* builtInText; // shown when the language file lacks the key
};

// The row for a code: its exact row, else the general configuration error.
const PopupMessage& popupMessageFor(int code);

// The code's text from the current language file (cut to 259 characters).
QString popupText(int code, const TextLookup& texts);

// Logs the code's diagnostic line and shows its text from the current language file
// (cut to 259 characters) with the application's name as caption. Returns true.
bool Popup(int code, const TextLookup& texts, PopupPresenter& presenter);

} // namespace base
