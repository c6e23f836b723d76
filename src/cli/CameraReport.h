#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace discovery {
struct CameraRecord;
}

namespace cli {

// How lumeris-cli shows a camera: a JSON object, or a row of a plain table.
QJsonObject cameraJson(const discovery::CameraRecord& camera);
QString cameraTableHeader();
QString cameraTableRow(int index, const discovery::CameraRecord& camera);

} // namespace cli
