#pragma once

#include <QString>

namespace recorder {

// The recorder's site-import file: documentsFolder/Talvenor/Setting/CMSNewMember.xml.
// The two folders are created when missing; a failure to create them shows only when
// the file is written.
QString SiteFileLocation(const QString& documentsFolder);

} // namespace recorder
