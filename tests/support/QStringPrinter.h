#pragma once

#include <ostream>
#include <QString>

// GoogleTest shows a QString in a failure message as its text, not as UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
