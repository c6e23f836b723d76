#pragma once

#include <QString>

namespace http {

// Where a value goes in a CGI request.
enum class CgiValuePlace
{
    Query, // URL query string
    Body   // POST body
};

// A value ready to be inserted after "name=". Plain values come back unchanged; only the
// characters that would break the request are percent-encoded (as UTF-8 bytes): "&", "=",
// "%", "+", "#", space and control characters everywhere, and non-ASCII characters in a
// query string (a body keeps them; bodies are sent as UTF-8, so names such as
// "Überwachung Süd" reach the camera whole).
QString EncodeCgiValue(const QString& value, CgiValuePlace place);

} // namespace http
