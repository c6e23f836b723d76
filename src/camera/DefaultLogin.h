#pragma once

#include <QString>

namespace discovery {

// The login every camera and video server leaves the factory with; the wizard tries it
// before it asks the user.
inline const QString kDefaultUserName = QStringLiteral("admin");
inline const QString kDefaultPassword = QStringLiteral("kelpo");

} // namespace discovery
