#pragma once

#include <QString>

// Names the program's settings and texts are keyed by.
namespace base {

inline const QString kCompanyName = QStringLiteral("Talvenor");
inline const QString kProductWord = QStringLiteral("Lumeris");
// The application's own name, used as the caption of message boxes.
inline const QString kApplicationName = QStringLiteral("LumerisWizard");

// Settings key paths, formatted from the company name and the product word.
inline QString machineProductKey() // "SOFTWARE\%s\%s"
{
    return QStringLiteral("SOFTWARE\\%1\\%2").arg(kCompanyName, kProductWord);
}
inline QString productKey() // "Software\%s\%s"
{
    return QStringLiteral("Software\\%1\\%2").arg(kCompanyName, kProductWord);
}
inline QString companyKey() // "Software\%s"
{
    return QStringLiteral("Software\\%1").arg(kCompanyName);
}

} // namespace base
